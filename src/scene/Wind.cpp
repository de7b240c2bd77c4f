#include "scene/Wind.h"

#include <fmt/format.h>

#include "gameplay/GameConfig.h"

namespace tallowfen {

void Wind::Configure(const engine::TemplateSettings& settings) {
  wind = settings.NodeRef("wind");
  numNode_ = settings.NodeRef("num");
}

void Wind::Awake() {
  // The text is a part of a node further down the template, attached after this component.
  if (engine::Node* n = numNode_.Get()) num = n->GetComponent<engine::Text>();
}

void Wind::Start() { FreshWind(); }

void Wind::FreshWind() {
  engine::Text* text = num.Get();
  if (!text) return;
  const GameConfig& round = GameConfig::GetInstance();
  if (engine::Node* sign = wind.Get())
    sign->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, round.WindDir == 1 ? 0.0f : 180.0f));
  text->text = fmt::format("{:.1f}", round.Wind);
}

}  // namespace tallowfen
