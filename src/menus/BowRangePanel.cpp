/*
 * Slides the warning out on either answer and then acts: OK sends Msg_GoTo with "shop", while
 * closing or going back sends the two enable messages. The node is destroyed last in both cases.
 */
#include "menus/BowRangePanel.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Scene.h"

namespace tallowfen {

void BowRangePanel::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  textNode_ = settings.NodeRef("text");
}

void BowRangePanel::Awake() {
  text = Widget<engine::Text>(textNode_);
  SlidePanel::Awake();
}

void BowRangePanel::OnClickOk() {
  // OK sends no enable messages, because the player is leaving for the shop.
  OutToAct([node = GetNode()] {
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("shop")));
    engine::Destroy(node);
  });
}

void BowRangePanel::OnClickClose() {
  OutToAct([node = GetNode()] {
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBlank, std::any(true));
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBuff, std::any(true));
    engine::Destroy(node);
  });
}

void BowRangePanel::OnBack() { OnClickClose(); }

}  // namespace tallowfen
