#pragma once
// The row of dots under a shop item telling which of the page's items is on show.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Toggle.h"

namespace tallowfen {

class ShopToggleGroup : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Toggle>> toggles;

  // `toggles`: the dots' nodes, item 1 first.
  void Configure(const engine::TemplateSettings& settings);

  // Lights the dot of item `index` (counted from 1) and no other.
  void RefreshToggle(int index);

 protected:
  void Awake() override;

 private:
  std::vector<engine::Handle<engine::Node>> toggleNodes_;
};

}  // namespace tallowfen
