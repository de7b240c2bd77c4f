#pragma once
// A perspective camera looking along its node's +z (left-handed world: +x right, +y up, +z
// forward). Screen coordinates are pixels with the origin at the bottom-left and y up.
//
// The matrices are ready for OpenGL: ViewMatrix maps world to view space (+z forward, still
// left-handed), ProjectionMatrix maps view space to clip space with depth -1 … 1 (near … far).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Rect.h"

namespace engine {

enum class CameraClear {
  SkyGradient,  // vertical gradient skyBottom → skyHorizon → skyTop over the view
  SolidColor,   // backgroundColor
  DepthOnly,    // keep the colour of cameras drawn before, clear depth
  Nothing,
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClear clearFlags = CameraClear::SkyGradient;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Color skyTop{0.27f, 0.52f, 0.85f, 1.0f};
  Color skyHorizon{0.78f, 0.88f, 0.96f, 1.0f};
  Color skyBottom{0.62f, 0.70f, 0.62f, 1.0f};
  // Cameras draw in increasing depth; a later one draws over an earlier one.
  float depth = 0.0f;
  // Bit n set: the camera sees nodes on layer n.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  // Part of the screen it draws into, as fractions of the screen (0 … 1, bottom-left origin).
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};

  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  Rect PixelRect(glm::vec2 screenSize) const;
  float Aspect(glm::vec2 screenSize) const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewProjectionMatrix(glm::vec2 screenSize) const;

  // x, y in screen pixels; z the distance in front of the camera along its forward axis, in
  // world units (negative behind it, where x and y are mirrored and meaningless).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  // The ray from the camera through a screen pixel, starting on the near plane.
  Ray ScreenPointToRay(glm::vec2 screenPixel, glm::vec2 screenSize) const;
  // The world point at screen pixel (x, y) and distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPixelAndDepth, glm::vec2 screenSize) const;

  // The same with the current Runtime's screen size.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  Ray ScreenPointToRay(glm::vec2 screenPixel) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPixelAndDepth) const;

  // Enabled cameras on active nodes, by depth (equal depths in the order they were enabled).
  static std::vector<Camera*> AllCameras();
  // The first of AllCameras tagged "MainCamera", else the first of them; null when none.
  static Camera* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The current Runtime's screen size in pixels.
glm::vec2 CurrentScreenSize();

}  // namespace engine
