#include "menus/ShopToggleGroup.h"

namespace tallowfen {

void ShopToggleGroup::RefreshToggle(int index) {
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    // The dots are indicators only: nobody listens for their changes.
    if (engine::Toggle* toggle = toggles[i].Get()) toggle->SetIsOn(static_cast<int>(i) + 1 == index, false);
  }
}

}  // namespace tallowfen
