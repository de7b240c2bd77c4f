/*
 * Fills the card shown before a round and announces the start when it is dismissed. Awake takes
 * the texts and ticks, lets the base class hook the buttons, then Fill copies the level and the
 * record from GameConfig, which must hold them by then. OK flies the card out, sends the message
 * and destroys the panel.
 */
#include "menus/StageInfo.h"

#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {

void StageInfo::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  settings_ = settings;
}

void StageInfo::Awake() {
  level = settings_.Get<engine::Text>("level");
  task1 = settings_.Get<engine::Text>("task1");
  task2 = settings_.Get<engine::Text>("task2");
  task3 = settings_.Get<engine::Text>("task3");
  MetalScore = settings_.Get<engine::Text>("MetalScore");
  BestScore = settings_.Get<engine::Text>("BestScore");
  gou1 = settings_.NodeRef("gou1");
  gou2 = settings_.NodeRef("gou2");
  gou3 = settings_.NodeRef("gou3");
  settings_ = engine::TemplateSettings();
  // Must come before the base Awake, which would otherwise start the slide at once instead of
  // leaving it to Start.
  slideOnStart = true;
  SlidePanel::Awake();
  Fill();
}

void StageInfo::Fill() {
  const GameConfig& round = GameConfig::GetInstance();
  const LevelConfig& config = round.config;
  const LevelData& record = round.data;
  auto write = [](const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->text = std::move(value);
  };
  write(level, "STAGE " + std::to_string(config.Level));
  write(MetalScore, "Medal score:" + std::to_string(config.MetalScore));
  write(BestScore, "Record:" + std::to_string(record.Score));
  // The first task is of type 1 whatever the level; the other two take their type from the config.
  write(task1, GameData::GetTaskDesc(1) + std::to_string(config.TaskOneScore));
  write(task2, GameData::GetTaskDesc(config.TaskTwoType) + std::to_string(config.TaskTwoNum));
  write(task3, GameData::GetTaskDesc(config.TaskThreeType) + std::to_string(config.TaskThreeNum));
  auto tick = [](const engine::Handle<engine::Node>& node, bool done) {
    if (engine::Node* n = node.Get()) n->SetActive(done);
  };
  tick(gou1, record.OneComplete);
  tick(gou2, record.TwoComplete);
  tick(gou3, record.ThreeComplete);
}

void StageInfo::OnClickOK() {
  // On a second tap OutToAct returns false and drops this step, so the message goes out once.
  OutToAct([node = GetNode()] {
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_StartAnim);
    engine::Destroy(node);
  });
}

}  // namespace tallowfen
