#pragma once
// "Buy this for the round?" — the confirmation between the item bar and the purse. The opener
// creates the panel and sets `data` before its first frame; the question is written then.
// OK pays and hands over the item (a special arrow kind for this round only, or one perfect-aim
// charge); closing charges nothing.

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

 private:
  engine::Handle<engine::Node> textNode_;
  engine::Handle<engine::Node> descTextNode_;
  void Close();
};

}  // namespace tallowfen
