#pragma once
// The level's three task lines with their tick marks, as the win and pause panels show them.

#include <array>
#include <string>

#include "data/LevelConfig.h"
#include "data/LevelData.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class RoundTasks {
 public:
  // "task1".."task3" (texts) and "gou1".."gou3" (tick marks).
  void Configure(const engine::TemplateSettings& settings);
  // Each task's description followed by its number; a tick for every task the result fulfils.
  void Fill(const LevelConfig& config, const LevelData& result) const;

  // The line of task 1, 2 or 3 of a level: "Require score   :   120".
  static std::string Line(const LevelConfig& config, int task);

 private:
  std::array<engine::Handle<engine::Node>, 3> task_;
  std::array<engine::Handle<engine::Node>, 3> gou_;
};

}  // namespace tallowfen
