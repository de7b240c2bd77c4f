#include "engine/template/TemplateComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/template/TemplateAttach.h"

namespace engine {
namespace {

using json = nlohmann::json;

TemplateScalar ReadScalar(const TemplateReader& r, const std::string& type, const std::string& key, const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_object() && v.size() == 1 && v.contains("node") && v.at("node").is_string())
    return TemplateNodeRef{v.at("node").get<std::string>()};
  r.Fail(fmt::format("component \"{}\": setting \"{}\" must be a number, a string, true/false or {{\"node\": name}}",
                     type, key));
}

// Node references become the nodes they name, within the instance.
void ResolveRefs(const TemplateAttach& at, const std::string& type, TemplateSettings& settings) {
  for (const auto& [key, value] : settings.Values()) {
    std::vector<Handle<Node>> nodes;
    bool anyRef = false;
    for (const TemplateScalar& item : value.items) {
      const auto* ref = std::get_if<TemplateNodeRef>(&item);
      if (!ref) continue;
      anyRef = true;
      nodes.emplace_back(at.Require(ref->name, fmt::format("component \"{}\" setting \"{}\"", type, key)));
    }
    if (anyRef) settings.Resolve(key, std::move(nodes));
  }
}

}  // namespace

std::vector<ComponentSpec> ReadComponents(const TemplateReader& r) {
  if (!r.Json().is_array()) r.Fail("\"components\" must be a list");
  std::vector<ComponentSpec> out;
  for (const json& c : r.Json()) {
    if (c.is_string()) {
      out.push_back({c.get<std::string>(), {}});
      continue;
    }
    if (!c.is_object() || !c.contains("type") || !c.at("type").is_string())
      r.Fail("each component must be a type name or an object with a \"type\"");
    const TemplateReader cr = r.In(c, "components");
    cr.WarnUnknown({"type", "settings"});
    ComponentSpec spec;
    spec.type = c.at("type").get<std::string>();
    if (c.contains("settings")) spec.settings = ReadSettings(cr.At("settings"), spec.type);
    out.push_back(std::move(spec));
  }
  return out;
}

TemplateSettings ReadSettings(const TemplateReader& r, const std::string& type) {
  if (!r.Json().is_object()) r.Fail(fmt::format("the settings of component \"{}\" must be an object", type));
  TemplateSettings s;
  for (auto it = r.Json().begin(); it != r.Json().end(); ++it) {
    if (it->is_array()) {
      std::vector<TemplateScalar> items;
      for (const json& v : *it) items.push_back(ReadScalar(r, type, it.key(), v));
      s.Set(it.key(), TemplateValue::List(std::move(items)));
    } else {
      s.Set(it.key(), TemplateValue::Of(ReadScalar(r, type, it.key(), *it)));
    }
  }
  return s;
}

void AttachComponents(const TemplateAttach& at, const std::vector<ComponentSpec>& specs,
                      const std::map<std::string, TemplateSettings>* overrides) {
  const Template& owner = at.Owner();
  for (const ComponentSpec& spec : specs) {
    if (!ComponentRegistry::Has(spec.type)) {
      at.Report(fmt::format("unknown component \"{}\" left out (no such type is registered)", spec.type));
      continue;
    }
    TemplateSettings settings = spec.settings;
    settings.SetSource(fmt::format("template {}: node \"{}\", component \"{}\"", owner.Source(), at.Element(), spec.type));
    if (overrides)
      if (auto it = overrides->find(spec.type); it != overrides->end())
        for (const auto& [key, value] : it->second.Values()) settings.Set(key, value);
    ResolveRefs(at, spec.type, settings);
    ComponentRegistry::Add(*at.GetNode(), spec.type, settings);
  }
}

}  // namespace engine
