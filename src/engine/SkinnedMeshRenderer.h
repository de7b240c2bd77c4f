#pragma once
// A mesh of primitive pieces bound to the bones of a skeleton (rigid skinning: each piece moves
// with exactly one bone). The window backend draws every piece of every enabled renderer whose
// node layer its camera sees, at PieceMatrix(i).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Primitive.h"

namespace engine {

class Node;

struct SkinnedPiece {
  Primitive primitive;
  int bone = -1;      // index into bones; -1 or a bone that is gone: the root bone
  int material = 0;   // index into materials
  // Where the piece sits relative to its bone.
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};

  glm::mat4 OffsetMatrix() const;
};

class SkinnedMeshRenderer : public Component {
 public:
  std::vector<Handle<Node>> bones;
  Handle<Node> rootBone;  // empty: the renderer's own node
  std::vector<Material> materials;
  std::vector<SkinnedPiece> pieces;

  // The node a piece follows: its bone, else the root bone, else this renderer's node.
  Node* PieceBone(std::size_t piece) const;
  glm::mat4 PieceMatrix(std::size_t piece) const;
  // The piece's material; the first one (or a plain default) when its index is out of range.
  const Material& PieceMaterial(std::size_t piece) const;

  // The names of the bone nodes, "" where a bone is gone.
  std::vector<std::string> BoneNames() const;

  // Enabled renderers on active nodes of the current Runtime, in the order they were enabled.
  static std::vector<SkinnedMeshRenderer*> All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// How a template describes one: bones and the root bone by node name, pieces by bone name ("" for
// the root bone).
struct SkinnedPieceSpec {
  SkinnedPiece piece;
  std::string bone;
};
struct SkinnedMeshSpec {
  std::vector<std::string> bones;
  std::string rootBone;
  std::vector<Material> materials;
  std::vector<SkinnedPieceSpec> pieces;
};

// A skinned mesh as data, apart from any scene: its bones by name (piece bone indices point into
// boneNames), its materials and pieces. `name` names it in log lines.
struct SkinnedMeshSource {
  std::string name;
  std::vector<std::string> boneNames;
  std::vector<Material> materials;
  std::vector<SkinnedPiece> pieces;
};

// Puts the pieces and materials of every source renderer, in order, onto the renderer of
// targetRoot (added when it has none), binding each source bone to the first active node of that
// name under targetRoot (targetRoot included, hierarchy order). A bone name the target lacks
// leaves its pieces on the root bone, with one log line per name. Piece material indices are
// shifted so every source keeps its own materials. When shaderName is not empty it is looked up
// in the ShaderRegistry and set on every merged material. Returns the target renderer.
SkinnedMeshRenderer* MergeSkinnedMeshes(Node* targetRoot, const std::vector<const SkinnedMeshRenderer*>& sources,
                                        const std::string& shaderName = "");
// The same for skinned meshes kept as data (taken from templates without making instances).
SkinnedMeshRenderer* MergeSkinnedMeshData(Node* targetRoot, const std::vector<SkinnedMeshSource>& sources,
                                        const std::string& shaderName = "");

}  // namespace engine
