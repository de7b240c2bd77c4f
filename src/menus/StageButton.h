#pragma once
// One level button on a chapter's board: its number, and once the level is open its stars, its
// medal and a tap that asks the map to start it. A bonus level hides the ordinary decoration.

#include "data/LevelConfig.h"
#include "data/LevelData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class StageButton : public engine::Component {
 public:
  LevelData data;
  LevelConfig config;
  engine::Handle<engine::Text> LevelTxt;
  engine::Handle<engine::Node> Unlock, star1, star2, star3, metal, normal;
  // The locked look of a bonus level (may be absent).
  engine::Handle<engine::Node> bonusLocked;

  void Configure(const engine::TemplateSettings& settings);

  // Shows the level: `record` is the player's stored record (id -1 while the level is closed).
  void Init(const LevelData& record, const LevelConfig& level);
  void OnClickLevel();

  bool IsOpen() const { return data.id != -1; }

 protected:
  void Awake() override;

 private:
  void Resolve();

  engine::TemplateSettings settings_;
  bool resolved_ = false;
};

}  // namespace tallowfen
