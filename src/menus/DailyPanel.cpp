/*
 * Draws the calendar from the player's sign-in state, and signs and closes it through one handler.
 * Awake fills the day buttons before the base class's Awake runs; OnClickSign records the sign-in,
 * redraws, then slides the card out and destroys the node.
 */
#include "menus/DailyPanel.h"

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace tallowfen {

void DailyPanel::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  for (engine::Node* n : settings.NodeRefs("btns")) btnNodes_.emplace_back(n);
  okLabel_ = settings.NodeRef("okLabel");
  if (btnNodes_.size() != 7) engine::Log::Warn("{}: the calendar wants 7 days, has {}", settings.Source(), btnNodes_.size());
}

void DailyPanel::Awake() {
  // A missing button keeps its place as a null entry, because position i stands for day i + 1.
  for (auto& n : btnNodes_) btns.emplace_back(n ? n->GetComponent<DailyButton>() : nullptr);
  Refresh();
  SlidePanel::Awake();
}

void DailyPanel::Refresh() {
  UserData& user = UserData::GetInstance();
  const int today = user.GetSignDayIndex();
  for (std::size_t i = 0; i < btns.size(); ++i) {
    DailyButton* button = btns[i].Get();
    if (!button) continue;
    const int day = static_cast<int>(i) + 1;
    DailyButton::Look look = DailyButton::Look::Coming;
    // With today = 3 and unsigned, days 1 and 2 show as Signed, 3 as Today and 4 to 7 as Coming.
    if (day < today || (day == today && user.IsSign(day)))
      look = DailyButton::Look::Signed;
    else if (day == today)
      look = DailyButton::Look::Today;
    const SignConfig* sign = GameData::GetInstance().SignData.Find(day);
    button->Show(look, sign ? sign->coin : 0);
  }
  if (engine::Node* n = okLabel_.Get())
    if (auto* caption = n->GetComponent<engine::Text>()) caption->text = user.IsSign(today) ? "OK" : "Sign In";
}

void DailyPanel::OnClickSign() {
  // Further presses while the card slides out must not sign again.
  if (IsClosing()) return;
  UserData::GetInstance().Sign();
  Refresh();
  // Out, then a moment with the card gone before the panel goes.
  OutToAct([node = GetNode()] {
    auto seq = engine::Sequence::Create();
    seq->AppendInterval(SlideTime);
    seq->AppendCallback([node] { engine::Destroy(node); }).SetTarget(node);
  });
}

}  // namespace tallowfen
