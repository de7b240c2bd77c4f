#pragma once
// One chapter's board of level buttons: the chapter's name and its 30 levels, in order.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class StageSelect : public engine::Component {
 public:
  engine::Handle<engine::Text> MapName;
  engine::Handle<engine::Node> StageRoot;
  std::vector<engine::Handle<engine::Node>> objs;

  void Configure(const engine::TemplateSettings& settings);

 protected:
  void Awake() override;

 private:
  engine::TemplateSettings settings_;
};

}  // namespace tallowfen
