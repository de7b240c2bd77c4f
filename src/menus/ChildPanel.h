#pragma once
// One tab of the shop: its toggle switched on asks the shop to show the page named `name`.

#include <string>

#include "engine/Component.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class ChildPanel : public engine::Component {
 public:
  std::string name;

  void Configure(const engine::TemplateSettings& settings) { name = settings.String("name"); }
  void OnValueChange(bool on);

 protected:
  void Awake() override;
};

}  // namespace tallowfen
