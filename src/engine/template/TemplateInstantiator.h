#pragma once
// Template → scene nodes: the tree first (all nodes, nested templates expanded, the root held
// inactive), then each node's parts and components in document order, then the root switched on.

#include <functional>
#include <string>
#include <vector>

#include "engine/template/Template.h"

namespace engine {

class Node;

class TemplateInstantiator {
 public:
  Node* Run(const Template& t, Node* parent, bool worldPositionStays);

 private:
  // What a nested template's reference node changes on the nested root.
  struct Override {
    const TemplateNode* spec = nullptr;
    const Template* owner = nullptr;
    std::vector<Node*> scopes;
  };
  struct Built {
    const TemplateNode* spec;
    const Template* owner;
    Node* node;
    std::vector<Node*> scopes;  // instance roots to look names up in, innermost first
    Override override;
  };

  Node* Build(const TemplateNode& spec, const Template& owner, Node* parent, const std::vector<Node*>& outerScopes,
              const Override& override);
  Node* BuildNested(const TemplateNode& spec, const Template& owner, Node* parent, const std::vector<Node*>& outerScopes);
  void Attach(const Built& b);

  std::vector<Built> built_;
  // Links between components of the instance, made once every component exists.
  std::vector<std::function<void()>> links_;
  std::vector<std::string> stack_;  // nested template paths being expanded (cycle guard)
};

}  // namespace engine
