/*
 * Shows the one picture out of five that matches the quiver's level and hides the others.
 */
#include "menus/QuiverPanel.h"

#include <algorithm>

#include "engine/Log.h"

namespace tallowfen {

void QuiverPanel::Configure(const engine::TemplateSettings& settings) {
  for (engine::Node* n : settings.NodeRefs("imgs")) imgs.emplace_back(n);
  if (imgs.size() != 5) engine::Log::Warn("{}: QuiverPanel wants 5 pictures, has {}", settings.Source(), imgs.size());
}

void QuiverPanel::Refresh(int level) {
  // Levels outside the range take the nearest end: 7 shows picture 4.
  const int shown = std::clamp(level, 0, 4);
  for (std::size_t i = 0; i < imgs.size(); ++i)
    if (engine::Node* n = imgs[i].Get()) n->SetActive(static_cast<int>(i) == shown);
}

}  // namespace tallowfen
