#pragma once
// Queues banner texts for the in-round HUD and releases them one at a time ("Msg_Tips"), at
// least `limite` seconds of game time apart; the first tip after a quiet spell goes out at once.

#include <deque>

#include "core/BaseAllSceneSingleton.h"
#include "core/TipInfo.h"

namespace tallowfen {

class TipsManager : public BaseAllSceneSingleton<TipsManager> {
 public:
  void PushTip(const TipInfo& info);

  std::deque<TipInfo> tips;
  // Game seconds left before the next tip may go out.
  float count = 0.0f;
  float limite = 2.2f;

 protected:
  void Update() override;
};

}  // namespace tallowfen
