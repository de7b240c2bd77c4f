#pragma once
// The row of dots under a shop item telling which of the page's items is on show.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Toggle.h"

namespace tallowfen {

class ShopToggleGroup : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Toggle>> toggles;

  // Lights the dot of item `index` (counted from 1) and no other.
  void RefreshToggle(int index);
};

}  // namespace tallowfen
