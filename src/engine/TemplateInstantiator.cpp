/*
 * Builds a live node tree from a parsed template in two passes. Build creates the nodes depth
 * first, going into nested templates, and records each one in built_ with its spec, owner, lookup
 * scopes and override. Attach then takes those records in order and adds the components, so a
 * reference can name a node that comes later in the document. What needs another node's components
 * waits in links_ until the last Attach is done. Run drives these steps with the root switched off
 * and restores the root's active flag at the end.
 */
#include "engine/TemplateInstantiator.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Nested templates deeper than this are taken for a loop the path check missed.
constexpr std::size_t kMaxNesting = 32;

bool Has(const std::set<std::string>& keys, const char* key) { return keys.count(key) > 0; }

// True for a node that needs a RectTransform even if its document gives no rect.
bool IsUiNode(const TemplateNode& s) {
  return s.rect || s.canvas || s.image || s.text || s.selectable || s.pageView || s.mask;
}

}  // namespace

Node* TemplateInstantiator::Run(const Template& t, Node* parent, bool worldPositionStays) {
  built_.clear();
  // The stack holds the chain of templates being built, outermost first. With A nesting B and B
  // nesting A, it reads {A, B} when A turns up again, and that inner A is left out.
  stack_ = {t.Source()};
  Node* root = Build(t.Root(), t, parent, {}, {});
  // Null comes back when the root itself stands for a nested template that was left out. A child
  // left out is only missing from the tree.
  if (!root) return nullptr;
  // Read from the node rather than from the spec, because an override may have decided it.
  const bool rootActive = root->ActiveSelf();
  // Nothing wakes before the whole instance stands.
  root->SetActive(false);
  if (worldPositionStays) {
    const TemplateNode& spec = t.Root();
    root->SetPosition(spec.position);
    root->SetRotation(EulerToQuat(spec.rotation));
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Turns the wanted world scale into a local one, axis by axis: 3 under a parent scale of 2
    // gives 1.5, and under -2 gives -1.5, which multiplies back to 3. The lower bound avoids a
    // division by zero; on an axis where the parent's scale is 0, sign gives 0 and so the local
    // scale is 0 too.
    root->SetLocalScale(spec.scale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale));
  }
  // built_ holds parents before their children, and Attach relies on that: a child gets a
  // RectTransform when its parent already has one.
  for (const Built& b : built_) Attach(b);
  for (const auto& link : links_) link();
  built_.clear();
  links_.clear();
  root->SetActive(rootActive);
  return root;
}

// Creates the node for spec and its subtree under parent, without components. A spec that names a
// nested template makes no node of its own: the nested root takes its place, and the spec is
// passed along as that root's override.
Node* TemplateInstantiator::Build(const TemplateNode& spec, const Template& owner, Node* parent,
                                  const std::vector<Node*>& outerScopes, const Override& override) {
  if (!spec.nested.empty()) {
    // Only the chain above this node is searched, so a template may be nested twice side by side,
    // but not inside itself. The chain counts the outermost template, so at most 31 nested levels
    // fit under it.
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
    // The override carries the outer owner and scopes as well as the spec, so that children and
    // components written next to "template" are still looked up and logged as part of the outer
    // document.
    Node* node = Build(nested->Root(), *nested, parent, outerScopes, Override{&spec, &owner, outerScopes});
    stack_.pop_back();
    return node;
  }

  const TemplateNode* o = override.spec;
  // An outer value counts only if its key was written in the document. A nested root on layer 5
  // stays on 5 when the outer node gives no layer, although the outer spec's field then reads its
  // default of 0.
  auto overrides = [&](const char* key) { return o && Has(o->overridden, key); };
  Node* node = Node::Create(overrides("name") ? o->name : spec.name, parent);
  node->SetActive(overrides("active") ? o->active : spec.active);
  node->SetLayer(overrides("layer") ? o->layer : spec.layer);
  node->SetTag(overrides("tag") ? o->tag : spec.tag);
  node->SetLocalPosition(overrides("position") ? o->position : spec.position);
  node->SetLocalEulerAngles(overrides("rotation") ? o->rotation : spec.rotation);
  node->SetLocalScale(overrides("scale") ? o->scale : spec.scale);

  // The root of a template instance is where its own names are looked up first.
  std::vector<Node*> scopes = outerScopes;
  // The root is recognised by address, as owner hands out the very object the walk started from.
  // Putting it in front makes the innermost template win: a name found there hides the same name
  // in an outer one.
  if (&spec == &owner.Root()) scopes.insert(scopes.begin(), node);

  // Must come before the recursion below, which appends the children's records after this one.
  built_.push_back(Built{&spec, &owner, node, scopes, override});
  // Children get an empty override, since an outer node's keys reach only the nested root.
  for (const auto& child : spec.children) Build(child, owner, node, scopes, {});
  // Children added by the outer document follow the nested root's own, and use the outer owner and
  // scopes.
  if (o)
    for (const auto& child : o->children) Build(child, *override.owner, node, override.scopes, {});
  return node;
}

