#pragma once
// A label that always shows the purse: the total when it appears, and again after every change.

#include <string>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class CoinUpdater : public engine::Component {
 public:
  engine::Handle<engine::Text> coin;

  // A whole number with thousands separators: 12500 → "12,500", -1234 → "-1,234".
  static std::string FormatCoins(long long value);

 protected:
  void Awake() override;
  void Start() override;

 private:
  MsgSubscriptions subscriptions_;
  void OnCoinUpdate();
  void Show();
};

}  // namespace tallowfen
