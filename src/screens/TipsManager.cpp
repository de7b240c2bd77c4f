#include "screens/TipsManager.h"

#include <utility>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Runtime.h"

namespace tallowfen {

void TipsManager::PushTip(const TipInfo& info) { tips.push_back(info); }

void TipsManager::Update() {
  if (count <= 0.0f && !tips.empty()) {
    count = limite;
    TipInfo tip = std::move(tips.front());
    tips.pop_front();
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Tips, std::any(std::move(tip)));
    return;
  }
  // Game time: tips keep their spacing on screen while slow motion runs.
  count -= engine::Runtime::Current().GetTime().DeltaTime();
}

}  // namespace tallowfen
