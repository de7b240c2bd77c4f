/*
 * Lights one dot in a row to match an item number. Configure stores the nodes, Awake finds their
 * toggles, and RefreshToggle sets them all, so an index outside the row leaves every dot dark.
 */
#include "menus/ShopToggleGroup.h"

namespace tallowfen {

void ShopToggleGroup::Configure(const engine::TemplateSettings& settings) {
  for (engine::Node* n : settings.NodeRefs("toggles")) toggleNodes_.emplace_back(n);
}

void ShopToggleGroup::Awake() {
  for (auto& handle : toggleNodes_) {
    engine::Node* n = handle.Get();
    // A missing toggle still takes a slot as null, which keeps later dots lined up with their
    // items.
    toggles.emplace_back(n ? n->GetComponent<engine::Toggle>() : nullptr);
  }
}

void ShopToggleGroup::RefreshToggle(int index) {
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    // The dots are indicators only: nobody listens for their changes.
    if (engine::Toggle* toggle = toggles[i].Get()) toggle->SetIsOn(static_cast<int>(i) + 1 == index, false);
  }
}

}  // namespace tallowfen
