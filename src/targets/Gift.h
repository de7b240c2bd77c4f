#pragma once
// One gift box of the bonus rack. Its colour is its `score` (1 red, 2 yellow, 3 blue), set in the
// template. The arrow finds it through the box's trigger collider (tag "gift"), counts it by its
// colour and bursts it with ShowBoom; a retry ("Msg_GiftBoxRefresh") brings every box back.

#include <any>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class Gift : public engine::Component {
 public:
  // The tag of the box's trigger collider.
  static constexpr const char* Tag = "gift";
  static constexpr int Red = 1;
  static constexpr int Yellow = 2;
  static constexpr int Blue = 3;

  void Configure(const engine::TemplateSettings& settings);

  // The box was hit: it is dead for the rest of the round and its object goes away, collider
  // included, so the same box cannot be hit twice.
  void ShowBoom();
  // "Msg_GiftBoxRefresh": the box is back, whole, for the retried round.
  void OnRefreshBox();

  int score = Red;
  bool isDie = false;
  engine::Handle<engine::MeshRenderer> mesh;

 protected:
  void Awake() override;
  void Start() override;

 private:
  MsgSubscriptions subscriptions_;
  // The box's own renderer, else the first one below it (the ribbons come after the body).
  void TakeMesh();
};

}  // namespace tallowfen
