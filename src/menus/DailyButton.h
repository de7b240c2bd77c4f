#pragma once
// One day of the sign-in calendar: its coins and whether it is signed, to sign today, or to come.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class DailyButton : public engine::Component {
 public:
  enum class Look { Coming, Today, Signed };

  engine::Handle<engine::Node> CanDay, signedDay, Coin;
  engine::Handle<engine::Text> CoinNum;
  int day = 1;

  void Configure(const engine::TemplateSettings& settings);
  void Show(Look look, int coins);

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::Node> coinNumNode_;
};

}  // namespace tallowfen
