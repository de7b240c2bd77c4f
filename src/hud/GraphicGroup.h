#pragma once
// The graphics of a HUD element and everything drawn under it, shown and faded together. Each
// keeps its own colour from the template: "opaque" is that colour at full alpha and "clear" the
// same colour at none, so a drawn badge fades whole instead of turning white.

#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

namespace tallowfen {

class GraphicGroup {
 public:
  // Takes the graphics of root and its descendants with their colours as they stand now.
  void Take(engine::Node* root) {
    parts_.clear();
    if (root) Collect(root);
  }
  void ShowOpaque() const {
    for (const auto& [graphic, color] : parts_)
      if (engine::Graphic* g = graphic.Get()) g->color = engine::Color(color.r, color.g, color.b, 1.0f);
  }
  // Appends the fade of the whole group to seq, all at once; nothing when the group is empty.
  void AppendFade(engine::Sequence& seq, float duration, bool joinFirst = false) const {
    bool first = !joinFirst;
    for (const auto& [graphic, color] : parts_) {
      engine::Graphic* g = graphic.Get();
      if (!g) continue;
      auto fade = engine::Tweens::Fade(g, 0.0f, duration);
      if (first)
        seq.Append(fade);
      else
        seq.Join(fade);
      first = false;
    }
  }
  bool Empty() const { return parts_.empty(); }

 private:
  void Collect(engine::Node* node) {
    for (engine::Graphic* g : node->GetComponents<engine::Graphic>()) parts_.emplace_back(g, g->color);
    for (engine::Node* child : node->Children()) Collect(child);
  }
  std::vector<std::pair<engine::Handle<engine::Graphic>, engine::Color>> parts_;
};

}  // namespace tallowfen
