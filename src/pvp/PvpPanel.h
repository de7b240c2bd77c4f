#pragma once
// The PVP menu: the frame with the back and shop buttons that hosts, one at a time, the stage
// carousel (PvpReadyPanel) and the matching screen (PvpMatchPanel) under its `root`.
//
// Back from the matching screen returns to the carousel; the entry fee already taken stays
// spent. Once an opponent is found the back button is hidden, but the device back key still
// reaches OnBack and removes the matching screen.

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class PvpPanel : public engine::Component, public LayerOderInterface {
 public:
  static constexpr const char* ReadyTemplate = "prefab/ui/pvpReadyPanel";
  static constexpr const char* MatchTemplate = "prefab/ui/pvpMatchPanel";
  // The stage layer appears this long after the menu's first frame.
  static constexpr float ReadyDelay = 0.2f;

  engine::Handle<engine::Node> root;
  engine::Handle<engine::Node> ready;
  engine::Handle<engine::Node> match;
  engine::Handle<engine::Node> BackBtn;

  // Node references "root", "BackBtn" (the back button) and "ShopBtn".
  void Configure(const engine::TemplateSettings& settings);

  void ShowPvpMatch();
  void HideBack();
  void OnClickBack();
  void OnClickShop();
  void OnBack() override { OnClickBack(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  engine::Node* CreateLayer(const char* path, bool active);
  engine::Routine ShowReadyLater();
  void Leave(const char* view);

  engine::Handle<engine::Node> shopBtn_;
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
