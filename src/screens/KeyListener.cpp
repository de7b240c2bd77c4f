#include "screens/KeyListener.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Input.h"
#include "engine/Runtime.h"

namespace tallowfen {

void KeyListener::Update() {
  auto& rt = engine::Runtime::Current();
  // Real time: the back key must keep working while slow motion stretches game time.
  count += rt.GetTime().UnscaledDeltaTime();
  const engine::Input& input = rt.GetInput();
  if (count >= MinInterval && (input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::Home))) {
    count = 0.0f;
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_KeyBack);
  }
  if (count >= IdleCap) count = MinInterval;
}

}  // namespace tallowfen
