#pragma once
// The round paused: the level's tasks with their ticks so far (or, on a bonus level, the gift
// boxes hit of each colour); resume, retry or back to the map. The music waits while it is open.

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "menus/RoundPanel.h"
#include "menus/RoundTasks.h"

namespace tallowfen {

class PausePanel : public RoundPanel {
 public:
  engine::Handle<engine::Node> normal;
  engine::Handle<engine::Node> sp;
  engine::Handle<engine::Node> red;
  engine::Handle<engine::Node> yellow;
  engine::Handle<engine::Node> blue;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickResume();
  void OnClickRetry();
  void OnClickMenu();
  void OnClickSettings();
  void OnBack() override;

  // The settings card opened from here, while it is up.
  engine::Handle<engine::Node> settingsPanel;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Closed();

  RoundTasks tasks_;
};

}  // namespace tallowfen
