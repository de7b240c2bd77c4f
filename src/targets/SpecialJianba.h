#pragma once
// A target face that travels round a closed path of waypoints (JianBaMode 5 and above): the
// children "way0 (0)" … "way0 (ListSize - 1)" of its own node, which hold `move` too, so their
// local positions compare directly. Otherwise it behaves like a fixed Jianba.

#include <any>
#include <vector>

#include <glm/glm.hpp>

#include "core/MsgSubscription.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "targets/Target.h"

namespace tallowfen {

class SpecialJianba : public engine::Component, public Target {
 public:
  engine::Node* Centre() const override { return center.Get(); }
  engine::Node* StuckPart() const override { return move.Get(); }
  // The names of the waypoints, with the index in place of {0}.
  static constexpr const char* WayFormat = "way0 ({0})";

  // "center", "shan", "move" (nodes), "JianBaMode", "ListSize", "speed".
  void Configure(const engine::TemplateSettings& settings);

  void OnJianbaPerfect(const std::any& data);
  void OnJianbaGreate(const std::any& data);
  void OnJianbaBlink(const std::any& data);
  void OnJianbaMoveEnable(const std::any& data);

  engine::Routine DelayHide(engine::Handle<engine::Node> node);

  engine::Handle<engine::Node> center;
  engine::Handle<engine::Node> shan;
  engine::Handle<engine::Node> myTransform;
  int JianBaMode = 5;
  float speed = 0.25f;
  engine::Handle<engine::Node> move;
  engine::Handle<engine::AudioSource> source;
  bool yidong = false;
  engine::Handle<engine::Node> wall;
  std::vector<engine::Handle<engine::Node>> posList;
  int ListSize = 0;
  int curIndex = 0;
  int nextIndex = 0;
  bool reachNext = true;
  glm::vec3 dir{0.0f};

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Removed with the target: a target that has gone hears nothing more.
  MsgSubscriptions subscriptions_;

  // Every waypoint was found and there are at least two: the path can be travelled.
  bool PathReady() const;
};

}  // namespace tallowfen