// Finds the node a template means by name, or null. A name with a slash is a path tried from each
// scope root, innermost first; a plain name is searched for near self first, then scope by scope.
Node* TemplateInstantiator::FindRef(const std::string& name, Node* self, const std::vector<Node*>& scopes) const {
  if (name.find('/') != std::string::npos) {
    for (Node* root : scopes) {
      if (Node* n = root->Find(name)) return n;
      // A path may also begin with the scope root's own name: under a root called "Panel",
      // "Panel/Button" is first tried as it stands, then as "Button".
      const std::string prefix = root->Name() + "/";
      if (name.starts_with(prefix))
        if (Node* n = root->Find(std::string_view(name).substr(prefix.size()))) return n;
    }
    return nullptr;
  }
  // The nearest match wins, so an "Icon" below this node is taken before an "Icon" elsewhere in
  // the template.
  if (self->Name() == name) return self;
  if (Node* n = self->FindDeep(name)) return n;
  for (Node* root : scopes) {
    if (root->Name() == name) return root;
    if (Node* n = root->FindDeep(name)) return n;
  }
  return nullptr;
}

// Adds the components of one recorded node, the RectTransform first and the registered component
// types last. References can be looked up here because Build has already made all the nodes of the
// instance.
void TemplateInstantiator::Attach(const Built& b) {
  const TemplateNode& s = *b.spec;
  Node* node = b.node;
  const TemplateNode* o = b.override.spec;

  // A plain node under a UI parent gets a RectTransform too, even with no UI keys of its own.
  const bool parentIsUi = node->Parent() && node->Parent()->GetComponent<RectTransform>();
  if (IsUiNode(s) || parentIsUi || (o && o->rect)) {
    RectTransform* rt = EnsureRectTransform(node);
    RectSpec r = s.rect.value_or(RectSpec{});
    // Merges field by field: if the nested root has size 200 by 50 and the outer node writes only
    // the pivot, the size stays 200 by 50 and the pivot changes.
    if (o && o->rect) {
      const RectSpec& over = *o->rect;
      if (Has(o->overridden, "rect.anchorMin")) r.anchorMin = over.anchorMin;
      if (Has(o->overridden, "rect.anchorMax")) r.anchorMax = over.anchorMax;
      if (Has(o->overridden, "rect.pivot")) r.pivot = over.pivot;
      if (Has(o->overridden, "rect.size")) r.sizeDelta = over.sizeDelta;
      if (Has(o->overridden, "rect.anchoredPosition")) r.anchoredPosition = over.anchoredPosition;
    }
    // With no rect on either side, the RectTransform keeps what EnsureRectTransform gave it; the
    // RectSpec defaults are not written over it.
    if (s.rect || (o && o->rect)) {
      rt->SetAnchors(r.anchorMin, r.anchorMax);
      rt->SetPivot(r.pivot);
      rt->SetSizeDelta(r.sizeDelta);
      rt->SetAnchoredPosition3D(r.anchoredPosition);
    }
  }
  if (s.canvas) {
    const CanvasSpec c = *s.canvas;
    node->AddComponentConfigured<Canvas>([c](Canvas& canvas) {
      canvas.referenceResolution = c.referenceResolution;
      canvas.matchMode = c.matchMode;
      canvas.matchWidthOrHeight = c.match;
      canvas.sortingOrder = c.sortingOrder;
    });
  }
  if (s.image) {
    const ImageSpec& i = *s.image;
    node->AddComponentConfigured<Image>([&i](Image& image) {
      image.color = i.color;
      image.sprite = i.sprite;
      image.type = i.type;
      image.fillMethod = i.fillMethod;
      image.fillAmount = i.fillAmount;
      image.fillOrigin = i.fillOrigin;
      image.fillClockwise = i.clockwise;
      image.preserveAspect = i.preserveAspect;
      image.raycastTarget = i.raycast;
    });
  }
  if (s.text) {
    const TextSpec& t = *s.text;
    node->AddComponentConfigured<Text>([&t](Text& text) {
      text.text = t.text;
      text.color = t.color;
      text.fontSize = t.fontSize;
      text.alignment = t.alignment;
      text.fontStyle = t.fontStyle;
      text.font = t.font;
      text.richText = t.richText;
      text.wrap = t.wrap;
      text.lineSpacing = t.lineSpacing;
      text.raycastTarget = t.raycast;
    });
  }
  if (s.selectable) {
    const SelectableSpec& sel = *s.selectable;
    if (sel.kind == SelectableSpec::Kind::Button) {
      node->AddComponentConfigured<Button>([&sel](Button& button) { button.SetInteractable(sel.interactable); });
    } else {
      Node* check = nullptr;
      // An empty name is neither looked up nor logged. A name that is not found is logged, and the
      // toggle is still added, without a link to a checkmark.
      if (!sel.checkmark.empty()) {
        check = FindRef(sel.checkmark, node, b.scopes);
        if (!check)
          b.owner->ReportOnce(fmt::format("template {}: node \"{}\": toggle checkmark names node \"{}\", which is not in the template",
                                          b.owner->Source(), s.element, sel.checkmark));
      }
      auto* toggle = node->AddComponentConfigured<Toggle>([&sel](Toggle& t) {
        t.SetInteractable(sel.interactable);
        t.SetIsOn(sel.isOn, false);
      });
      // The checkmark's graphic may sit on a node further down, not attached yet.
      if (check) links_.push_back([toggle, check] { toggle->checkmark = check->GetComponent<Graphic>(); });
    }
  }
  if (s.pageView) {
    const PageViewSpec& pv = *s.pageView;
    Node* content = nullptr;
    if (!pv.content.empty()) {
      content = FindRef(pv.content, node, b.scopes);
      if (!content)
        b.owner->ReportOnce(fmt::format("template {}: node \"{}\": page view content names node \"{}\", which is not in the template",
                                        b.owner->Source(), s.element, pv.content));
    }
    node->AddComponentConfigured<PageView>([&pv, content](PageView& view) {
      view.scrollDuration = pv.scrollDuration;
      // Needs only the node, which already exists, so it can be set at once, unlike the toggle's
      // checkmark.
      if (content) view.content = content;
    });
  }
  if (s.mask && !node->GetComponent<RectMask>()) node->AddComponent<RectMask>();
  if (s.mesh) {
    const MeshSpec& m = *s.mesh;
    node->AddComponentConfigured<MeshRenderer>([&m](MeshRenderer& r) {
      r.mesh = m.primitive;
      r.material = m.material;
    });
  }
  // Each entry becomes a collider component of its own, so one node can carry several.
  for (const ColliderSpec& c : s.colliders) {
    switch (c.shape) {
      case ColliderShape::Box:
        node->AddComponentConfigured<BoxCollider>([&c](BoxCollider& box) {
          box.center = c.center;
          box.size = c.size;
          box.isTrigger = c.trigger;
        });
        break;
      case ColliderShape::Sphere:
        node->AddComponentConfigured<SphereCollider>([&c](SphereCollider& sphere) {
          sphere.center = c.center;
          sphere.radius = c.radius;
          sphere.isTrigger = c.trigger;
        });
        break;
      case ColliderShape::Plane:
        node->AddComponentConfigured<PlaneCollider>([&c](PlaneCollider& plane) {
          plane.center = c.center;
          // A plane has no height, so a size of (4, 1, 6) becomes (4, 6).
          plane.size = {c.size.x, c.size.z};
          plane.isTrigger = c.trigger;
        });
        break;
    }
  }
  if (s.camera) {
    const CameraSpec& c = *s.camera;
    node->AddComponentConfigured<Camera>([&c](Camera& cam) {
      cam.fieldOfView = c.fieldOfView;
      cam.nearClipPlane = c.nearClip;
      cam.farClipPlane = c.farClip;
      cam.clearFlags = c.clear;
      cam.backgroundColor = c.background;
      // Sky colours the template leaves out keep the Camera's own values, as does the Light's
      // ambient colour further down.
      if (c.skyTop) cam.skyTop = *c.skyTop;
      if (c.skyHorizon) cam.skyHorizon = *c.skyHorizon;
      if (c.skyBottom) cam.skyBottom = *c.skyBottom;
      cam.depth = c.depth;
      cam.cullingMask = c.cullingMask;
    });
  }
  if (s.light) {
    const LightSpec& l = *s.light;
    node->AddComponentConfigured<Light>([&l](Light& light) {
      light.color = l.color;
      light.intensity = l.intensity;
      if (l.ambient) light.ambient = *l.ambient;
    });
  }
  if (s.audio) {
    const AudioSpec& a = *s.audio;
    // Without a clip name the source is still added, with a null clip.
    auto clip = a.clip.empty() ? nullptr : Resources::LoadClip(a.clip);
    node->AddComponentConfigured<AudioSource>([&a, clip](AudioSource& src) {
      src.clip = clip;
      src.loop = a.loop;
      src.SetVolume(a.volume);
    });
  }
  if (s.animator) {
    auto controller = s.animator;
    node->AddComponentConfigured<Animator>([controller](Animator& animator) { animator.controller = controller; });
  }
  if (s.skinnedMesh) {
    const SkinnedMeshSpec& sm = *s.skinnedMesh;
    std::vector<Handle<Node>> bones;
    for (const std::string& name : sm.bones) {
      Node* bone = FindRef(name, node, b.scopes);
      if (!bone)
        b.owner->ReportOnce(fmt::format("template {}: node \"{}\": skinned mesh bone \"{}\" is not in the template",
                                        b.owner->Source(), s.element, name));
      // A missing bone keeps its place as an empty handle, because pieces refer to bones by index.
      // With bones Hip, Spine and Head and no Spine node, Head must still be number 2.
      bones.emplace_back(bone);
    }
    Node* root = nullptr;
    if (!sm.rootBone.empty()) {
      root = FindRef(sm.rootBone, node, b.scopes);
      if (!root)
        b.owner->ReportOnce(fmt::format("template {}: node \"{}\": skinned mesh root bone \"{}\" is not in the template",
                                        b.owner->Source(), s.element, sm.rootBone));
    }
    node->AddComponentConfigured<SkinnedMeshRenderer>([&sm, &bones, root](SkinnedMeshRenderer& r) {
      r.bones = bones;
      r.rootBone = root;
      r.materials = sm.materials;
      for (const SkinnedPieceSpec& p : sm.pieces) {
        SkinnedPiece piece = p.piece;
        const auto at = std::find(sm.bones.begin(), sm.bones.end(), p.bone);
        // Replaces the piece's bone name with its position in the list: with bones Hip and Spine,
        // "Spine" gives 1. An empty or unlisted name gives -1, the root bone.
        piece.bone = p.bone.empty() || at == sm.bones.end() ? -1 : static_cast<int>(at - sm.bones.begin());
        r.pieces.push_back(piece);
      }
    });
  }
  if (s.skeleton) {
    // Instances share this one read-only object; what is playing is kept in the component's own
    // tracks.
    auto data = s.skeleton;
    node->AddComponentConfigured<SkeletonAnimation>([data](SkeletonAnimation& a) { a.skeletonData = data; });
  }
  // The node's own components come first, with the outer node's setting overrides applied, then
  // those the outer node adds, under the outer owner and scopes. Names inside an override are
  // looked up in the scopes given here, so the nested template is searched before the outer one.
  AttachComponents(b, s.components, *b.owner, b.scopes, o ? &o->settingOverrides : nullptr);
  if (o) AttachComponents(b, o->components, *b.override.owner, b.override.scopes, nullptr);
}

