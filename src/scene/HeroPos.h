#pragma once
// The standing hero of the start screen and the round's entrance: places itself, and the start
// camera that looks at it, at the shooter's place whenever "Msg_HeroPos" asks.
//
// Template settings: "sex" (the hero kind of the model, 1 male, 2 female).

#include <glm/glm.hpp>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class HeroPos : public engine::Component {
 public:
  static constexpr glm::vec3 HeroPlace{0.66f, 0.1f, 0.0f};     // z: - PreLen
  static constexpr glm::vec3 CameraPlace{4.48f, 1.75f, -2.08f};  // z: - PreLen more

  void Configure(const engine::TemplateSettings& settings);

  engine::Handle<engine::Node> StartCamera;
  int sex = 1;

  void SetPos();

 protected:
  void Awake() override;
  void Start() override;

 private:
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
