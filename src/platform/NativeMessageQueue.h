#pragma once
// Answers of the native side wait here until the game thread takes them. A real host may post
// from its own threads, so both ends are locked; the game only ever sees them in a frame update.

#include <mutex>
#include <vector>

#include "platform/NativeMessage.h"

namespace tallowfen {

class NativeMessageQueue {
 public:
  void Post(NativeMessage message);
  // Everything posted so far, oldest first; the queue is empty afterwards.
  std::vector<NativeMessage> TakeAll();

 private:
  std::mutex mutex_;
  std::vector<NativeMessage> pending_;
};

}  // namespace tallowfen
