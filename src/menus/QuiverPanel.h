#pragma once
// The quiver picture on the shop's aids page: one picture per quiver level 0 … 3, and one for 4
// and above.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class QuiverPanel : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Node>> imgs;

  void Configure(const engine::TemplateSettings& settings);
  // Shows the picture for quiver level `level` and hides the others.
  void Refresh(int level);
};

}  // namespace tallowfen
