#pragma once
// A component that the native side can address by method name (the way a host application sends
// its answers to a named scene object).

#include <string>

namespace tallowfen {

class NativeReceiver {
 public:
  virtual ~NativeReceiver() = default;
  // Runs the named method with the native side's text; false when there is no such method here.
  virtual bool ReceiveNativeMessage(const std::string& method, const std::string& argument) = 0;
};

}  // namespace tallowfen
