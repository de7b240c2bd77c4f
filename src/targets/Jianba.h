#pragma once
// A target face on a stand, fixed (JianBaMode 1) or sliding left and right (2). It places itself
// at the round's distance with its wall behind it, flashes the ring a shot scored and plays the
// bull's-eye and near-bull sounds. Only `move` slides; the arrow sticks to it and travels along.

#include <any>

#include "core/MsgSubscription.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "targets/Target.h"

namespace tallowfen {

class Jianba : public engine::Component, public Target {
 public:
  engine::Node* Centre() const override { return center.Get(); }
  engine::Node* StuckPart() const override { return move.Get(); }
  // How far `move` slides to either side before it turns.
  static constexpr float MoveLimit = 2.17f;

  // "center", "shan", "move" (nodes), "JianBaMode", "speed".
  void Configure(const engine::TemplateSettings& settings);

  void OnJianbaPerfect(const std::any& data);
  void OnJianbaGreate(const std::any& data);
  // data: the ring scored, 0 for a miss.
  void OnJianbaBlink(const std::any& data);
  // data: whether the target may move.
  void OnJianbaMoveEnable(const std::any& data);

  engine::Routine DelayHide(engine::Handle<engine::Node> node);

  engine::Handle<engine::Node> center;
  engine::Handle<engine::Node> shan;
  int JianBaMode = 1;
  float speed = 0.25f;
  int dir = -1;
  engine::Handle<engine::Node> move;
  engine::Handle<engine::AudioSource> source;
  bool yidong = false;
  engine::Handle<engine::Node> wall;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Removed with the target: a target that has gone hears nothing more.
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
