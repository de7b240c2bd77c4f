/*
 * Maps the shader names that content uses onto program names, starting with the built-in programs
 * registered under their own names, and swaps a material's shader through that table.
 */
#include "engine/ShaderRegistry.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

ShaderRegistry::ShaderRegistry() {
  programs_[Material::kLit] = Material::kLit;
  programs_[Material::kUnlit] = Material::kUnlit;
  programs_[Material::kTargetFace] = Material::kTargetFace;
}

ShaderRegistry& ShaderRegistry::Current() { return Runtime::Current().Global<ShaderRegistry>(); }

// A name registered twice keeps the later program.
void ShaderRegistry::Register(const std::string& name, const std::string& program) { programs_[name] = program; }

std::optional<std::string> ShaderRegistry::Find(const std::string& name) const {
  auto it = programs_.find(name);
  if (it == programs_.end()) return std::nullopt;
  return it->second;
}

bool ShaderRegistry::Apply(Material& material, const std::string& name) {
  if (auto program = Find(name)) {
    material.shader = *program;
    return true;
  }
  // insert() reports true only the first time a name goes in, which limits the warning to one per
  // name.
  if (reported_.insert(name).second) Log::Warn("shader \"{}\" is not known; materials keep their shader", name);
  return false;
}

}  // namespace engine
