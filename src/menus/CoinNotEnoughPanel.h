#pragma once
// The warning that the purse cannot pay a duel's entry fee. It only closes: every way out hands
// the lobby its buttons back.

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class CoinNotEnoughPanel : public SlidePanel {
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
