#pragma once
// A template: a node tree kept as data, parsed from a JSON document (the format is described in
// content/prefab/README.md), from which any number of instances are made in the scene.
//
// An instance is built whole before anything in it wakes: every node, then every component (each
// handed its settings, node references resolved within the instance), then the root is switched
// on, so creation handlers see a complete tree.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/template/TemplatePart.h"
#include "engine/template/TemplateSettings.h"

namespace engine {

class Node;

// A node's UI rectangle. It belongs to the node rather than to one part: a nested template's
// reference node may override it field by field.
struct RectSpec {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec3 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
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
  TemplateParts parts;  // in the order of TemplateSections, which is the order they attach in
  std::vector<ComponentSpec> components;
  std::vector<TemplateNode> children;

  // A nested template: its tree goes here; what this node sets explicitly overrides its root.
  std::string nested;
  std::set<std::string> overridden;  // keys given next to "template"
  std::map<std::string, TemplateSettings> settingOverrides;  // component type → settings

  // The first part of kind T (MeshPart, ImagePart, …), null when the node has none.
  template <typename T>
  const T* Part() const {
    for (const auto& p : parts)
      if (const auto* t = dynamic_cast<const T*>(p.get())) return t;
    return nullptr;
  }
  bool IsUi() const;
};

class Template {
 public:
  // Parses a document; `source` names it in log lines (its resource path or file name). Gives
  // null, after one log line naming the file and the element, when it is not a valid template;
  // never throws, whatever the text (the limits on size and nesting are in
  // content/prefab/README.md).
  static std::shared_ptr<Template> Parse(std::string_view json, std::string source);

  const std::string& Source() const { return source_; }
  const TemplateNode& Root() const { return *root_; }
  // The same template for another run: the tree is shared (nothing ever changes it), the record
  // of problems already reported starts empty.
  std::shared_ptr<Template> Share() const;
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
  std::shared_ptr<const TemplateNode> root_ = std::make_shared<const TemplateNode>();
  mutable std::set<std::string> reported_;
};

}  // namespace engine
