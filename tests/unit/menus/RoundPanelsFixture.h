#pragma once
// The panels over a round (win, lose, revive, earn, rating, pause) opened from their templates
// with level 7 of chapter 1 over, as the game scene opens them, and every message they send heard.

#include <string>
#include <vector>

#include "unit/menus/MenusFixture.h"
#include "engine/ui/Text.h"
#include "menus/PanelsComponents.h"

namespace test {

class RoundPanelsFixture : public MenusFixture {
 protected:
  RoundPanelsFixture() {
    tallowfen::RegisterPanelsComponents();
    using M = tallowfen::MsgDefine;
    Hear({M::Msg_Retry, M::Msg_StartAnim, M::Msg_ShowLose, M::Msg_ShowWin, M::Msg_IncreaseArrowNum,
          M::Msg_ContinueGame, M::Msg_VideoSuccess});
    // Level 7 of chapter 1, as the round state holds it once the round is over.
    Round().config = Config().GetLevelInfo(1, 7);
    Round().LevelId = 7;
  }

  // The template made under the UI root and given the time to drop in.
  engine::Node* OpenPanel(const std::string& path) {
    engine::Node* node = Open(path);
    EXPECT_NE(node, nullptr) << path;
    handle = node;
    backend.RunSeconds(0.7);
    Delivered();
    return node;
  }
  std::string TextOf(const char* name) const {
    engine::Node* n = handle.Get()->FindDeep(name);
    return n ? n->GetComponent<engine::Text>()->text : "<missing " + std::string(name) + ">";
  }
  bool Shown(const char* name) const {
    engine::Node* n = handle.Get()->FindDeep(name);
    return n && n->ActiveInHierarchy();
  }
  bool Gone() const { return !handle; }
  // Only the names of what was delivered ("Name=value" cut at the sign).
  static std::vector<std::string> Names(std::vector<std::string> seen) {
    for (std::string& s : seen) s = s.substr(0, s.find('='));
    return seen;
  }
  bool OnBackStack() const { return !tallowfen::LayerOderManager::GetInstance().Panels().empty(); }

  engine::Handle<engine::Node> handle;
};

}  // namespace test
