#pragma once
// A template: a node tree kept as data, parsed from a JSON document (the format is described in
// content/prefab/README.md), from which any number of instances are made in the scene.
//
// An instance is built whole before anything in it wakes: every node, then every component (each
// handed its settings, node references resolved within the instance), then the root is switched
// on, so creation handlers see a complete tree.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Primitive.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/TemplateSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class Node;

struct RectSpec {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec3 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

struct CanvasSpec {
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  float match = 0.0f;
  int sortingOrder = 0;
};

struct ImageSpec {
  Color color{1.0f};
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool clockwise = true;
  bool preserveAspect = false;
  bool raycast = true;
};

struct TextSpec {
  std::string text;
  Color color{1.0f};
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font = Text::kDefaultFont;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool raycast = false;
};

struct SelectableSpec {
  enum class Kind { Button, Toggle } kind = Kind::Button;
  bool interactable = true;
  bool isOn = true;        // toggles
  std::string checkmark;   // toggles: node name, "" for the child called "Checkmark"
};

struct PageViewSpec {
  std::string content;  // node name, "" for the child called "Content"
  float scrollDuration = 0.25f;
};

struct MeshSpec {
  Primitive primitive;
  Material material;
};

struct ColliderSpec {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box extents; plane: x and z
  float radius = 0.5f;
  bool trigger = false;
};

struct CameraSpec {
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  CameraClear clear = CameraClear::SkyGradient;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
  std::optional<Color> skyTop, skyHorizon, skyBottom;
  float depth = 0.0f;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
};

struct LightSpec {
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  std::optional<Color> ambient;
};

struct AudioSpec {
  std::string clip;  // "music/…"
  bool loop = false;
  float volume = 1.0f;
};

struct ComponentSpec {
  std::string type;
  TemplateSettings settings;
};

struct TemplateNode {
  std::string name = "Node";
  std::string element;  // where it sits in the document, for log lines ("Panel/Button")
  bool active = true;
  int layer = 0;
  std::string tag = "Untagged";
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};

  std::optional<RectSpec> rect;
  std::optional<CanvasSpec> canvas;
  std::optional<ImageSpec> image;
  std::optional<TextSpec> text;
  std::optional<SelectableSpec> selectable;
  std::optional<PageViewSpec> pageView;
  bool mask = false;
  std::optional<MeshSpec> mesh;
  std::vector<ColliderSpec> colliders;
  std::optional<CameraSpec> camera;
  std::optional<LightSpec> light;
  std::optional<AudioSpec> audio;
  std::shared_ptr<const AnimatorController> animator;
  std::optional<SkinnedMeshSpec> skinnedMesh;
  std::shared_ptr<const SkeletonData> skeleton;
  std::vector<ComponentSpec> components;
  std::vector<TemplateNode> children;

  // A nested template: its tree goes here; what this node sets explicitly overrides its root.
  std::string nested;
  std::set<std::string> overridden;  // keys given next to "template"
  std::map<std::string, TemplateSettings> settingOverrides;  // component type → settings
};

class Template {
 public:
  // Parses a document; `source` names it in log lines (its resource path or file name). Gives
  // null, after one log line naming the file and the element, when it is not a valid template.
  static std::shared_ptr<Template> Parse(std::string_view json, std::string source);

  const std::string& Source() const { return source_; }
  const TemplateNode& Root() const { return root_; }
  // Resource paths of the templates nested in this one (directly), in document order.
  std::vector<std::string> NestedPaths() const;

  // A new instance under parent (a root when null). worldPositionStays: the template's root
  // transform is taken as a world transform; otherwise as local to the parent.
  Node* Instantiate(Node* parent = nullptr, bool worldPositionStays = false) const;

  // Logs a problem of this template once, however many instances run into it.
  void ReportOnce(const std::string& line) const;

 private:
  friend class TemplateParser;
  friend class TemplateInstantiator;
  std::string source_;
  TemplateNode root_;
  mutable std::set<std::string> reported_;
};

}  // namespace engine
