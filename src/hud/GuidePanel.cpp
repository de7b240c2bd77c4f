/*
 * Shows the pointer that fits the mode, holds a place on the back-key stack and destroys its node
 * shortly after the remove message.
 */
#include "hud/GuidePanel.h"

#include "core/MsgDefine.h"
#include "engine/Scene.h"
#include "hud/UiHooks.h"

namespace tallowfen {

void GuidePanel::Configure(const engine::TemplateSettings& settings) {
  bowsight = settings.NodeRef("bowsight");
  wind = settings.NodeRef("wind");
}

void GuidePanel::Awake() { subscriptions_.Add(MsgDefine::Msg_RemoveGuide, this, &GuidePanel::OnRemoveGuide); }

void GuidePanel::Start() {
  ui::Show(bowsight, mode == 1);
  ui::Show(wind, mode != 1);
  backKey_.Enter(*this);
}

void GuidePanel::OnRemoveGuide() {
  // A repeated message must not start a second routine for a node already waiting to go.
  if (removing_) return;
  removing_ = true;
  StartRoutine(RemoveLater());
}

engine::Routine GuidePanel::RemoveLater() {
  co_await engine::WaitSeconds(RemoveDelay);
  engine::Destroy(GetNode());
}

}  // namespace tallowfen
