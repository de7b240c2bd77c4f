#include "menus/ChildPanel.h"

#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Node.h"
#include "engine/ui/Toggle.h"

namespace tallowfen {

void ChildPanel::Awake() {
  engine::Toggle* toggle = GetNode()->GetComponent<engine::Toggle>();
  if (!toggle) return;
  engine::Handle<ChildPanel> self(this);
  engine::Handle<engine::Toggle> own(toggle);
  toggle->onValueChanged.AddListener([self, own](bool on) {
    // A tab is left by choosing another: tapping the open one keeps it open.
    if (!on) {
      if (engine::Toggle* t = own.Get()) t->SetIsOn(true, false);
      return;
    }
    if (ChildPanel* tab = self.Get()) tab->OnValueChange(on);
  });
}

void ChildPanel::OnValueChange(bool on) {
  if (on) MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ShopChangeTab, std::any(name));
}

}  // namespace tallowfen
