#pragma once
// The warning that the equipped bow cannot reach this round's target. OK leaves for the shop;
// closing lets the round go on with the short bow (the HUD comes back).

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class BowRangePanel : public SlidePanel {
 public:
  engine::Handle<engine::Text> text;  // the template's own wording

  void Configure(const engine::TemplateSettings& settings);

  void OnClickOk() override;
  void OnClickClose() override;
  void OnBack() override;

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::Node> textNode_;
};

}  // namespace tallowfen
