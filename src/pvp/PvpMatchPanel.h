#pragma once
// The matching screen of the PVP menu: both sides' stakes and heroes, a search that "finds" an
// opponent after 5 to 20 seconds, and then, two seconds later, the switch to the match.
// The opponent's hero and equipment are rolled on the first frame and named when found.

#include <string>

#include "data/DataDefine.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class PvpMatchPanel : public engine::Component {
 public:
  static constexpr float MatchTimeMin = 5.0f;
  static constexpr float MatchTimeMax = 20.0f;
  // From "found" to the switch to the game view.
  static constexpr float StartDelay = 2.0f;

  bool matched = false;
  float matchTime = 0.0f;
  float count = 0.0f;
  int playerSex = 1;
  engine::Handle<engine::Text> PlayerName;
  engine::Handle<engine::Node> SelfCoin, PlayerCoin;
  engine::Handle<engine::Text> SelfNum, PlayerNum;
  engine::Handle<engine::Node> SelfNan, SelfNv, PlayerNan, PlayerNv;
  engine::Handle<engine::Node> SexShadow, Search, Vs;
  engine::Handle<engine::Text> time;

  void Configure(const engine::TemplateSettings& settings);

  // The opponent's bow on a stage: better bows on the harder stages.
  static int RollOpponentBow(int stage);
  // The opponent's equipment on a stage, for a hero of that sex (1 male, 2 female).
  static DataDefine RollOpponent(int stage, int sex);
  // The opponent's name as it is "found": "Player" and a number from 10 to 99998.
  static std::string RollOpponentName();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Found();
  engine::Routine StartMatch();

  engine::Handle<engine::Node> playerNameNode_, selfNumNode_, playerNumNode_, timeNode_;
};

}  // namespace tallowfen
