#pragma once
// The overlay of an item tutorial: it dims the round and points at the one item the HUD has
// lifted above it (mode 1: the perfect-aim item, mode 2: the wind item). It swallows the back
// key while it is up and goes 0.1 s after "Msg_RemoveGuide".

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class GuidePanel : public engine::Component, public LayerOderInterface {
 public:
  static constexpr float RemoveDelay = 0.1f;

  int mode = 1;
  engine::Handle<engine::Node> bowsight;
  engine::Handle<engine::Node> wind;

  // Node references "bowsight" and "wind".
  void Configure(const engine::TemplateSettings& settings);
  void OnRemoveGuide();
  void OnBack() override {}

 protected:
  void Awake() override;
  void Start() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  engine::Routine RemoveLater();
  bool removing_ = false;
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
