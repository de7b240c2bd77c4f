/*
 * Draws one calendar day from the look and coin amount its caller passes in; it decides neither
 * itself.
 */
#include "menus/DailyButton.h"

#include <string>

namespace tallowfen {

void DailyButton::Configure(const engine::TemplateSettings& settings) {
  CanDay = settings.NodeRef("CanDay");
  signedDay = settings.NodeRef("signedDay");
  Coin = settings.NodeRef("Coin");
  coinNumNode_ = settings.NodeRef("CoinNum");
  day = settings.Int("day", 1);
}

void DailyButton::Awake() {
  if (engine::Node* n = coinNumNode_.Get()) CoinNum = n->GetComponent<engine::Text>();
}

void DailyButton::Show(Look look, int coins) {
  // The calendar may draw its days before they have woken.
  if (!CoinNum) Awake();
  // The two markers are set independently, so a day still to come shows neither. The coin amount
  // is written for every look.
  if (engine::Node* n = CanDay.Get()) n->SetActive(look == Look::Today);
  if (engine::Node* n = signedDay.Get()) n->SetActive(look == Look::Signed);
  if (engine::Text* t = CoinNum.Get()) t->text = std::to_string(coins);
}

}  // namespace tallowfen
