/*
 * Turns a tap on the picture's button into a map-click message, which carries no chapter, so
 * listeners must know which one is on show.
 */
#include "menus/SingleMap.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace tallowfen {

void SingleMap::Awake() {
  if (engine::Button* button = GetNode()->GetComponent<engine::Button>()) {
    engine::Handle<SingleMap> self(this);
    button->onClick.AddListener([self] {
      if (SingleMap* map = self.Get()) map->OnMapClick();
    });
  }
}

void SingleMap::OnMapClick() { MSGCenter::GetInstance().RunListener(MsgDefine::Msg_MapClick); }

}  // namespace tallowfen
