#pragma once
// The shot stage with a real target from the shipped templates and flying arrows built the way
// the arrow templates lay them out (tip at the origin, pointing along -up, a trigger at the tip).

#include <string>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Collider.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "scene/Arrow.h"
#include "targets/TargetsComponents.h"
#include "unit/camera/ShotStage.h"

namespace test {

struct ArrowStage : ShotStage {
  explicit ArrowStage(std::uint64_t seed = 1) : ShotStage(seed) {
    tallowfen::RegisterTargetsComponents();
    tallowfen::GameData::GetInstance().GetData();
    tallowfen::UserData::GetInstance();
  }

  // The round's target at the configured distance; the centre is known once it has started.
  engine::Node* PutTarget(const std::string& path, double distance, int kind = 1) {
    Round().config.JianBaDistance = distance;
    Round().config.JianbaMode = kind;
    engine::Node* t = engine::Resources::Instantiate(engine::Resources::Load(path), root);
    scene->jianba = t;
    backend.Step();
    return t;
  }

  glm::vec3 Centre() { return Round().JianBaCenter.Get()->Position(); }

  tallowfen::Arrow* MakeArrow() {
    engine::Node* n = engine::Node::Create("arrow_1", root);
    n->SetTag(tallowfen::Arrow::Tag);
    n->SetPosition({0.0f, -3.0f, -34.0f});
    auto* tip = n->AddComponent<engine::SphereCollider>();
    tip->radius = 0.03f;
    tip->isTrigger = true;
    engine::Node* shaft = engine::Node::Create("Shaft", n);
    shaft->SetLocalPosition({0.0f, 0.4f, 0.0f});
    shaft->AddComponent<engine::MeshRenderer>();
    auto* arrow = n->AddComponent<tallowfen::Arrow>();
    backend.Step();  // its first frame: it takes the camera and the target
    return arrow;
  }

  // Aims (the player's aim point, or the opponent's plan when aim is null), releases and flies
  // until the shot is over ("Msg_Ready"); false when it never ends.
  bool Fly(const glm::vec3* aim, int maxFrames = 4000) {
    watch.Take();
    auto& msg = tallowfen::MSGCenter::GetInstance();
    if (aim)
      msg.RunListener(tallowfen::MsgDefine::Msg_HitPos, std::any(*aim));
    else
      msg.RunListener(tallowfen::MsgDefine::Msg_HitPos);
    backend.Step();
    msg.RunListener(tallowfen::MsgDefine::Msg_Shoot);
    return FramesUntil(tallowfen::MsgDefine::Msg_Ready, maxFrames) > 0;
  }

  // The stuck arrow's tip in world space.
  static glm::vec3 Tip(tallowfen::Arrow* arrow) { return arrow->GetNode()->Position(); }
  // Where the arrow's axis crosses the plane z = faceZ.
  static glm::vec3 AxisThroughFace(tallowfen::Arrow* arrow, float faceZ) {
    const glm::vec3 tip = Tip(arrow);
    const glm::vec3 along = -arrow->GetNode()->Up();
    return tip + along * ((faceZ - tip.z) / along.z);
  }
};

}  // namespace test
