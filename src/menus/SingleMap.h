#pragma once
// One chapter's picture on the map's pages: a tap on it asks the pages to open the chapter shown.

#include "engine/Component.h"

namespace tallowfen {

class SingleMap : public engine::Component {
 public:
  void OnMapClick();

 protected:
  void Awake() override;
};

}  // namespace tallowfen
