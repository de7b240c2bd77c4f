#pragma once
// A one-line progress bar on a terminal: redrawn in place with a carriage return, and only when
// the shown percentage changes; on anything else (a pipe, a log) one line per tenth.

#include <chrono>
#include <cstdio>
#include <string>

namespace tallowfen::balance {

class ProgressBar {
 public:
  ProgressBar(std::FILE* out, bool terminal, std::string label);
  void Show(std::size_t done, std::size_t total);
  // The line for this state, without the carriage return (tests).
  static std::string Line(const std::string& label, std::size_t done, std::size_t total, double seconds,
                          int width = 30);

 private:
  std::FILE* out_;
  bool terminal_;
  std::string label_;
  int shown_ = -1;
  bool ended_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace tallowfen::balance
