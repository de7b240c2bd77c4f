#include "engine/template/TemplateInstantiator.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/template/TemplateAttach.h"
#include "engine/template/TemplateComponents.h"
#include "engine/template/TemplateUi.h"

namespace engine {
namespace {

// Nested templates deeper than this are taken for a loop the path check missed.
constexpr std::size_t kMaxNesting = 32;

}  // namespace

Node* TemplateInstantiator::Run(const Template& t, Node* parent, bool worldPositionStays) {
  built_.clear();
  stack_ = {t.Source()};
  Node* root = Build(t.Root(), t, parent, {}, {});
  if (!root) return nullptr;
  const bool rootActive = root->ActiveSelf();
  // Nothing wakes before the whole instance stands.
  root->SetActive(false);
  if (worldPositionStays) {
    const TemplateNode& spec = t.Root();
    root->SetPosition(spec.position);
    root->SetRotation(EulerToQuat(spec.rotation));
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    root->SetLocalScale(spec.scale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale));
  }
  for (const Built& b : built_) Attach(b);
  for (const auto& link : links_) link();
  built_.clear();
  links_.clear();
  root->SetActive(rootActive);
  return root;
}

Node* TemplateInstantiator::BuildNested(const TemplateNode& spec, const Template& owner, Node* parent,
                                        const std::vector<Node*>& outerScopes) {
  if (std::find(stack_.begin(), stack_.end(), spec.nested) != stack_.end() || stack_.size() >= kMaxNesting) {
    owner.ReportOnce(fmt::format("template {}: node \"{}\": nested template \"{}\" contains itself; left out",
                                 owner.Source(), spec.element, spec.nested));
    return nullptr;
  }
  auto nested = Resources::LoadTemplate(spec.nested);
  if (!nested) {
    owner.ReportOnce(fmt::format("template {}: node \"{}\": nested template \"{}\" could not be loaded; left out",
                                 owner.Source(), spec.element, spec.nested));
    return nullptr;
  }
  stack_.push_back(spec.nested);
  Node* node = Build(nested->Root(), *nested, parent, outerScopes, Override{&spec, &owner, outerScopes});
  stack_.pop_back();
  return node;
}

Node* TemplateInstantiator::Build(const TemplateNode& spec, const Template& owner, Node* parent,
                                  const std::vector<Node*>& outerScopes, const Override& override) {
  if (!spec.nested.empty()) return BuildNested(spec, owner, parent, outerScopes);

  const TemplateNode* o = override.spec;
  auto overrides = [o](const char* key) { return o && o->overridden.count(key) > 0; };
  Node* node = Node::Create(overrides("name") ? o->name : spec.name, parent);
  node->SetActive(overrides("active") ? o->active : spec.active);
  node->SetLayer(overrides("layer") ? o->layer : spec.layer);
  node->SetTag(overrides("tag") ? o->tag : spec.tag);
  node->SetLocalPosition(overrides("position") ? o->position : spec.position);
  node->SetLocalEulerAngles(overrides("rotation") ? o->rotation : spec.rotation);
  node->SetLocalScale(overrides("scale") ? o->scale : spec.scale);

  // The root of a template instance is where its own names are looked up first.
  std::vector<Node*> scopes = outerScopes;
  if (&spec == &owner.Root()) scopes.insert(scopes.begin(), node);

  built_.push_back(Built{&spec, &owner, node, scopes, override});
  for (const auto& child : spec.children) Build(child, owner, node, scopes, {});
  if (o)
    for (const auto& child : o->children) Build(child, *override.owner, node, override.scopes, {});
  return node;
}

void TemplateInstantiator::Attach(const Built& b) {
  const TemplateNode* o = b.override.spec;
  const TemplateAttach at(b.node, *b.owner, b.spec->element, b.scopes, links_);
  AttachRect(at, *b.spec, o);
  for (const auto& part : b.spec->parts) part->Attach(at);
  AttachComponents(at, b.spec->components, o ? &o->settingOverrides : nullptr);
  if (o) {
    // The reference node's own components belong to the template that holds it.
    const TemplateAttach outer(b.node, *b.override.owner, o->element, b.override.scopes, links_);
    AttachComponents(outer, o->components, nullptr);
  }
}

}  // namespace engine
