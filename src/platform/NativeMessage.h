#pragma once
// One answer from the native side: a method to call, by name, on a component of the scene
// object with the given name, with one text argument.

#include <string>

namespace tallowfen {

struct NativeMessage {
  std::string objectName;
  std::string method;
  std::string argument;
};

}  // namespace tallowfen
