/*
 * Converts between world positions and screen pixels for a perspective camera, and lists the
 * enabled cameras in drawing order. The screen size and viewport give a pixel rectangle, whose
 * aspect shapes the projection, while the node's position and rotation give the view. The
 * overloads without a screen size take it from the current Runtime. Enabling and disabling a
 * camera keeps the shared set behind AllCameras and Main up to date.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/EnabledSet.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

// Screen pixel → normalised device coordinates (-1 … 1) of the camera's viewport.
glm::vec2 PixelToNdc(const Rect& pixels, glm::vec2 p) {
  // The lower bound avoids a division by zero when the viewport has no area.
  const float w = std::max(pixels.width, 1e-6f);
  const float h = std::max(pixels.height, 1e-6f);
  // In a rectangle starting at 0 and 800 wide, pixel 600 gives 600 / 800 * 2 - 1 = 0.5.
  return {(p.x - pixels.x) / w * 2.0f - 1.0f, (p.y - pixels.y) / h * 2.0f - 1.0f};
}

}  // namespace

glm::vec2 CurrentScreenSize() {
  const Runtime& rt = Runtime::Current();
  return {static_cast<float>(rt.ScreenWidth()), static_cast<float>(rt.ScreenHeight())};
}

Rect Camera::PixelRect(glm::vec2 screen) const {
  return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

float Camera::Aspect(glm::vec2 screen) const {
  const Rect r = PixelRect(screen);
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  // The camera's own frame without scale: a scaled camera node must not distort the view.
  const Node* n = GetNode();
  const glm::mat4 frame = glm::translate(glm::mat4(1.0f), n->Position()) * glm::mat4_cast(n->Rotation());
  return glm::inverse(frame);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // At 0 or 180 degrees the tangent of the half angle is zero or unbounded, so the angle stays
  // between them.
  const float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
  const float nearZ = std::max(nearClipPlane, 1e-4f);
  // Equal planes would divide by zero in the depth terms; a near plane of 0.3 forces far to at
  // least 0.3003.
  const float farZ = std::max(farClipPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearZ, farZ);
}

glm::mat4 Camera::ViewProjectionMatrix(glm::vec2 screen) const { return ProjectionMatrix(Aspect(screen)) * ViewMatrix(); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(Aspect(screen)) * view;
  float w = clip.w;
  // w is 0 for a point level with the camera. It is moved off zero with its sign kept, so points
  // behind stay mirrored.
  if (std::fabs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
  const glm::vec2 ndc{clip.x / w, clip.y / w};
  const Rect r = PixelRect(screen);
  // The third value is the view distance, not clip depth, which lets ScreenToWorldPoint take the
  // result back.
  return {r.x + (ndc.x + 1.0f) * 0.5f * r.width, r.y + (ndc.y + 1.0f) * 0.5f * r.height, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel, glm::vec2 screen) const {
  const glm::vec2 ndc = PixelToNdc(PixelRect(screen), pixel);
  const glm::mat4 inv = glm::inverse(ViewProjectionMatrix(screen));
  // Unprojects the pixel at both ends of the depth range, -1 and 1; dividing by w then undoes the
  // perspective.
  glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p, glm::vec2 screen) const {
  const glm::vec2 ndc = PixelToNdc(PixelRect(screen), glm::vec2(p));
  // Half the view's height at distance 1. The clamp must match ProjectionMatrix, or the two
  // conversions disagree. At 60 degrees it is about 0.577, so at distance 10 the top edge lies
  // 5.77 units above the axis.
  const float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
  const glm::vec3 view{ndc.x * p.z * halfHeight * Aspect(screen), ndc.y * p.z * halfHeight, p.z};
  const Node* n = GetNode();
  return n->Position() + n->Rotation() * view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return WorldToScreenPoint(world, CurrentScreenSize()); }
Ray Camera::ScreenPointToRay(glm::vec2 pixel) const { return ScreenPointToRay(pixel, CurrentScreenSize()); }
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const { return ScreenToWorldPoint(p, CurrentScreenSize()); }

std::vector<Camera*> Camera::AllCameras() {
  auto all = EnabledSet<Camera>::Current().Snapshot();
  std::stable_sort(all.begin(), all.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return all;
}

Camera* Camera::Main() {
  const auto all = AllCameras();
  for (Camera* c : all)
    if (c->GetNode()->CompareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() { EnabledSet<Camera>::Current().Add(this); }
void Camera::OnDisable() { EnabledSet<Camera>::Current().Remove(this); }

}  // namespace engine
