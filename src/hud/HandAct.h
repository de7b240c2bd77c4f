#pragma once
// A pointing hand in a guide layout that taps back and forth between two spots, for ever.

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/RectTransform.h"

namespace tallowfen {

class HandAct : public engine::Component {
 public:
  static constexpr float StepTime = 0.3f;

  engine::Handle<engine::RectTransform> myTransform;
  glm::vec2 pos1{-387.0f, 90.0f};
  glm::vec2 pos2{-424.0f, 127.0f};

  void Configure(const engine::TemplateSettings& settings);

 protected:
  void Start() override;
};

}  // namespace tallowfen
