/*
 * Creates components from type names. Registration fills one table shared by the whole process;
 * Add finds the entry, runs its factory and gives the node the new component with a callback that
 * applies the settings.
 */
#include "engine/ComponentRegistry.h"

#include <map>

#include "engine/Log.h"

namespace engine {
namespace {

struct Entry {
  ComponentRegistry::Factory factory;
  ComponentRegistry::Configurer configure;
};

// Types are code, not run state: one table for the process, filled at start.
std::map<std::string, Entry, std::less<>>& Table() {
  // Built on first use, so registering from a static initialiser works. The transparent comparator
  // allows lookup by string_view without a temporary string.
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}

}  // namespace

void ComponentRegistry::RegisterFactory(std::string typeName, Factory factory, Configurer configure) {
  if (typeName.empty() || !factory) {
    Log::Error("a component type needs a name and a factory to be registered");
    return;
  }
  // Registering a name again replaces its earlier entry.
  Table()[std::move(typeName)] = Entry{std::move(factory), std::move(configure)};
}

bool ComponentRegistry::Has(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Table()) names.push_back(name);
  return names;
}

Component* ComponentRegistry::Add(Node& node, std::string_view typeName, const TemplateSettings& settings) {
  auto it = Table().find(typeName);
  if (it == Table().end()) return nullptr;
  // References into a std::map survive insertions, so the entry stays valid if configuring
  // registers a new type name.
  const Entry& entry = it->second;
  std::shared_ptr<Component> component = entry.factory();
  if (!component) return nullptr;
  return node.AddComponentConfigured(std::move(component), [&](Component& c) {
    if (entry.configure) entry.configure(c, settings);
  });
}

}  // namespace engine
