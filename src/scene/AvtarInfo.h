#pragma once
// The pieces of a hand's look: one record per skinned mesh taken from the body and bow templates,
// kept in the order they were added, then merged onto the hand's own skeleton.

#include <string>
#include <utility>
#include <vector>

#include "engine/Material.h"
#include "engine/SkinnedMeshRenderer.h"

namespace tallowfen {

struct SkinMeshInfo {
  std::vector<engine::Material> materials;  // private copies of the template's
  std::vector<engine::SkinnedPiece> mesh;   // the template's pieces; bone indices into bonesName
  std::vector<std::string> bonesName;       // in the mesh's bone order
};

// A map from a skinned-mesh renderer's object name to its record that keeps insertion order.
class SkinMeshDictionary {
 public:
  using Entry = std::pair<std::string, SkinMeshInfo>;

  bool Contains(const std::string& name) const {
    for (const Entry& e : entries_)
      if (e.first == name) return true;
    return false;
  }
  // False (and nothing added) when the name is already there.
  bool Add(std::string name, SkinMeshInfo info) {
    if (Contains(name)) return false;
    entries_.emplace_back(std::move(name), std::move(info));
    return true;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

struct AvtarInfo {
  SkinMeshDictionary skmr;
};

}  // namespace tallowfen
