#pragma once
// The receiving end of the iOS native side: the host application calls invokeCallback or
// invokeMetaCallback on the "MetaNative" object with "<code>,<text>". Subclasses act on the codes.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "platform/NativeReceiver.h"

namespace tallowfen {

class MetaNative : public engine::Component, public NativeReceiver {
 public:
  struct Callback {
    int code = 0;
    std::string text;  // the rest of the message, starting with the comma
  };

  // Returns "iOS".
  std::string invokeCallback(const std::string& msg);
  void invokeMetaCallback(const std::string& msg);

  bool ReceiveNativeMessage(const std::string& method, const std::string& argument) override;

  // Splits at the first comma; empty (with a log line) when there is no comma or the code is
  // not a decimal number.
  static std::optional<Callback> ParseCallback(const std::string& msg);

 protected:
  virtual void OnMetaCallback(const Callback& /*callback*/) {}

 private:
  void Handle(const std::string& msg);
};

}  // namespace tallowfen
