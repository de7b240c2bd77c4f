/*
 * Writes a level's three task lines and switches their tick marks. Configure finds the nodes by
 * numbered keys, and Fill pairs each one with the text from Line and the matching completion flag.
 * Nodes or text components that are missing are skipped, so a template may leave some out.
 */
#include "menus/RoundTasks.h"

#include "data/GameData.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace tallowfen {

void RoundTasks::Configure(const engine::TemplateSettings& settings) {
  for (int i = 0; i < 3; ++i) {
    task_[i] = settings.NodeRef("task" + std::to_string(i + 1));
    gou_[i] = settings.NodeRef("gou" + std::to_string(i + 1));
  }
}

// Task 1 has the fixed description type 1 and takes its number from the score, while the other two
// read their type from the level. Any number besides 1 and 2 gets the line of task 3.
std::string RoundTasks::Line(const LevelConfig& config, int task) {
  switch (task) {
    case 1: return GameData::GetTaskDesc(1) + std::to_string(config.TaskOneScore);
    case 2: return GameData::GetTaskDesc(config.TaskTwoType) + std::to_string(config.TaskTwoNum);
    default: return GameData::GetTaskDesc(config.TaskThreeType) + std::to_string(config.TaskThreeNum);
  }
}

void RoundTasks::Fill(const LevelConfig& config, const LevelData& result) const {
  const bool done[3] = {result.OneComplete, result.TwoComplete, result.ThreeComplete};
  for (int i = 0; i < 3; ++i) {
    if (engine::Node* n = gou_[i].Get()) n->SetActive(done[i]);
    engine::Node* line = task_[i].Get();
    if (engine::Text* t = line ? line->GetComponent<engine::Text>() : nullptr) t->text = Line(config, i + 1);
  }
}

}  // namespace tallowfen
