#pragma once
// The start screen: the way to the map, the shop and the duels, the daily sign-in and missions,
// the music and sound switches and the settings. The back key asks the native side whether to quit.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class ViewStart : public engine::Component, public LayerOderInterface {
 public:
  engine::Handle<engine::Toggle> Sound;
  engine::Handle<engine::Toggle> Music;
  engine::Handle<engine::Button> daily;
  engine::Handle<engine::Button> mission;
  engine::Handle<engine::Node> dailyPanel;
  // The desktop's quit prompt while it is up.
  engine::Handle<engine::Node> quitPanel;
  // The settings card while it is up.
  engine::Handle<engine::Node> settingsPanel;
  bool initSound = true;
  bool initMusic = true;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickStart();
  void OnClickShop();
  void OnClickPvp();
  void OnClickDaily();
  void OnClickSettings();
  void OnSoundClick(bool on);
  void OnMusicClick(bool on);
  void OnBack() override;

 protected:
  void Awake() override;
  // The switches follow the volumes the settings card sets.
  void Update() override;
  void OnDestroy() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  // Leaves for another view; a second tap while the first is on its way does nothing.
  void Leave(const char* view);

  engine::Handle<engine::Node> soundNode_, musicNode_, dailyNode_, missionNode_;
  engine::Handle<engine::Node> startNode_, shopNode_, pvpNode_, settingsNode_;
  bool leaving_ = false;
};

}  // namespace tallowfen
