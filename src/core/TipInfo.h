#pragma once
// A tip for the banner: its text and how it is shown (1 a level tip, 2 a task completed).

#include <string>
#include <utility>

namespace tallowfen {

struct TipInfo {
  std::string txt;
  int mode = 0;

  TipInfo() = default;
  TipInfo(std::string text, int m) : txt(std::move(text)), mode(m) {}
};

}  // namespace tallowfen
