// The hand's look: the body of the equipped hero and the equipped bow, taken from their templates
// as skinned meshes and merged onto the hand's own skeleton by bone name.
#include <functional>
#include <string>

#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ShaderRegistry.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateRender.h"
#include "gameplay/GameConfig.h"
#include "scene/Breath.h"

namespace tallowfen {
namespace {

// Returns the position of name in names, appending it when absent. Earlier indices stay valid
// because entries are only added at the end: with two other names in the list, a new one gets
// index 2.
int IndexOf(std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

// Turns a template's mesh description into a record. The bone list is copied before the pieces are
// handled, so the mesh's own bone order keeps its indices and extra bones follow behind.
SkinMeshInfo Record(const engine::SkinnedMeshSpec& spec) {
  SkinMeshInfo info;
  info.bonesName = spec.bones;
  info.materials = spec.materials;  // copies: the hand may change them without touching the template
  for (const engine::SkinnedPieceSpec& p : spec.pieces) {
    engine::SkinnedPiece piece = p.piece;
    const std::string& bone = p.bone.empty() ? spec.rootBone : p.bone;
    // A piece without a bone of its own hangs on the root bone; with neither, -1 marks it as
    // having none.
    piece.bone = bone.empty() ? -1 : IndexOf(info.bonesName, bone);
    info.mesh.push_back(piece);
  }
  return info;
}

}  // namespace

void Breath::RegisterAvatarShader() {
  engine::ShaderRegistry& shaders = engine::ShaderRegistry::Current();
  // Registered only when absent, so Generate can call this for every hand.
  if (!shaders.Find(AvatarShader)) shaders.Register(AvatarShader, engine::Material::kLit);
}

std::string Breath::BodyPath(int hero) { return hero == 1 ? "prefab/hero/S_nan" : "prefab/hero/S_nv"; }

std::string Breath::BowPath(int bow) { return "prefab/bow/bow_" + std::to_string(bow); }

void Breath::_CreateAvtar() {
  int hero = 1;
  int bow = 1;
  if (Mode == 2) {
    const GameConfig& round = GameConfig::GetInstance();
    hero = round.PlayerData.EquipHero;
    bow = round.PlayerData.EquipBow;
  } else {
    const UserData& user = UserData::GetInstance();
    hero = user.GetEquipHero();
    bow = user.GetEquipBow();
  }
  AvtarInfo info;
  // The merge targets this node's skinned-mesh renderer, so one must exist before Generate runs.
  if (!GetNode()->GetComponent<engine::SkinnedMeshRenderer>()) GetNode()->AddComponent<engine::SkinnedMeshRenderer>();
  _GetSkinMeshInfo(Template(BodyPath(hero)), info);
  _GetSkinMeshInfo(Template(BowPath(bow)), info);
  Generate(GetNode(), info.skmr);
  GetNode()->SetName(GetNode()->Name() + "_");
  EquipBowArrow();
}

// Walks the template tree and records its skinned meshes under their node names; a resource that
// is null or not a template adds nothing. A nested template is walked before the node's own mesh
// and children, which fixes the order of the records.
void Breath::_GetSkinMeshInfo(const engine::ResourcePtr& res, AvtarInfo& info) {
  std::shared_ptr<const engine::Template> t = res ? res->AsTemplate() : nullptr;
  if (!t) return;
  // Nested templates are followed, so a body may be put together from parts.
  std::function<void(const engine::TemplateNode&, const std::string&, int)> walk =
      [&](const engine::TemplateNode& node, const std::string& name, int depth) {
        // Children keep their parent's depth and only nesting raises it, so a template that nests
        // itself stops after eight levels.
        if (!node.nested.empty() && depth < 8) {
          if (auto nested = engine::Resources::LoadTemplate(node.nested)) {
            const engine::TemplateNode& root = nested->Root();
            // The nested root keeps its own name unless the outer node overrides it, and that name
            // is the key of the record.
            walk(root, node.overridden.contains("name") ? node.name : root.name, depth + 1);
          }
        }
        const auto* skinned = node.Part<engine::SkinnedMeshPart>();
        // On a repeated name the first record stays and the later mesh is left out, with an error
        // logged.
        if (skinned && !info.skmr.Add(name, Record(skinned->spec)))
          engine::Log::Error("{}: skinned mesh \"{}\" is already part of the hand; renderer names must differ",
                             t->Source(), name);
        for (const engine::TemplateNode& child : node.children) walk(child, child.name, depth);
      };
  walk(t->Root(), t->Root().name, 0);
}

engine::Node* Breath::Generate(engine::Node* root, const SkinMeshDictionary& skmr) {
  if (!root) return nullptr;
  RegisterAvatarShader();
  std::vector<engine::SkinnedMeshSource> sources;
  // The sources follow the order of adding: body meshes first, then the bow's.
  for (const auto& [name, record] : skmr) sources.push_back({name, record.bonesName, record.materials, record.mesh});
  engine::MergeSkinnedMeshData(root, sources, AvatarShader);
  return root;
}

}  // namespace tallowfen
