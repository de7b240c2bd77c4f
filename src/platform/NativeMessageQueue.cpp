/*
 * Guards the pending list with a mutex; TakeAll swaps it out whole, so delivery happens without
 * the lock.
 */
#include "platform/NativeMessageQueue.h"

#include <utility>

namespace tallowfen {

void NativeMessageQueue::Post(NativeMessage message) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(message));
}

std::vector<NativeMessage> NativeMessageQueue::TakeAll() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

}  // namespace tallowfen
