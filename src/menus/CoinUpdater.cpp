#include "menus/CoinUpdater.h"

#include "core/MsgDefine.h"
#include "data/UserData.h"

namespace tallowfen {

std::string CoinUpdater::FormatCoins(long long value) {
  const bool negative = value < 0;
  // Unsigned, so the most negative number has a magnitude too.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

void CoinUpdater::Awake() { subscriptions_.Add(MsgDefine::Msg_CoinUpdate, this, &CoinUpdater::OnCoinUpdate); }

void CoinUpdater::Start() {
  coin = GetComponent<engine::Text>();
  Show();
}

void CoinUpdater::OnCoinUpdate() {
  // A change can arrive before the first frame (the label was made during a delivery).
  if (!coin) coin = GetComponent<engine::Text>();
  Show();
}

void CoinUpdater::Show() {
  if (engine::Text* t = coin.Get()) t->text = FormatCoins(UserData::GetInstance().GetCoin());
}

}  // namespace tallowfen
