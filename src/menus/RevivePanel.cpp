#include "menus/RevivePanel.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "platform/SDKManager.h"

namespace tallowfen {

void RevivePanel::Configure(const engine::TemplateSettings& settings) {
  ConfigurePanel(settings);
  BindButton(settings, "video", [this] { OnClickVideo(); });
  BindButton(settings, "no", [this] { OnClickNo(); });
}

void RevivePanel::Awake() {
  RoundPanel::Awake();
  IntoAct();
}

void RevivePanel::OnClickVideo() {
  if (!OutToAct(2, [this] { HideWhileWaiting(); })) return;
  // Listening before the video starts: a host may end it at once, even before the card is out.
  waiting_ = true;
  subscriptions_.Add(MsgDefine::Msg_VideoSuccess, this, &RevivePanel::OnVideoSuccess);
  engine::Handle<RevivePanel> self(this);
  closedListener_ = SDKManager::VideoClosed().AddListener([self] {
    if (RevivePanel* panel = self.Get()) panel->OnVideoClosed();
  });
  SDKManager::PlayVedio();
}

void RevivePanel::HideWhileWaiting() {
  // Out of the way while the video plays: nothing of the panel is seen, hit or asked for back.
  if (engine::Graphic* backdrop = GetComponent<engine::Graphic>()) backdrop->SetEnabled(false);
  if (engine::Node* card = bg.Get() ? bg.Get()->GetNode() : nullptr) card->SetActive(false);
  backKey_.Leave();
}

void RevivePanel::OnVideoSuccess() { DestroySelf(); }

void RevivePanel::OnVideoClosed() {
  // Clearing the flag on the first notice keeps a repeated one from announcing the lose panel
  // twice.
  if (!waiting_) return;
  waiting_ = false;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ShowLose);
  DestroySelf();
}

void RevivePanel::OnClickNo() {
  OutToAct(2, [this] {
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ShowLose);
    DestroySelf();
  });
}

void RevivePanel::OnBack() { OnClickNo(); }

void RevivePanel::OnDestroy() {
  // The id is still zero when the panel goes without having waited, and then there is no listener
  // to take off.
  if (closedListener_) SDKManager::VideoClosed().RemoveListener(closedListener_);
  RoundPanel::OnDestroy();
}

}  // namespace tallowfen
