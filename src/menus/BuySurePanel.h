#pragma once
// "Buy this for the round?" — the confirmation between the item bar and the purse. The opener
// creates the panel and sets `data` before its first frame; the question is written then.
// OK pays and hands over the item (a special arrow kind for this round only, or one perfect-aim
// charge); closing charges nothing. The panel closes by itself, charging nothing, when the turn it
// was opened in ends (a shot or a duel's time-out).

#include <string>

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"
#include "menus/BuyData.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class BuySurePanel : public SlidePanel {
 public:
  BuyData data;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Text> descText;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickOk() override;
  void OnClickClose() override;
  void OnBack() override;

  // The question and the item's function for a purchase.
  static std::string QuestionText(const BuyData& buy);
  static std::string FunctionText(const BuyData& buy);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The shots both sides have left in the round: one fewer after every shot or time-out.
  static int ShotsLeft();
  int openedWithShotsLeft_ = 0;
  engine::Handle<engine::Node> textNode_;
  engine::Handle<engine::Node> descTextNode_;
  void Close();
};

}  // namespace tallowfen
