#pragma once
// The iOS host application's rating and level analytics functions.

#include <string>

namespace tallowfen {

class CppBridge {
 public:
  virtual ~CppBridge() = default;
  virtual void GoToRate() = 0;
  virtual void StartLevel(const std::string& s) = 0;
  virtual void FinishLevel(const std::string& s) = 0;
  virtual void FailLevel(const std::string& s) = 0;
};

}  // namespace tallowfen
