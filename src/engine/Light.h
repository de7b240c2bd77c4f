#pragma once
// The scene's sun: a directional light shining along its node's +z, plus the ambient light that
// fills the shadowed sides of flat-shaded meshes.

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.42f, 0.45f, 0.50f, 1.0f};

  // World direction the light travels in (unit length).
  glm::vec3 Direction() const { return GetNode()->Forward(); }

  static std::vector<Light*> All();
  // The first enabled light; null when none.
  static Light* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
