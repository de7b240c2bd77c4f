#include "menus/QuitPanel.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace tallowfen {

void QuitPanel::OnClickOk() {
  if (IsClosing()) return;
  // Progress is saved with every change; nothing is left to write.
  engine::Runtime::Current().RequestQuit();
}

void QuitPanel::OnClickClose() {
  OutToAct([node = GetNode()] { engine::Destroy(node); });
}

}  // namespace tallowfen
