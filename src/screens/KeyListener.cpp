#include "screens/KeyListener.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "platform/SoundManager.h"

namespace tallowfen {

void KeyListener::Update() {
  auto& rt = engine::Runtime::Current();
  // Real time: the back key must keep working while slow motion stretches game time.
  count += rt.GetTime().UnscaledDeltaTime();
  const engine::Input& input = rt.GetInput();
  if (count >= MinInterval && (input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::Home) ||
                                input.GetKeyDown(engine::Key::PadB))) {
    count = 0.0f;
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_KeyBack);
  }
  if (count >= IdleCap) count = MinInterval;
  // M silences everything at once, on any screen, and gives the sound back.
  if (input.GetKeyDown(engine::Key::M)) {
    SoundManager& sound = SoundManager::GetInstance();
    sound.SetMuted(!sound.IsMuted());
  }
}

}  // namespace tallowfen
