/*
 * Reads the mesh, skinned mesh, camera and light sections and puts them on nodes. Each Read
 * function checks its JSON once and pushes a part that holds plain settings; the part's Attach
 * later copies those settings into a component through a configuring callback. Bad values
 * therefore stop the document while it is read, before its parts are attached. References to other
 * nodes stay names in the part and are looked up through TemplateAttach in Attach, since the nodes
 * belong to the instance being built.
 */
#include "engine/template/TemplateRender.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Node.h"
#include "engine/template/TemplateAttach.h"

namespace engine {
namespace {

// The shape keys of a mesh, shared with the pieces of a skinned mesh.
constexpr std::array<std::string_view, 8> kPrimitiveKeys = {"primitive", "size", "radius", "innerRadius",
                                                            "height",    "tube", "arc",    "segments"};
// A piece is one flat object that mixes these keys with the shape keys, so ReadPiece accepts a key
// found in either list.
constexpr std::array<std::string_view, 5> kPieceKeys = {"bone", "material", "position", "rotation", "scale"};

template <std::size_t N>
bool Lists(const std::array<std::string_view, N>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Reads the shape keys from the same object as the caller's own keys and leaves unknown keys to
// the caller, which knows what else may stand there. A missing kind reads as an empty name and
// fails with the same complaint as a wrong one.
Primitive ReadPrimitive(const TemplateReader& r) {
  const std::string kind = r.String("primitive", "");
  const auto k = PrimitiveKindFromName(kind);
  if (!k)
    r.Fail(fmt::format("\"{}\" \"{}\" is not one of box, sphere, cylinder, cone, disc, ring, plane, torusArc",
                       r.Where("primitive"), kind));
  Primitive p;
  p.kind = *k;
  // A single number stands for all three extents: 2 gives (2, 2, 2).
  p.size = r.Vec<3>("size", p.size, true);
  p.radius = r.Number("radius", p.radius);
  p.innerRadius = r.Number("innerRadius", p.innerRadius);
  p.height = r.Number("height", p.height);
  p.tube = r.Number("tube", p.tube);
  p.arcDegrees = r.Number("arc", p.arcDegrees);
  p.segments = r.Int("segments", p.segments);
  if (p.segments < 3 || p.segments > 512) r.Fail(fmt::format("\"{}\" must be 3 … 512", r.Where("segments")));
  // The checks run on the final values, defaults included, and for every kind, so a negative tube
  // is refused even on a box.
  if (p.radius < 0.0f || p.innerRadius < 0.0f || p.height < 0.0f || p.tube < 0.0f)
    r.Fail("mesh dimensions must not be negative");
  // Equal radii are refused too, as the ring would have no width. A ring that sets only
  // innerRadius is compared with the default radius.
  if (p.kind == PrimitiveKind::Ring && p.innerRadius >= p.radius)
    r.Fail(fmt::format("\"{}\" of a ring must be below its \"radius\"", r.Where("innerRadius")));
  return p;
}

Material ReadMaterial(const TemplateReader& r) {
  r.ExpectObject();
  r.WarnUnknown({"color", "texture", "shader", "transparent"});
  Material m;
  m.color = r.ColorValue("color", m.color);
  m.texture = r.String("texture", "");
  m.shader = r.String("shader", Material::kLit);
  m.transparent = r.Bool("transparent", false);
  return m;
}

// Needs the bones and materials of s to be filled already, because the piece is checked against
// both.
SkinnedPieceSpec ReadPiece(const TemplateReader& r, const SkinnedMeshSpec& s) {
  r.ExpectObject();
  for (auto it = r.Json().begin(); it != r.Json().end(); ++it)
    if (!Lists(kPieceKeys, it.key()) && !Lists(kPrimitiveKeys, it.key())) r.WarnUnknownKey(it.key());
  SkinnedPieceSpec piece;
  piece.bone = r.String("bone", "");
  // An empty bone name means the piece is bound to no bone and is accepted; Attach turns it into
  // index -1.
  if (!piece.bone.empty() && std::find(s.bones.begin(), s.bones.end(), piece.bone) == s.bones.end())
    r.Fail(fmt::format("a skinned mesh piece is bound to \"{}\", which is not in \"skinnedMesh.bones\"", piece.bone));
  piece.piece.material = r.Int("material", 0);
  // With three materials the valid indices are 0 to 2. Without a material list there is nothing to
  // check against, and only negative indices are refused.
  if (piece.piece.material < 0 || (!s.materials.empty() && piece.piece.material >= static_cast<int>(s.materials.size())))
    r.Fail("\"skinnedMesh.pieces.material\" must index \"skinnedMesh.materials\"");
  piece.piece.position = r.Vec<3>("position", glm::vec3(0.0f));
  piece.piece.rotation = r.Vec<3>("rotation", glm::vec3(0.0f));
  piece.piece.scale = r.Vec<3>("scale", glm::vec3(1.0f), true);
  piece.piece.primitive = ReadPrimitive(r);
  return piece;
}

}  // namespace

// Unlike the camera and the light, a mesh has no form that is just true, since it must at least
// name its primitive. The unknown-key test is a loop of its own because the shape keys live in an
// array, which WarnUnknown does not take.
void ReadMesh(const TemplateReader& r, TemplateParts& out) {
  r.ExpectObject();
  for (auto it = r.Json().begin(); it != r.Json().end(); ++it)
    if (it.key() != "material" && !Lists(kPrimitiveKeys, it.key())) r.WarnUnknownKey(it.key());
  auto s = std::make_shared<MeshPart>();
  s->primitive = ReadPrimitive(r);
  if (r.Has("material")) s->material = ReadMaterial(r.At("material"));
  out.push_back(std::move(s));
}

void MeshPart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<MeshRenderer>([this](MeshRenderer& r) {
    r.mesh = primitive;
    r.material = material;
  });
}

void ReadSkinnedMesh(const TemplateReader& r, TemplateParts& out) {
  r.ExpectObject();
  r.WarnUnknown({"bones", "rootBone", "materials", "pieces"});
  auto part = std::make_shared<SkinnedMeshPart>();
  // The spec is filled in place. The part is pushed only at the end, after the last check has
  // passed.
  SkinnedMeshSpec& s = part->spec;
  if (r.Has("bones")) {
    const auto& b = r.Json().at("bones");
    if (!b.is_array() || !std::all_of(b.begin(), b.end(), [](const auto& e) { return e.is_string(); }))
      r.Fail("\"skinnedMesh.bones\" must be a list of node names");
    for (const auto& name : b) s.bones.push_back(name.get<std::string>());
  }
  s.rootBone = r.String("rootBone", "");
  if (r.Has("materials")) {
    if (!r.Json().at("materials").is_array()) r.Fail("\"skinnedMesh.materials\" must be a list of materials");
    // Materials and bones must both be read before the pieces, whatever their order in the JSON,
    // or ReadPiece would check its indices and names against empty lists.
    for (const auto& m : r.Json().at("materials")) s.materials.push_back(ReadMaterial(r.In(m, "skinnedMesh.materials")));
  }
  if (r.Has("pieces")) {
    if (!r.Json().at("pieces").is_array()) r.Fail("\"skinnedMesh.pieces\" must be a list");
    for (const auto& p : r.Json().at("pieces")) s.pieces.push_back(ReadPiece(r.In(p, "skinnedMesh.pieces"), s));
  }
  out.push_back(std::move(part));
}

// Looks up the bone nodes by name in the order of spec.bones. That order must be kept, because
// pieces refer to bones by their position in the list.
void SkinnedMeshPart::Attach(const TemplateAttach& at) const {
  std::vector<Handle<Node>> bones;
  for (const std::string& name : spec.bones) bones.emplace_back(at.Require(name, "skinned mesh bone"));
  Node* root = spec.rootBone.empty() ? nullptr : at.Require(spec.rootBone, "skinned mesh root bone");
  // The local bones list is captured by reference, so the callback has to run before Attach
  // returns.
  at.GetNode()->AddComponentConfigured<SkinnedMeshRenderer>([this, &bones, root](SkinnedMeshRenderer& r) {
    r.bones = bones;
    r.rootBone = root;
    r.materials = spec.materials;
    for (const SkinnedPieceSpec& p : spec.pieces) {
      SkinnedPiece piece = p.piece;
      const auto found = std::find(spec.bones.begin(), spec.bones.end(), p.bone);
      // The index is the position of the first match: with bones Hip, Knee, Foot, a piece on Knee
      // gets 1. Pieces without a bone get -1.
      piece.bone = p.bone.empty() || found == spec.bones.end() ? -1 : static_cast<int>(found - spec.bones.begin());
      r.pieces.push_back(piece);
    }
  });
}

void ReadCamera(const TemplateReader& r, TemplateParts& out) {
  auto s = std::make_shared<CameraPart>();
  // The list and s share one object, so values set after the push still reach the stored part.
  // Pushing first lets a plain true return early with a camera of defaults.
  out.push_back(s);
  if (!r.ExpectObject(true)) return;
  r.WarnUnknown({"fieldOfView", "near", "far", "clear", "background", "skyTop", "skyHorizon", "skyBottom", "depth",
                 "cullingMask"});
  s->fieldOfView = r.Number("fieldOfView", s->fieldOfView);
  if (s->fieldOfView <= 0.0f || s->fieldOfView >= 180.0f) r.Fail("\"camera.fieldOfView\" must be between 0 and 180");
  s->nearClip = r.Number("near", s->nearClip);
  s->farClip = r.Number("far", s->farClip);
  // Checked after both are read, so giving only one still compares it with the other's default: a
  // near of 2000 fails against the default far of 1000.
  if (s->nearClip <= 0.0f || s->farClip <= s->nearClip) r.Fail("\"camera.near\" must be positive and below \"far\"");
  s->clear = r.Enum<CameraClear>("clear", s->clear,
                                 {{"sky", CameraClear::SkyGradient},
                                  {"color", CameraClear::SolidColor},
                                  {"depth", CameraClear::DepthOnly},
                                  {"nothing", CameraClear::Nothing}});
  s->background = r.ColorValue("background", s->background);
  // Stored only when present, so Attach can tell a sky colour that was given from one to leave as
  // the component has it.
  if (r.Has("skyTop")) s->skyTop = r.ColorValue("skyTop", {});
  if (r.Has("skyHorizon")) s->skyHorizon = r.ColorValue("skyHorizon", {});
  if (r.Has("skyBottom")) s->skyBottom = r.ColorValue("skyBottom", {});
  s->depth = r.Number("depth", 0.0f);
  if (r.Has("cullingMask")) {
    const auto& m = r.Json().at("cullingMask");
    // IntOf gives no value for strings, fractions or huge numbers, so such entries fail here and
    // the loop below can dereference its result unchecked. The limit of 32 keeps the shift inside
    // the 32-bit mask.
    const auto isLayer = [](const auto& e) {
      const auto layer = TemplateReader::IntOf(e);
      return layer && *layer >= 0 && *layer < 32;
    };
    if (!m.is_array() || !std::all_of(m.begin(), m.end(), isLayer))
      r.Fail("\"camera.cullingMask\" must be a list of layers 0 … 31");
    // Clears the all-layers default before adding bits: [0, 3] gives 1 | 8 = 9. An empty list
    // leaves 0, and a repeated layer changes nothing.
    s->cullingMask = 0;
    for (const auto& layer : m) s->cullingMask |= 1u << *TemplateReader::IntOf(layer);
  }
}

void CameraPart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<Camera>([this](Camera& cam) {
    cam.fieldOfView = fieldOfView;
    cam.nearClipPlane = nearClip;
    cam.farClipPlane = farClip;
    cam.clearFlags = clear;
    cam.backgroundColor = background;
    if (skyTop) cam.skyTop = *skyTop;
    if (skyHorizon) cam.skyHorizon = *skyHorizon;
    if (skyBottom) cam.skyBottom = *skyBottom;
    cam.depth = depth;
    cam.cullingMask = cullingMask;
  });
}

void ReadLight(const TemplateReader& r, TemplateParts& out) {
  auto s = std::make_shared<LightPart>();
  out.push_back(s);
  if (!r.ExpectObject(true)) return;
  r.WarnUnknown({"type", "color", "intensity", "ambient"});
  // The type carries no choice and is not stored; it is only checked when given.
  if (r.Has("type") && r.String("type", "") != "directional") r.Fail("\"light.type\" must be \"directional\"");
  s->color = r.ColorValue("color", s->color);
  s->intensity = r.Number("intensity", s->intensity);
  if (r.Has("ambient")) s->ambient = r.ColorValue("ambient", {});
}

void LightPart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<Light>([this](Light& light) {
    light.color = color;
    light.intensity = intensity;
    // Without an ambient colour in the template the component keeps its own value.
    if (ambient) light.ambient = *ambient;
  });
}

}  // namespace engine
