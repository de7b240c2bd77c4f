#pragma once
// The skinned mesh a template describes (the first one found in its node tree), to compare what a
// hand wears with the body and bow templates it was put together from.

#include <functional>
#include <string>

#include "engine/Resources.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateRender.h"

namespace test {

inline engine::SkinnedMeshSpec SkinOf(const std::string& path) {
  auto t = engine::Resources::LoadTemplate(path);
  if (!t) return {};
  std::function<const engine::SkinnedMeshSpec*(const engine::TemplateNode&)> find =
      [&](const engine::TemplateNode& n) -> const engine::SkinnedMeshSpec* {
    if (const auto* p = n.Part<engine::SkinnedMeshPart>()) return &p->spec;
    for (const auto& c : n.children)
      if (const auto* s = find(c)) return s;
    return nullptr;
  };
  const auto* s = find(t->Root());
  return s ? *s : engine::SkinnedMeshSpec{};
}

}  // namespace test
