/*
 * Funnels OK, close and back into one exit, which slides the card out, sends both enable messages
 * and then destroys the node.
 */
#include "menus/CoinNotEnoughPanel.h"

#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Scene.h"

namespace tallowfen {

void CoinNotEnoughPanel::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  textNode_ = settings.NodeRef("text");
}

void CoinNotEnoughPanel::Awake() {
  text = Widget<engine::Text>(textNode_);
  SlidePanel::Awake();
}

void CoinNotEnoughPanel::OnClickOk() { OnClickClose(); }

void CoinNotEnoughPanel::OnClickClose() {
  // The messages wait for the slide to end, so the buttons stay off while the card is still
  // moving.
  OutToAct([node = GetNode()] {
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBlank, std::any(true));
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBuff, std::any(true));
    engine::Destroy(node);
  });
}

void CoinNotEnoughPanel::OnBack() { OnClickClose(); }

}  // namespace tallowfen
