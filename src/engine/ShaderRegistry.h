#pragma once
// Shader names as content asks for them ("Custom/Textured+Tint", …) mapped onto the programs the
// renderer actually has (Material::kLit, Material::kUnlit). A name nobody registered is logged
// once per run and leaves the material as it was, so a missing art shader degrades, never crashes.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Material.h"

namespace engine {

class ShaderRegistry {
 public:
  ShaderRegistry();

  // The registry of the current Runtime.
  static ShaderRegistry& Current();

  void Register(const std::string& name, const std::string& program);
  std::optional<std::string> Find(const std::string& name) const;

  // Gives the material the program registered under name; an unknown name keeps its shader.
  bool Apply(Material& material, const std::string& name);

 private:
  std::map<std::string, std::string> programs_;
  std::set<std::string> reported_;
};

}  // namespace engine
