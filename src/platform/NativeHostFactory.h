#pragma once
// The hosts a desktop build can run with, by the name the command line gives.

#include <memory>
#include <string>

#include "platform/NativeHost.h"

namespace tallowfen {

class NativeHostFactory {
 public:
  // "none" or "sim"; null for any other name.
  static std::unique_ptr<NativeHost> Make(const std::string& name);
};

}  // namespace tallowfen
