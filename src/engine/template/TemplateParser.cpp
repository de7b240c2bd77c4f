#include "engine/template/TemplateParser.h"

#include <algorithm>

#include "engine/template/TemplateComponents.h"
#include "engine/template/TemplateSections.h"
#include "engine/template/TemplateUi.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr std::string_view kNodeKeys[] = {"name",  "active", "layer",      "tag",      "position", "rotation",
                                          "scale", "rect",   "components", "children", "template", "overrides"};

bool KnownNodeKey(std::string_view key) {
  if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) != std::end(kNodeKeys)) return true;
  const auto sections = TemplateSections();
  return std::any_of(sections.begin(), sections.end(), [key](const TemplateSection& s) { return s.key == key; });
}

// Turns a byte offset into a line and column a person can find.
std::string Position(std::string_view text, std::size_t byte) {
  const std::size_t at = std::min<std::size_t>(byte > 0 ? byte - 1 : 0, text.size());
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  const auto lastNl = text.substr(0, at).rfind('\n');
  const auto column = at - (lastNl == std::string_view::npos ? 0 : lastNl + 1) + 1;
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

json TemplateParser::ParseJson(std::string_view text) const {
  static const json kNothing;
  const TemplateReader document(kNothing, source_, "");
  if (text.size() > kMaxBytes)
    document.Fail(fmt::format("the document is larger than {} KiB ({} bytes)", kMaxBytes / 1024, text.size()));
  // The library parses without recursion, but copying or printing what it built recurses once per
  // level, so deep documents are refused while they are read.
  const json::parser_callback_t bound = [&](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxDepth)
      document.Fail(fmt::format("the document is nested deeper than {} levels", kMaxDepth));
    return true;
  };
  try {
    return json::parse(text.begin(), text.end(), bound);
  } catch (const json::parse_error& e) {
    document.Fail(fmt::format("not valid JSON at {}", Position(text, e.byte)));
  } catch (const json::out_of_range& e) {
    // A number past double's range ("1e400").
    const std::string what = e.what();
    document.Fail("not valid JSON: a number is out of range (" + what.substr(what.find(']') + 2) + ")");
  }
}

std::shared_ptr<Template> TemplateParser::Parse(std::string_view text) {
  const json doc = ParseJson(text);
  if (!doc.is_object()) TemplateReader(doc, source_, "").Fail("the document must be a JSON object (the root node)");
  auto t = std::make_shared<Template>();
  t->source_ = source_;
  auto root = std::make_shared<TemplateNode>();
  ReadNode(doc, "", *root);
  t->root_ = std::move(root);
  return t;
}

void TemplateParser::ReadNode(const json& j, const std::string& parentElement, TemplateNode& out) const {
  if (!j.is_object()) TemplateReader(j, source_, parentElement).Fail("a child must be a JSON object");
  if (j.contains("name")) {
    if (!j.at("name").is_string()) TemplateReader(j, source_, parentElement).Fail("\"name\" must be a string");
    out.name = j.at("name").get<std::string>();
  } else if (j.contains("template") && j.at("template").is_string()) {
    const std::string path = j.at("template").get<std::string>();
    out.name = path.substr(path.rfind('/') + 1);
  }
  out.element = parentElement.empty() ? out.name : parentElement + "/" + out.name;
  const TemplateReader r(j, source_, out.element);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!KnownNodeKey(it.key())) r.WarnUnknownKey(it.key());

  ReadTransform(r, out);
  if (r.Has("template")) {
    ReadNested(r, out);
  } else {
    if (r.Has("overrides")) r.Fail("\"overrides\" only goes with \"template\"");
    if (r.Has("rect")) out.rect = ReadRect(r.At("rect"), nullptr);
    ReadParts(r, out);
  }
  if (r.Has("components")) out.components = ReadComponents(r.At("components"));
  if (r.Has("children")) {
    const json& children = j.at("children");
    if (!children.is_array()) r.Fail("\"children\" must be a list of nodes");
    out.children.resize(children.size());
    // Depth is bounded by kMaxDepth, checked while the text was parsed.
    for (std::size_t i = 0; i < children.size(); ++i) ReadNode(children[i], out.element, out.children[i]);
  }
}

void TemplateParser::ReadTransform(const TemplateReader& r, TemplateNode& out) const {
  out.active = r.Bool("active", true);
  out.layer = r.Int("layer", 0);
  if (out.layer < 0 || out.layer > 31) r.Fail("\"layer\" must be 0 … 31");
  out.tag = r.String("tag", "Untagged");
  out.position = r.Vec<3>("position", glm::vec3(0.0f));
  out.rotation = r.Vec<3>("rotation", glm::vec3(0.0f));
  out.scale = r.Vec<3>("scale", glm::vec3(1.0f), true);
}

void TemplateParser::ReadParts(const TemplateReader& r, TemplateNode& out) const {
  for (const TemplateSection& section : TemplateSections()) {
    const std::string key(section.key);
    if (!r.Has(key.c_str())) continue;
    if (!section.exclusiveWith.empty() && r.Has(std::string(section.exclusiveWith).c_str()))
      r.Fail(std::string(section.exclusiveProblem));
    section.read(r.At(key.c_str()), out.parts);
  }
}

void TemplateParser::ReadNested(const TemplateReader& r, TemplateNode& out) const {
  const json& path = r.Json().at("template");
  if (!path.is_string() || path.get<std::string>().empty())
    r.Fail("\"template\" must be a resource path such as \"prefab/ui/stageButton\"");
  out.nested = path.get<std::string>();
  for (const TemplateSection& section : TemplateSections())
    if (r.Has(std::string(section.key).c_str()))
      r.Fail(fmt::format("\"{}\" cannot be set on a nested template; set it in \"{}\"", section.key, out.nested));
  for (const char* key : {"name", "active", "layer", "tag", "position", "rotation", "scale"})
    if (r.Has(key)) out.overridden.insert(key);
  if (r.Has("rect")) out.rect = ReadRect(r.At("rect"), &out.overridden);
  if (r.Has("overrides")) {
    const json& o = r.Json().at("overrides");
    if (!o.is_object()) r.Fail("\"overrides\" must map component types to settings");
    for (auto it = o.begin(); it != o.end(); ++it)
      out.settingOverrides[it.key()] = ReadSettings(r.In(*it, "overrides." + it.key()), it.key());
  }
}

}  // namespace engine
