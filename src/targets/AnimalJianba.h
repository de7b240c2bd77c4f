#pragma once
// An animal silhouette carrying a target face. It stands at the round's distance with a random
// sideways offset, falls over backwards after a hit ("Msg_JianbaDown") and destroys itself when
// it lies flat; its replacement is laid flat first (SetPullDown) and rises on its first frames.
// The arrow sticks to the parent of `center`, so it falls with the animal.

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

class AnimalJianba : public engine::Component, public Target {
 public:
  engine::Node* Centre() const override { return center.Get(); }
  engine::Node* StuckPart() const override { return center ? center.Get()->Parent() : nullptr; }
  // Degrees per second of game time, falling and rising alike.
  static constexpr float TurnSpeed = 360.0f;
  // The widest random step aside from the level's offset.
  static constexpr float RandomX = 1.5f;

  // "center", "shan" (nodes), "JianBaMode".
  void Configure(const engine::TemplateSettings& settings);

  // Lays the animal flat, for a replacement to rise from its first frame.
  void SetPullDown();
  // "Msg_JianbaDown": fall over.
  void PullDown(const std::any& data);
  void OnJianbaPerfect(const std::any& data);
  void OnJianbaGreate(const std::any& data);
  void OnJianbaBlink(const std::any& data);

  engine::Routine DelayHide(engine::Handle<engine::Node> node);

  engine::Handle<engine::Node> center;
  engine::Handle<engine::Node> shan;
  int JianBaMode = 4;
  engine::Handle<engine::AudioSource> source;
  engine::Handle<engine::Node> wall;
  engine::Handle<engine::Node> myTransform;
  bool down = false;
  bool up = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Removed with the target: a target that has gone hears nothing more.
  MsgSubscriptions subscriptions_;
  // The local x rotation, from -180 to 180: an upright animal a hair past 0 reads as 0, not 360.
  float TiltX() const;
};

}  // namespace tallowfen
