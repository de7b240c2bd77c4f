#include "engine/template/TemplateAttach.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/template/Template.h"

namespace engine {

Node* TemplateAttach::Find(const std::string& name) const {
  if (name.find('/') != std::string::npos) {
    for (Node* root : scopes_) {
      if (Node* n = root->Find(name)) return n;
      const std::string prefix = root->Name() + "/";
      if (name.starts_with(prefix))
        if (Node* n = root->Find(std::string_view(name).substr(prefix.size()))) return n;
    }
    return nullptr;
  }
  if (node_->Name() == name) return node_;
  if (Node* n = node_->FindDeep(name)) return n;
  for (Node* root : scopes_) {
    if (root->Name() == name) return root;
    if (Node* n = root->FindDeep(name)) return n;
  }
  return nullptr;
}

Node* TemplateAttach::Require(const std::string& name, std::string_view what) const {
  Node* found = Find(name);
  if (!found) Report(fmt::format("{} names node \"{}\", which is not in the template", what, name));
  return found;
}

void TemplateAttach::Report(std::string_view problem) const {
  owner_.ReportOnce(fmt::format("template {}: node \"{}\": {}", owner_.Source(), element_, problem));
}

}  // namespace engine