// Adds registered component types by name, in document order, with node references in their
// settings already resolved. An unknown type is logged and skipped, and the rest are still added.
void TemplateInstantiator::AttachComponents(const Built& b, const std::vector<ComponentSpec>& specs, const Template& owner,
                                            const std::vector<Node*>& scopes,
                                            const std::map<std::string, TemplateSettings>* overrides) {
  for (const ComponentSpec& spec : specs) {
    const std::string where = fmt::format("template {}: node \"{}\", component \"{}\"", owner.Source(), b.spec->element, spec.type);
    if (!ComponentRegistry::Has(spec.type)) {
      owner.ReportOnce(fmt::format("template {}: node \"{}\": unknown component \"{}\" left out (no such type is registered)",
                                   owner.Source(), b.spec->element, spec.type));
      continue;
    }
    // A copy, because overrides and resolved nodes belong to this instance alone; the template's
    // settings must keep the bare names for the next one.
    TemplateSettings settings = spec.settings;
    settings.SetSource(where);
    // Applied before the references are resolved, so node names given in an override are resolved
    // too. The match is by type, so two components of the same type on the node both receive it.
    if (overrides)
      if (auto it = overrides->find(spec.type); it != overrides->end())
        for (const auto& [key, value] : it->second.Values()) settings.Set(key, value);
    for (const auto& [key, value] : settings.Values()) {
      std::vector<Handle<Node>> nodes;
      bool anyRef = false;
      for (const TemplateScalar& item : value.items) {
        const auto* ref = std::get_if<TemplateNodeRef>(&item);
        if (!ref) continue;
        anyRef = true;
        Node* found = FindRef(ref->name, b.node, scopes);
        if (!found)
          owner.ReportOnce(fmt::format("{}: setting \"{}\" names node \"{}\", which is not in the template", where, key,
                                       ref->name));
        // A name not found still takes its place as an empty handle, so the order holds:
        // references to A, a missing node and B give A, empty, B. Items that are not references
        // add nothing.
        nodes.push_back(Handle<Node>(found));
      }
      if (anyRef) settings.Resolve(key, std::move(nodes));
    }
    ComponentRegistry::Add(*b.node, spec.type, settings);
  }
}

}  // namespace engine
