#pragma once
// What a template part sees of the instance being made while it attaches to one node: the
// node, the names it may refer to, and the place to report what is wrong.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Template;

class TemplateAttach {
 public:
  // scopes: the instance roots names are looked up in, innermost first.
  TemplateAttach(Node* node, const Template& owner, const std::string& element, const std::vector<Node*>& scopes,
                 std::vector<std::function<void()>>& links)
      : node_(node), owner_(owner), element_(element), scopes_(scopes), links_(links) {}

  Node* GetNode() const { return node_; }
  const Template& Owner() const { return owner_; }
  const std::string& Element() const { return element_; }

  // The node a reference names: by name, on this node and below first, then each scope root and
  // below; or by path from a scope root ("Panel/Lock"). Null when there is none, after one report
  // that says who refers to it (what: "toggle checkmark", "component \"X\" setting \"box\"").
  Node* Require(const std::string& name, std::string_view what) const;
  // Logs a problem of this node, once per template.
  void Report(std::string_view problem) const;
  // Runs once every component of the instance exists (for links to components further down).
  void Later(std::function<void()> link) const { links_.push_back(std::move(link)); }

 private:
  Node* Find(const std::string& name) const;

  Node* node_;
  const Template& owner_;
  const std::string& element_;
  const std::vector<Node*>& scopes_;
  std::vector<std::function<void()>>& links_;
};

}  // namespace engine
