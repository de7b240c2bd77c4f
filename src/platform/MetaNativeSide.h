#pragma once
// The iOS native entry point, implemented by the host application: one call with a command code
// (see MetaCode) and a text. The game never reads the answer.

#include <string>

namespace tallowfen {

class MetaNativeSide {
 public:
  virtual ~MetaNativeSide() = default;
  virtual std::string invokeMeta(int type, const std::string& msg) = 0;
};

}  // namespace tallowfen
