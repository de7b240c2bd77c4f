#pragma once
// The scalar settings a template hands to a component it attaches: numbers, strings, bools and
// references to nodes by name (each alone or as a list). Node references are resolved when the
// instance is made, before the component's creation handler runs, so a component reads its
// fields once in Configure and never searches the tree itself.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

// A reference to a node of the instance, by name ("Lock") or by path from the instance root
// ("Panel/Lock").
struct TemplateNodeRef {
  std::string name;
  bool operator==(const TemplateNodeRef&) const = default;
};

using TemplateScalar = std::variant<double, bool, std::string, TemplateNodeRef>;

struct TemplateValue {
  std::vector<TemplateScalar> items;
  bool isList = false;

  static TemplateValue Of(TemplateScalar v) { return {{std::move(v)}, false}; }
  static TemplateValue List(std::vector<TemplateScalar> v) { return {std::move(v), true}; }
};

class TemplateSettings {
 public:
  TemplateSettings() = default;
  explicit TemplateSettings(std::string source) : source_(std::move(source)) {}

  // Where the settings come from, for log lines: file, node and component.
  const std::string& Source() const { return source_; }
  void SetSource(std::string source) { source_ = std::move(source); }

  void Set(const std::string& key, TemplateValue value) { values_[key] = std::move(value); }
  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  std::vector<std::string> Keys() const;
  const std::map<std::string, TemplateValue, std::less<>>& Values() const { return values_; }

  // A missing key gives the fallback quietly; a value of the wrong kind gives it with a log line.
  double Number(std::string_view key, double fallback = 0.0) const;
  float Float(std::string_view key, float fallback = 0.0f) const;
  int Int(std::string_view key, int fallback = 0) const;
  bool Bool(std::string_view key, bool fallback = false) const;
  std::string String(std::string_view key, std::string fallback = {}) const;
  std::vector<double> Numbers(std::string_view key) const;
  std::vector<std::string> Strings(std::string_view key) const;
  // A list of two or three numbers.
  glm::vec2 Vec2(std::string_view key, glm::vec2 fallback = glm::vec2(0.0f)) const;
  glm::vec3 Vec3(std::string_view key, glm::vec3 fallback = glm::vec3(0.0f)) const;

  // Resolved node references; null (or a null entry in a list) where the node is missing.
  Node* NodeRef(std::string_view key) const;
  std::vector<Node*> NodeRefs(std::string_view key) const;
  template <typename T>
  T* Get(std::string_view key) const {
    Node* n = NodeRef(key);
    return n ? n->GetComponent<T>() : nullptr;
  }
  // One entry per referenced node, in order, null where the node or its component is missing.
  template <typename T>
  std::vector<T*> GetAll(std::string_view key) const {
    std::vector<T*> out;
    for (Node* n : NodeRefs(key)) out.push_back(n ? n->GetComponent<T>() : nullptr);
    return out;
  }

  // Set by the instantiation: the nodes behind each reference.
  void Resolve(const std::string& key, std::vector<Handle<Node>> nodes) { resolved_[key] = std::move(nodes); }

 private:
  const TemplateScalar* Scalar(std::string_view key, const char* wanted) const;
  void WrongKind(std::string_view key, const char* wanted) const;

  std::string source_;
  std::map<std::string, TemplateValue, std::less<>> values_;
  std::map<std::string, std::vector<Handle<Node>>, std::less<>> resolved_;
};

}  // namespace engine
