#pragma once
// The start screen: the way to the map, the shop and the duels, the daily sign-in and missions,
// and the music and sound switches. The back key asks the native side whether to quit.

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
  bool initSound = true;
  bool initMusic = true;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickStart();
  void OnClickShop();
  void OnClickPvp();
  void OnClickDaily();
  void OnSoundClick(bool on);
  void OnMusicClick(bool on);
  void OnBack() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  // Leaves for another view; a second tap while the first is on its way does nothing.
  void Leave(const char* view);

  engine::Handle<engine::Node> soundNode_, musicNode_, dailyNode_, missionNode_;
  engine::Handle<engine::Node> startNode_, shopNode_, pvpNode_;
  bool leaving_ = false;
};

}  // namespace tallowfen
