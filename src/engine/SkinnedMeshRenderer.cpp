/*
 * Works out where each rigid piece of a skinned mesh is drawn and with what material, and merges
 * several such meshes onto one node's renderer. PieceMatrix joins the node picked by PieceBone
 * with the piece's own offset. MergeSkinnedMeshes copies renderers into plain data and passes it
 * to MergeSkinnedMeshData, which rebinds bones by name, renumbers bone and material indices, and
 * only then replaces the target's lists. Enabling or disabling a renderer adds it to or removes it
 * from the EnabledSet that All reads.
 */
#include "engine/SkinnedMeshRenderer.h"

#include <functional>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/EnabledSet.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ShaderRegistry.h"

namespace engine {

// Applied to a point this scales first, then rotates, then moves, so position is not affected by
// the piece's own scale or rotation.
glm::mat4 SkinnedPiece::OffsetMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m *= glm::mat4_cast(EulerToQuat(rotation));
  return glm::scale(m, scale);
}

Node* SkinnedMeshRenderer::PieceBone(std::size_t piece) const {
  const int b = pieces.at(piece).bone;
  if (b >= 0 && static_cast<std::size_t>(b) < bones.size())
    if (Node* n = bones[static_cast<std::size_t>(b)].Get()) return n;
  if (Node* root = rootBone.Get()) return root;
  return GetNode();
}

glm::mat4 SkinnedMeshRenderer::PieceMatrix(std::size_t piece) const {
  return PieceBone(piece)->LocalToWorld() * pieces.at(piece).OffsetMatrix();
}

const Material& SkinnedMeshRenderer::PieceMaterial(std::size_t piece) const {
  // Static, because the function returns a reference to it.
  static const Material kDefault;
  const int m = pieces.at(piece).material;
  if (m >= 0 && static_cast<std::size_t>(m) < materials.size()) return materials[static_cast<std::size_t>(m)];
  return materials.empty() ? kDefault : materials.front();
}

std::vector<std::string> SkinnedMeshRenderer::BoneNames() const {
  std::vector<std::string> names;
  names.reserve(bones.size());
  for (const auto& b : bones) names.push_back(b ? b->Name() : std::string());
  return names;
}

std::vector<SkinnedMeshRenderer*> SkinnedMeshRenderer::All() {
  return EnabledSet<SkinnedMeshRenderer>::Current().Snapshot();
}
void SkinnedMeshRenderer::OnEnable() { EnabledSet<SkinnedMeshRenderer>::Current().Add(this); }
void SkinnedMeshRenderer::OnDisable() { EnabledSet<SkinnedMeshRenderer>::Current().Remove(this); }

namespace {

// The first active node of each name, root included, in hierarchy order.
std::map<std::string, Node*> ActiveNodesByName(Node* root) {
  std::map<std::string, Node*> found;
  std::function<void(Node*)> walk = [&](Node* n) {
    // An inactive node ends the walk for its whole subtree.
    if (!n->ActiveInHierarchy()) return;
    // emplace leaves an existing entry alone, so the first node of a name wins.
    found.emplace(n->Name(), n);
    for (Node* c : n->Children()) walk(c);
  };
  walk(root);
  return found;
}

}  // namespace

SkinnedMeshRenderer* MergeSkinnedMeshes(Node* targetRoot, const std::vector<const SkinnedMeshRenderer*>& sources,
                                        const std::string& shaderName) {
  // Gathered first: a source may be the target renderer itself.
  std::vector<SkinnedMeshSource> data;
  for (const SkinnedMeshRenderer* src : sources) {
    if (!src) continue;
    data.push_back({src->GetNode()->Name(), src->BoneNames(), src->materials, src->pieces});
  }
  return MergeSkinnedMeshData(targetRoot, data, shaderName);
}

SkinnedMeshRenderer* MergeSkinnedMeshData(Node* targetRoot, const std::vector<SkinnedMeshSource>& sources,
                                        const std::string& shaderName) {
  if (!targetRoot) return nullptr;
  const std::map<std::string, Node*> nodes = ActiveNodesByName(targetRoot);

  std::vector<Handle<Node>> bones;
  std::vector<Material> materials;
  std::vector<SkinnedPiece> pieces;
  // Shared by all sources, so equal names end up in one slot: bones {Hips, Arm} and then {Arm,
  // Leg} merge to {Hips, Arm, Leg}, and the second source's remap is {1, 2}.
  std::map<std::string, int> boneIndex;
  // Kept across sources, so the log line names only the first source whose bone was not found.
  std::set<std::string> missing;
  for (const SkinnedMeshSource& src : sources) {
    const std::vector<std::string>& names = src.boneNames;
    std::vector<int> remap(names.size(), -1);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      if (auto it = boneIndex.find(name); it != boneIndex.end()) {
        remap[i] = it->second;
        continue;
      }
      auto node = nodes.find(name);
      if (node == nodes.end()) {
        if (missing.insert(name).second)
          Log::Warn("skinned mesh \"{}\": bone \"{}\" is not under \"{}\"; its pieces stay on the root bone",
                    src.name, name, targetRoot->Name());
        continue;
      }
      remap[i] = static_cast<int>(bones.size());
      boneIndex[name] = remap[i];
      bones.emplace_back(node->second);
    }
    const int materialBase = static_cast<int>(materials.size());
    for (const Material& m : src.materials) materials.push_back(m);
    for (SkinnedPiece p : src.pieces) {
      // A -1 here makes PieceBone fall back to rootBone, which is set to targetRoot below.
      p.bone = (p.bone >= 0 && static_cast<std::size_t>(p.bone) < remap.size()) ? remap[static_cast<std::size_t>(p.bone)] : -1;
      // After a first source with 2 materials, materialBase is 2, so the next source's piece with
      // material 1 gets 3.
      p.material = materialBase + (src.materials.empty() ? 0 : p.material);
      pieces.push_back(p);
    }
  }
  if (!shaderName.empty()) {
    ShaderRegistry& shaders = ShaderRegistry::Current();
    for (Material& m : materials) shaders.Apply(m, shaderName);
  }

  SkinnedMeshRenderer* target = targetRoot->GetComponent<SkinnedMeshRenderer>();
  if (!target) target = targetRoot->AddComponent<SkinnedMeshRenderer>();
  // The old lists are replaced, not extended; what the target held survives only if it was among
  // the sources.
  target->bones = std::move(bones);
  target->materials = std::move(materials);
  target->pieces = std::move(pieces);
  target->rootBone = targetRoot;
  return target;
}

}  // namespace engine
