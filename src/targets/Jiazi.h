#pragma once
// The bonus level's target rack: nine gift boxes on a 3 × 3 grid of places, shuffled each time a
// rack is built, standing nearer than a target face of the same distance, with a backstop wall
// behind it. It shows the burst effect where an arrow hit a box ("Msg_ShowBoxEff").
//
// The rack's local z axis is its height (the rows), so the template turns the rack upright.

#include <any>
#include <vector>

#include <glm/glm.hpp>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "targets/Target.h"

namespace tallowfen {

class Jiazi : public engine::Component, public Target {
 public:
  // The rack is its own centre, and what an arrow would stick to.
  engine::Node* Centre() const override { return GetNode(); }
  engine::Node* StuckPart() const override { return GetNode(); }
  static constexpr const char* WallPath = "prefab/wall/wall";
  // How long the burst stays, in real seconds: slow motion must not stretch it.
  static constexpr float BoxEffTime = 0.8f;

  Jiazi();

  // "boxs": the box nodes (at most nine), "boxeff": the burst effect, "preLen" optional.
  void Configure(const engine::TemplateSettings& settings);

  // Fisher–Yates, from the end, with the run's random source.
  static void Reshuffle(std::vector<glm::vec3>& list);

  // "Msg_ShowBoxEff": data is the world position of the hit.
  void OnShowBox(const std::any& data);

  float preLen = 16.0f;
  engine::Handle<engine::Node> wall;
  std::vector<glm::vec3> pos;
  std::vector<engine::Handle<engine::Node>> boxs;
  engine::Handle<engine::Node> boxeff;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  MsgSubscriptions subscriptions_;
  void SetWall(const glm::vec3& worldPosition);
  engine::Routine HideBoxEff();
};

}  // namespace tallowfen
