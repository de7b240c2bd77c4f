/*
 * Turns the JSON text of a template into a tree of node specs, or throws a TemplateError that
 * names the place of the problem. Parse hands the root object to ReadNode, which recurses through
 * the children and calls one reader method per section it finds; a node with a "template" key goes
 * to ReadNested instead, which records what the reference overrides. Most section readers wrap
 * their object in a Reader, which checks JSON types and supplies defaults. Unknown keys only log a
 * warning. Sprites, clips, fonts and nested templates are kept as strings, and nothing is loaded
 * here.
 */
#include "engine/TemplateParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A small reader over one JSON object that knows where it is, so every complaint names the
// element and the key.
struct Reader {
  const TemplateParser& parser;
  // Held by reference, as the element path below is, so a Reader must not outlive the JSON value
  // or the string it was built from. The methods here keep one only as a local variable.
  const json& j;
  const std::string& element;
  std::string section;  // "image", "rect", … ("" for the node itself)
  // Called with the element and the problem text. It has to throw, because the checks in this file
  // rely on not continuing after a failure.
  std::function<void(const std::string&, const std::string&)> fail;

  // Gives the dotted key used in messages: section "image" with key "color" reads image.color,
  // while a key on the node itself stays bare.
  std::string Where(const std::string& key) const { return section.empty() ? key : section + "." + key; }
  // The call to fail already throws, but its type says it returns nothing, so the second throw is
  // what keeps the noreturn promise for the compiler. Value readers such as ColorValue and Enum
  // depend on that promise to end without a return.
  [[noreturn]] void Bad(const std::string& key, const std::string& wanted) const {
    fail(element, fmt::format("\"{}\" must be {}", Where(key), wanted));
    throw TemplateError("unreachable");
  }
  bool Has(const char* key) const { return j.contains(key); }

  // An absent key gives the fallback, while a present key of the wrong type is an error. This
  // holds for the other typed readers too, so an explicit null is refused and does not mean "use
  // the default".
  float Number(const char* key, float fallback) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) Bad(key, "a number");
    return v.get<float>();
  }
  // Accepts only numbers written as integers: 3 passes, 3.0 is parsed as floating point and is
  // refused.
  int Int(const char* key, int fallback) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number_integer()) Bad(key, "a whole number");
    return v.get<int>();
  }
  bool Bool(const char* key, bool fallback) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_boolean()) Bad(key, "true or false");
    return v.get<bool>();
  }
  std::string String(const char* key, std::string fallback) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_string()) Bad(key, "a string");
    return v.get<std::string>();
  }
  // Reads exactly N numbers, so a list that is too short or too long fails and is not padded or
  // cut. With scalarAllowed a single number fills all components, so a "scale" of 2 becomes (2, 2,
  // 2).
  template <int N>
  glm::vec<N, float> Vec(const char* key, glm::vec<N, float> fallback, bool scalarAllowed = false) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (scalarAllowed && v.is_number()) return glm::vec<N, float>(v.get<float>());
    if (!v.is_array() || v.size() != N || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
      Bad(key, fmt::format("a list of {} numbers", N));
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = v[static_cast<std::size_t>(i)].get<float>();
    return out;
  }
  // A 2-vector, or a 3-vector whose third value is the depth.
  glm::vec3 Vec2or3(const char* key, glm::vec3 fallback) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    // With two values the depth becomes 0, not the fallback's depth: [10, 20] gives (10, 20, 0).
    // Any other shape goes to the 3-vector reader, whose message therefore asks for 3 numbers.
    if (v.is_array() && v.size() == 2) return glm::vec3(Vec<2>(key, {}), 0.0f);
    return Vec<3>(key, fallback);
  }
  // Takes either a string for ParseHtmlColor or a list of 3 or 4 numbers. A string that does not
  // parse fails at once and never reaches the list check.
  Color ColorValue(const char* key, Color fallback) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (v.is_string()) {
      if (auto c = ParseHtmlColor(v.get<std::string>())) return *c;
      Bad(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b(, a)] in 0 … 1)");
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
        std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
      // Three numbers mean an opaque colour: [1, 0, 0] becomes red with alpha 1.
      Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
      return c;
    }
    Bad(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b(, a)] in 0 … 1)");
  }
  // Matches the string exactly, case included, against the given names. A value that is not a
  // string falls through to the same error as an unknown name.
  template <typename E>
  E Enum(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) const {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (v.is_string())
      for (const auto& [name, value] : names)
        if (v.get<std::string>() == name) return value;
    // Builds the list of accepted names for the message, in the order the caller gave them, so a
    // new enum entry shows up in the error text by itself.
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + fmt::format("\"{}\"", name);
    Bad(key, "one of " + list);
  }
  // Keys the section does not know are most likely typos: say so, but keep the template.
  void WarnUnknown(std::initializer_list<const char*> known, const std::string& source) const {
    // Only the direct keys of this object are looked at. Nested objects are checked by the Reader
    // made for them.
    for (const auto& [key, value] : j.items()) {
      if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end())
        Log::Warn("template {}: node \"{}\": unknown key \"{}\" ignored", source, element, Where(key));
    }
  }
};

}  // namespace

// Throws on both paths and never returns, which callers use as a guard: the code after a Fail call
// may assume that the check held. An empty element means the problem belongs to the document as a
// whole, so the node part is left out.
void TemplateParser::Fail(const std::string& element, const std::string& problem) const {
  if (element.empty()) throw TemplateError(fmt::format("template {}: {}", source_, problem));
  throw TemplateError(fmt::format("template {}: node \"{}\": {}", source_, element, problem));
}

// Parses the text and reads the root node into a new Template. The first error ends the whole
// parse with an exception, so a caller never receives a half-filled template.
std::shared_ptr<Template> TemplateParser::Parse(std::string_view text) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    // The parser counts bytes from 1 and may point one past the end, hence the shift and the clamp
    // above. In "{", newline, two spaces, "x", the x is at offset 4; one newline comes before it,
    // so the line is 2.
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    // Searches only before the offending byte, so if that byte is itself a newline it still counts
    // as the end of its own line.
    const auto lastNl = text.substr(0, at).rfind('\n');
    // Columns start at 1 and count bytes, not characters. With the newline at offset 1 and the
    // error at offset 4 this gives 4 - 2 + 1 = 3; without an earlier newline the start of the text
    // is used.
    const auto column = at - (lastNl == std::string_view::npos ? 0 : lastNl + 1) + 1;
    Fail("", fmt::format("not valid JSON at line {}, column {}", line, column));
  }
  // Valid JSON such as a list or a bare number still gets this far, so the root type needs its own
  // check.
  if (!doc.is_object()) Fail("", "the document must be a JSON object (the root node)");
  auto t = std::make_shared<Template>();
  t->source_ = source_;
  // The empty parent makes the root's element path just its name, and makes errors found before
  // that path exists read as document errors.
  ReadNode(doc, "", t->root_);
  return t;
}

// Fills out from one JSON node and then recurses into its children. The parent's path is used for
// errors until this node's own name is known; after that, all messages use the full path, such as
// Root/Panel/Title.
void TemplateParser::ReadNode(const json& j, const std::string& parentElement, TemplateNode& out) {
  if (!j.is_object()) Fail(parentElement, "a child must be a JSON object");
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  std::string name = "Node";
  // The json here is const, and operator[] on a const object requires the key to exist, so
  // contains has to come first. The same pattern is needed for the other lookups in this file.
  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail(parentElement, "\"name\" must be a string");
    name = j["name"].get<std::string>();
  } else if (j.contains("template") && j["template"].is_string()) {
    const std::string path = j["template"].get<std::string>();
    // An unnamed nested template is called after the last part of its path:
    // "prefab/ui/stageButton" gives stageButton. Without a slash rfind returns npos, and adding 1
    // wraps to 0, so the whole path becomes the name.
    name = path.substr(path.rfind('/') + 1);
  }
  out.name = name;
  out.element = parentElement.empty() ? name : parentElement + "/" + name;
  // Refers to the string stored in the node, so the path must be complete before this line; the
  // Reader below keeps the same reference.
  const std::string& el = out.element;
  Reader r{*this, j, el, "", fail};

  // Serves both plain and nested nodes. A new section has to be added here or it is reported as
  // unknown, and also to the refusal list in ReadNested if a nested reference may not set it.
  static const std::initializer_list<const char*> kNodeKeys = {
      "name",  "active", "layer",   "tag",   "position", "rotation", "scale", "rect",  "canvas",
      "image", "text",   "button",  "toggle", "pageView", "mask",    "mesh",  "collider", "camera",
      "light", "audio",  "animator", "skinnedMesh", "skeleton", "components", "children", "template", "overrides"};
  r.WarnUnknown(kNodeKeys, source_);

  // These common values are read for nested references as well, defaults included. ReadNested
  // notes separately which of them were really written.
  out.active = r.Bool("active", true);
  out.layer = r.Int("layer", 0);
  // Out of range is an error, not a clamp. The limits are the same 32 layers that a camera's
  // cullingMask can name.
  if (out.layer < 0 || out.layer > 31) Fail(el, "\"layer\" must be 0 … 31");
  out.tag = r.String("tag", "Untagged");
  out.position = r.Vec<3>("position", glm::vec3(0.0f));
  out.rotation = r.Vec<3>("rotation", glm::vec3(0.0f));
  out.scale = r.Vec<3>("scale", glm::vec3(1.0f), true);

  // A node either points to another template or describes its own parts. The nested branch refuses
  // the part sections, so the two never mix on one node.
  if (j.contains("template")) {
    ReadNested(j, out);
  } else {
    // A plain node has nothing to override, so the key is refused here; ignoring it would hide a
    // forgotten "template".
    if (j.contains("overrides")) Fail(el, "\"overrides\" only goes with \"template\"");
    // A null set means that nobody needs to know which rect keys were given. Only nested
    // references track that.
    if (j.contains("rect")) out.rect = ReadRect(j["rect"], el, nullptr);
    if (j.contains("canvas")) out.canvas = ReadCanvas(j["canvas"], el);
    if (j.contains("image")) out.image = ReadImage(j["image"], el);
    if (j.contains("text")) out.text = ReadText(j["text"], el);
    if (j.contains("image") && j.contains("text")) Fail(el, "a node holds an image or a text, not both");
    // Both sections are stored in the same selectable field, so without this check the toggle
    // would silently replace the button.
    if (j.contains("button") && j.contains("toggle")) Fail(el, "a node is a button or a toggle, not both");
    if (j.contains("button")) out.selectable = ReadSelectable(j["button"], el, SelectableSpec::Kind::Button);
    if (j.contains("toggle")) out.selectable = ReadSelectable(j["toggle"], el, SelectableSpec::Kind::Toggle);
    if (j.contains("pageView")) out.pageView = ReadPageView(j["pageView"], el);
    out.mask = r.Bool("mask", false);
    if (j.contains("mesh")) out.mesh = ReadMesh(j["mesh"], el);
    // Takes one object or a list and stores a list in both cases, so readers of the node handle a
    // single form. An empty list leaves the node without colliders.
    if (j.contains("collider")) {
      const json& c = j["collider"];
      if (c.is_array())
        for (const json& one : c) out.colliders.push_back(ReadCollider(one, el));
      else
        out.colliders.push_back(ReadCollider(c, el));
    }
    if (j.contains("camera")) out.camera = ReadCamera(j["camera"], el);
    if (j.contains("light")) out.light = ReadLight(j["light"], el);
    if (j.contains("audio")) out.audio = ReadAudio(j["audio"], el);
    if (j.contains("animator")) out.animator = ReadAnimator(j["animator"], el);
    if (j.contains("skinnedMesh")) out.skinnedMesh = ReadSkinnedMesh(j["skinnedMesh"], el);
    if (j.contains("skeleton")) out.skeleton = ReadSkeleton(j["skeleton"], el);
  }
  // Outside the branch on purpose: a nested reference may carry components and children of its own
  // next to what its template defines.
  if (j.contains("components")) out.components = ReadComponents(j["components"], el);
  if (j.contains("children")) {
    const json& children = j["children"];
    if (!children.is_array()) Fail(el, "\"children\" must be a list of nodes");
    // Sized once before the recursion, so each child is filled in place at its own index. The
    // order of the children stays the order in the JSON, and no child is moved while its element
    // string is referred to.
    out.children.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) ReadNode(children[i], el, out.children[i]);
  }
}

// Stores the path of the nested template and works out what this reference overrides. ReadNode
// must have set the element path and the common values already, and must have checked that
// "template" exists.
void TemplateParser::ReadNested(const json& j, TemplateNode& out) {
  const std::string& el = out.element;
  // The key is known to exist but can hold any type. An empty path is refused as well, since it
  // could not name a resource.
  if (!j["template"].is_string() || j["template"].get<std::string>().empty())
    Fail(el, "\"template\" must be a resource path such as \"prefab/ui/stageButton\"");
  out.nested = j["template"].get<std::string>();
  // The inner parts belong to the nested template itself, so setting one here is an error, not an
  // unknown key warning. The message names the template to edit.
  for (const char* key : {"canvas", "image", "text", "button", "toggle", "pageView", "mask", "mesh", "collider", "camera",
                          "light", "audio", "animator", "skinnedMesh", "skeleton"})
    if (j.contains(key)) Fail(el, fmt::format("\"{}\" cannot be set on a nested template; set it in \"{}\"", key, out.nested));
  // The node already holds defaults for the keys that were left out, so its values cannot show
  // what was written. The set can: "active": true adds an entry, while no "active" key gives the
  // same value and adds none.
  for (const char* key : {"name", "active", "layer", "tag", "position", "rotation", "scale"})
    if (j.contains(key)) out.overridden.insert(key);
  // The rect adds its own entries to the same set under names starting with "rect.", so a
  // reference can change a single rect value.
  if (j.contains("rect")) out.rect = ReadRect(j["rect"], el, &out.overridden);
  if (j.contains("overrides")) {
    const json& o = j["overrides"];
    if (!o.is_object()) Fail(el, "\"overrides\" must map component types to settings");
    // Keyed by component type, so there is one group of settings per type. Each group follows the
    // same rules as the settings of an ordinary component.
    for (const auto& [type, settings] : o.items()) out.settingOverrides[type] = ReadSettings(settings, el, type);
  }
}

// Reads the layout rectangle. When a set is passed, it also notes which values the JSON gave, so
// that a nested reference can tell a written value from a default.
RectSpec TemplateParser::ReadRect(const json& j, const std::string& el, std::set<std::string>* given) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"rect\" must be an object");
  Reader r{*this, j, el, "rect", fail};
  r.WarnUnknown({"anchorMin", "anchorMax", "anchor", "pivot", "anchoredPosition", "size"}, source_);
  RectSpec s;
  // "anchor" is shorthand for both corners and must be read first, because the next two lines use
  // its result as their fallback. With anchor [0, 0] and anchorMax [1, 0] the minimum stays (0, 0)
  // and the maximum becomes (1, 0).
  if (j.contains("anchor")) s.anchorMin = s.anchorMax = r.Vec<2>("anchor", glm::vec2(0.5f));
  s.anchorMin = r.Vec<2>("anchorMin", s.anchorMin);
  s.anchorMax = r.Vec<2>("anchorMax", s.anchorMax);
  s.pivot = r.Vec<2>("pivot", s.pivot);
  s.anchoredPosition = r.Vec2or3("anchoredPosition", s.anchoredPosition);
  s.sizeDelta = r.Vec<2>("size", s.sizeDelta);
  if (given) {
    // The shorthand counts as giving both corners, so "anchor" alone adds two entries and no entry
    // called rect.anchor.
    if (j.contains("anchor") || j.contains("anchorMin")) given->insert("rect.anchorMin");
    if (j.contains("anchor") || j.contains("anchorMax")) given->insert("rect.anchorMax");
    // The names follow the JSON keys, not the spec fields: the size is recorded as rect.size
    // although it is stored in sizeDelta. Code that looks entries up must use the JSON spelling.
    for (const char* key : {"pivot", "anchoredPosition", "size"})
      if (j.contains(key)) given->insert(std::string("rect.") + key);
  }
  return s;
}

CanvasSpec TemplateParser::ReadCanvas(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  // A plain true asks for a canvas with all defaults. False is not a way to switch it off; it
  // fails the object check on the next line.
  if (j.is_boolean() && j.get<bool>()) return CanvasSpec{};
  if (!j.is_object()) Fail(el, "\"canvas\" must be an object (or true)");
  Reader r{*this, j, el, "canvas", fail};
  r.WarnUnknown({"referenceResolution", "mode", "match", "sortingOrder"}, source_);
  CanvasSpec s;
  s.referenceResolution = r.Vec<2>("referenceResolution", s.referenceResolution);
  // Checked on the final value and on both axes, so [800, 0] is refused.
  if (s.referenceResolution.x <= 0.0f || s.referenceResolution.y <= 0.0f)
    Fail(el, "\"canvas.referenceResolution\" must be positive");
  s.matchMode = r.Enum<ScreenMatchMode>("mode", s.matchMode,
                                        {{"matchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                         {"expand", ScreenMatchMode::Expand},
                                         {"shrink", ScreenMatchMode::Shrink}});
  // Clamped, not refused: a match of 1.5 becomes 1 and -0.2 becomes 0, without a message.
  s.match = std::clamp(r.Number("match", s.match), 0.0f, 1.0f);
  s.sortingOrder = r.Int("sortingOrder", 0);
  return s;
}

// Reads the image section. The fill settings are read and checked for a "simple" image too, so a
// bad fillOrigin fails whatever the type is.
ImageSpec TemplateParser::ReadImage(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"image\" must be an object");
  Reader r{*this, j, el, "image", fail};
  r.WarnUnknown({"color", "sprite", "type", "fillMethod", "fillAmount", "fillOrigin", "clockwise", "preserveAspect",
                 "raycast"},
                source_);
  ImageSpec s;
  s.color = r.ColorValue("color", s.color);
  s.sprite = r.String("sprite", "");
  s.type = r.Enum<ImageType>("type", s.type, {{"simple", ImageType::Simple}, {"filled", ImageType::Filled}});
  s.fillMethod = r.Enum<FillMethod>("fillMethod", s.fillMethod,
                                    {{"horizontal", FillMethod::Horizontal},
                                     {"vertical", FillMethod::Vertical},
                                     {"radial360", FillMethod::Radial360}});
  // A fraction of the whole, so values outside 0 to 1 are pulled to the nearest end, unlike
  // fillOrigin, which fails when it is out of range.
  s.fillAmount = std::clamp(r.Number("fillAmount", 1.0f), 0.0f, 1.0f);
  s.fillOrigin = r.Int("fillOrigin", 0);
  if (s.fillOrigin < 0 || s.fillOrigin > 3) Fail(el, "\"image.fillOrigin\" must be 0 … 3");
  s.clockwise = r.Bool("clockwise", true);
  s.preserveAspect = r.Bool("preserveAspect", false);
  s.raycast = r.Bool("raycast", true);
  return s;
}

// Reads the text section. The string may be missing or empty, which still gives the node a text
// part.
TextSpec TemplateParser::ReadText(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"text\" must be an object");
  Reader r{*this, j, el, "text", fail};
  r.WarnUnknown({"text", "color", "fontSize", "alignment", "fontStyle", "font", "richText", "wrap", "lineSpacing",
                 "raycast"},
                source_);
  TextSpec s;
  s.text = r.String("text", "");
  s.color = r.ColorValue("color", s.color);
  s.fontSize = r.Number("fontSize", s.fontSize);
  // Zero is refused along with negative sizes.
  if (s.fontSize <= 0.0f) Fail(el, "\"text.fontSize\" must be positive");
  s.alignment = r.Enum<TextAnchor>("alignment", s.alignment,
                                   {{"upperLeft", TextAnchor::UpperLeft},
                                    {"upperCenter", TextAnchor::UpperCenter},
                                    {"upperRight", TextAnchor::UpperRight},
                                    {"middleLeft", TextAnchor::MiddleLeft},
                                    {"middleCenter", TextAnchor::MiddleCenter},
                                    {"middleRight", TextAnchor::MiddleRight},
                                    {"lowerLeft", TextAnchor::LowerLeft},
                                    {"lowerCenter", TextAnchor::LowerCenter},
                                    {"lowerRight", TextAnchor::LowerRight}});
  s.fontStyle = r.Enum<FontStyle>("fontStyle", s.fontStyle,
                                  {{"normal", FontStyle::Normal},
                                   {"bold", FontStyle::Bold},
                                   {"italic", FontStyle::Italic},
                                   {"boldItalic", FontStyle::BoldItalic}});
  s.font = r.String("font", s.font);
  s.richText = r.Bool("richText", true);
  s.wrap = r.Bool("wrap", true);
  s.lineSpacing = r.Number("lineSpacing", 1.0f);
  // Text does not take raycasts unless asked to, the opposite of the default for images. Keep the
  // two defaults apart if these readers are ever merged.
  s.raycast = r.Bool("raycast", false);
  return s;
}

// Reads both "button" and "toggle", which share one spec type. The kind passed by the caller picks
// the section name used in messages and the set of known keys.
SelectableSpec TemplateParser::ReadSelectable(const json& j, const std::string& el, SelectableSpec::Kind kind) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  const char* section = kind == SelectableSpec::Kind::Button ? "button" : "toggle";
  SelectableSpec s;
  s.kind = kind;
  // The kind has to be set before this early return, so that "toggle": true comes back as a toggle
  // and not as whatever kind the spec starts with.
  if (j.is_boolean() && j.get<bool>()) return s;
  if (!j.is_object()) Fail(el, fmt::format("\"{}\" must be an object (or true)", section));
  Reader r{*this, j, el, section, fail};
  if (kind == SelectableSpec::Kind::Button)
    r.WarnUnknown({"interactable"}, source_);
  else
    r.WarnUnknown({"interactable", "isOn", "checkmark"}, source_);
  s.interactable = r.Bool("interactable", true);
  s.isOn = r.Bool("isOn", true);
  s.checkmark = r.String("checkmark", "");
  return s;
}

PageViewSpec TemplateParser::ReadPageView(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  PageViewSpec s;
  if (j.is_boolean() && j.get<bool>()) return s;
  if (!j.is_object()) Fail(el, "\"pageView\" must be an object (or true)");
  Reader r{*this, j, el, "pageView", fail};
  r.WarnUnknown({"content", "scrollDuration"}, source_);
  s.content = r.String("content", "");
  // A negative duration is raised to 0 and accepted.
  s.scrollDuration = std::max(0.0f, r.Number("scrollDuration", s.scrollDuration));
  return s;
}

// Reads a primitive with its dimensions and an optional material. ReadSkinnedMesh calls it as
// well, once for materials and once for piece shapes, so a change to the accepted keys or checks
// here also affects skinned meshes.
MeshSpec TemplateParser::ReadMesh(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"mesh\" must be an object");
  Reader r{*this, j, el, "mesh", fail};
  r.WarnUnknown({"primitive", "size", "radius", "innerRadius", "height", "tube", "arc", "segments", "material"}, source_);
  MeshSpec s;
  // A primitive is required. A missing key is looked up as an empty name, and the error then shows
  // "" as the name that was not recognised.
  const std::string kind = r.String("primitive", "");
  const auto k = PrimitiveKindFromName(kind);
  if (!k)
    Fail(el, fmt::format("\"mesh.primitive\" \"{}\" is not one of box, sphere, cylinder, cone, disc, ring, plane, torusArc",
                         kind));
  Primitive& p = s.primitive;
  p.kind = *k;
  // One number makes all three sides equal: a size of 2 is read as (2, 2, 2).
  p.size = r.Vec<3>("size", p.size, true);
  p.radius = r.Number("radius", p.radius);
  p.innerRadius = r.Number("innerRadius", p.innerRadius);
  p.height = r.Number("height", p.height);
  p.tube = r.Number("tube", p.tube);
  p.arcDegrees = r.Number("arc", p.arcDegrees);
  p.segments = r.Int("segments", p.segments);
  // Bounded on both sides: fewer than 3 segments cannot enclose an area, and the upper limit caps
  // how much geometry one template value can ask for.
  if (p.segments < 3 || p.segments > 512) Fail(el, "\"mesh.segments\" must be 3 … 512");
  if (p.radius < 0.0f || p.innerRadius < 0.0f || p.height < 0.0f || p.tube < 0.0f)
    Fail(el, "mesh dimensions must not be negative");
  // Compares the final values, so a ring that gives only innerRadius is measured against the
  // default radius. Equal radii fail too, since such a ring would have no width. Other kinds skip
  // this test.
  if (p.kind == PrimitiveKind::Ring && p.innerRadius >= p.radius)
    Fail(el, "\"mesh.innerRadius\" of a ring must be below its \"radius\"");
  // Without this section the material keeps the defaults of its spec. With it, even an empty
  // object sets the lit shader, no texture and not transparent.
  if (j.contains("material")) {
    const json& m = j["material"];
    if (!m.is_object()) Fail(el, "\"mesh.material\" must be an object");
    Reader mr{*this, m, el, "mesh.material", fail};
    mr.WarnUnknown({"color", "texture", "shader", "transparent"}, source_);
    s.material.color = mr.ColorValue("color", s.material.color);
    s.material.texture = mr.String("texture", "");
    s.material.shader = mr.String("shader", Material::kLit);
    s.material.transparent = mr.Bool("transparent", false);
  }
  return s;
}

// Reads one collider. ReadNode calls it once per entry when the node lists several.
ColliderSpec TemplateParser::ReadCollider(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"collider\" must be an object or a list of objects");
  Reader r{*this, j, el, "collider", fail};
  r.WarnUnknown({"shape", "center", "size", "radius", "trigger"}, source_);
  ColliderSpec s;
  // Checked by hand because the enum reader treats a missing key as "use the fallback", which
  // would quietly pick a shape for the user.
  if (!j.contains("shape")) Fail(el, "\"collider.shape\" is missing (box, sphere or plane)");
  s.shape = r.Enum<ColliderShape>("shape", s.shape,
                                  {{"box", ColliderShape::Box}, {"sphere", ColliderShape::Sphere}, {"plane", ColliderShape::Plane}});
  s.center = r.Vec<3>("center", s.center);
  // Depends on the shape read above: a plane without a size gets 10 by 10 with no height, other
  // shapes use the default of the spec. An explicit size wins in each case.
  s.size = r.Vec<3>("size", s.shape == ColliderShape::Plane ? glm::vec3(10.0f, 0.0f, 10.0f) : s.size, true);
  s.radius = r.Number("radius", s.radius);
  s.trigger = r.Bool("trigger", false);
  return s;
}

// Reads the camera section, where true stands for a camera with all defaults. The range checks run
// on final values, after defaults have been filled in.
CameraSpec TemplateParser::ReadCamera(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  CameraSpec s;
  if (j.is_boolean() && j.get<bool>()) return s;
  if (!j.is_object()) Fail(el, "\"camera\" must be an object (or true)");
  Reader r{*this, j, el, "camera", fail};
  r.WarnUnknown({"fieldOfView", "near", "far", "clear", "background", "skyTop", "skyHorizon", "skyBottom", "depth",
                 "cullingMask"},
                source_);
  s.fieldOfView = r.Number("fieldOfView", s.fieldOfView);
  // Both ends are excluded: 0 and 180 degrees fail, since a perspective view has no usable width
  // at either.
  if (s.fieldOfView <= 0.0f || s.fieldOfView >= 180.0f) Fail(el, "\"camera.fieldOfView\" must be between 0 and 180");
  s.nearClip = r.Number("near", s.nearClip);
  s.farClip = r.Number("far", s.farClip);
  // Tests the two planes as a pair, so a lone "far" that lies at or below the default near plane
  // fails as well.
  if (s.nearClip <= 0.0f || s.farClip <= s.nearClip) Fail(el, "\"camera.near\" must be positive and below \"far\"");
  s.clear = r.Enum<CameraClear>("clear", s.clear,
                                {{"sky", CameraClear::SkyGradient},
                                 {"color", CameraClear::SolidColor},
                                 {"depth", CameraClear::DepthOnly},
                                 {"nothing", CameraClear::Nothing}});
  s.background = r.ColorValue("background", s.background);
  // Assigned only when given, so a missing sky colour leaves the field as the spec made it. The
  // empty fallback is never used, since the key is known to exist at this point.
  if (j.contains("skyTop")) s.skyTop = r.ColorValue("skyTop", {});
  if (j.contains("skyHorizon")) s.skyHorizon = r.ColorValue("skyHorizon", {});
  if (j.contains("skyBottom")) s.skyBottom = r.ColorValue("skyBottom", {});
  s.depth = r.Number("depth", 0.0f);
  if (j.contains("cullingMask")) {
    const json& m = j["cullingMask"];
    if (!m.is_array() || !std::all_of(m.begin(), m.end(), [](const json& e) {
          return e.is_number_integer() && e.get<int>() >= 0 && e.get<int>() < 32;
        }))
      Fail(el, "\"camera.cullingMask\" must be a list of layers 0 … 31");
    // The default mask is cleared first, so the list names exactly the layers that are drawn. [0,
    // 5] sets bits 0 and 5, giving 1 + 32 = 33, and an empty list gives 0.
    s.cullingMask = 0;
    // The unsigned 1 matters for layer 31, whose bit is the sign bit of a signed int. Naming a
    // layer twice has no further effect.
    for (const json& layer : m) s.cullingMask |= 1u << layer.get<int>();
  }
  return s;
}

LightSpec TemplateParser::ReadLight(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  LightSpec s;
  if (j.is_boolean() && j.get<bool>()) return s;
  if (!j.is_object()) Fail(el, "\"light\" must be an object (or true)");
  Reader r{*this, j, el, "light", fail};
  r.WarnUnknown({"type", "color", "intensity", "ambient"}, source_);
  // The type may be left out. If it is written it must be the one supported value, so an
  // unsupported light fails here and does not turn into a directional one.
  if (j.contains("type") && r.String("type", "") != "directional") Fail(el, "\"light.type\" must be \"directional\"");
  s.color = r.ColorValue("color", s.color);
  s.intensity = r.Number("intensity", s.intensity);
  if (j.contains("ambient")) s.ambient = r.ColorValue("ambient", {});
  return s;
}

// Reads the audio section. Unlike a camera or a light, it has no short form with true.
AudioSpec TemplateParser::ReadAudio(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"audio\" must be an object");
  Reader r{*this, j, el, "audio", fail};
  r.WarnUnknown({"clip", "loop", "volume"}, source_);
  AudioSpec s;
  s.clip = r.String("clip", "");
  s.loop = r.Bool("loop", false);
  // Out of range volumes are clamped: 2 becomes 1 and a negative value becomes 0.
  s.volume = std::clamp(r.Number("volume", 1.0f), 0.0f, 1.0f);
  return s;
}

// Builds an animator controller in dependency order: clips first, then parameters, states, the
// default state and transitions. Each step checks names against what earlier steps stored, so the
// steps cannot be swapped; the order of the keys in the JSON does not matter.
std::shared_ptr<AnimatorController> TemplateParser::ReadAnimator(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"animator\" must be an object");
  Reader r{*this, j, el, "animator", fail};
  r.WarnUnknown({"parameters", "default", "states", "transitions", "clips"}, source_);
  auto controller = std::make_shared<AnimatorController>();

  // Exists only to look clips up by name while the states are read. States share ownership of the
  // clips they play, and a clip that no state uses is dropped when this method returns.
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  if (j.contains("clips")) {
    const json& list = j["clips"];
    if (!list.is_array()) Fail(el, "\"animator.clips\" must be a list");
    for (const json& c : list) {
      if (!c.is_object()) Fail(el, "each of \"animator.clips\" must be an object");
      Reader cr{*this, c, el, "animator.clips", fail};
      cr.WarnUnknown({"name", "length", "loop", "curves"}, source_);
      auto clip = std::make_shared<AnimationClip>();
      clip->name = cr.String("name", "");
      if (clip->name.empty()) Fail(el, "an animation clip needs a \"name\"");
      const std::string where = "clip \"" + clip->name + "\"";
      clip->loop = cr.Bool("loop", false);
      // The latest key time over all curves of this clip, used below as its length when none is
      // given. It starts at 0, so a clip without curves has length 0.
      float lastKey = 0.0f;
      if (c.contains("curves")) {
        if (!c["curves"].is_array()) Fail(el, where + ": \"curves\" must be a list");
        for (const json& cv : c["curves"]) {
          if (!cv.is_object()) Fail(el, where + ": each curve must be an object");
          Reader vr{*this, cv, el, "animator.clips.curves", fail};
          vr.WarnUnknown({"path", "property", "keys"}, source_);
          AnimationCurve curve;
          curve.path = vr.String("path", "");
          const std::string prop = vr.String("property", "");
          // Writes the property through its second argument and reports whether the name was
          // known, so curve.property may be used only after this check.
          if (!AnimPropertyFromName(prop, curve.property))
            Fail(el, fmt::format("{}: property \"{}\" is not one of localPosition, localEulerAngles, localScale, active, "
                                 "color, alpha, anchoredPosition, fillAmount",
                                 where, prop));
          // The number of values per key follows from the property. With a width of 3 a key has 4
          // numbers, such as [0.5, 1, 2, 3]: the time 0.5 followed by three values.
          const int width = AnimPropertyWidth(curve.property);
          if (!cv.contains("keys") || !cv["keys"].is_array() || cv["keys"].empty())
            Fail(el, where + ": a curve needs \"keys\"");
          for (const json& key : cv["keys"]) {
            if (!key.is_array() || static_cast<int>(key.size()) != width + 1 ||
                !std::all_of(key.begin(), key.end(), [](const json& e) { return e.is_number(); }))
              Fail(el, fmt::format("{}: each key of \"{}\" must be [time, {} value{}]", where, prop, width,
                                   width == 1 ? "" : "s"));
            Keyframe k;
            k.time = key[0].get<float>();
            for (int i = 0; i < width; ++i) k.value[i] = key[static_cast<std::size_t>(i) + 1].get<float>();
            // Keys are not sorted here, only checked against the one before. Two keys at the same
            // time are accepted; a step back in time is an error.
            if (!curve.keys.empty() && k.time < curve.keys.back().time)
              Fail(el, where + ": keys must be in increasing time");
            curve.keys.push_back(k);
            lastKey = std::max(lastKey, k.time);
          }
          clip->curves.push_back(std::move(curve));
        }
      }
      // A written length wins over the derived one, even when it is shorter than the last key.
      // With keys at 0 and 1.5 and no "length", the clip lasts 1.5.
      clip->length = cr.Number("length", lastKey);
      if (clip->length < 0.0f) Fail(el, where + ": \"length\" must not be negative");
      // Checked before storing, because assigning to the map would otherwise replace the earlier
      // clip without a word.
      if (clips.count(clip->name)) Fail(el, where + " is defined twice");
      clips[clip->name] = clip;
    }
  }

  if (j.contains("parameters")) {
    const json& p = j["parameters"];
    if (!p.is_object()) Fail(el, "\"animator.parameters\" must map names to true or false");
    // The JSON library keeps object keys sorted, so parameters arrive in alphabetical order and
    // not in the order they were written. Look them up by name, not by position.
    for (const auto& [name, value] : p.items()) {
      if (!value.is_boolean()) Fail(el, fmt::format("animator parameter \"{}\" must be true or false", name));
      controller->parameters.emplace_back(name, value.get<bool>());
    }
  }

  // Required even if everything else is empty. The negated lookup also guards the loop below from
  // reading a missing key.
  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    Fail(el, "\"animator.states\" must list at least one state");
  for (const json& s : j["states"]) {
    if (!s.is_object()) Fail(el, "each of \"animator.states\" must be an object");
    Reader sr{*this, s, el, "animator.states", fail};
    sr.WarnUnknown({"name", "clip", "speed"}, source_);
    AnimatorState state;
    state.name = sr.String("name", "");
    if (state.name.empty()) Fail(el, "an animator state needs a \"name\"");
    // Looks only at states already added, so it must run before the push at the end of the loop.
    if (controller->FindState(state.name)) Fail(el, fmt::format("animator state \"{}\" is defined twice", state.name));
    const std::string clipName = sr.String("clip", "");
    // A state may have no clip, and its clip pointer then stays empty. A name that is given must
    // match one of the clips above, so a typo is not mistaken for a state without a clip.
    if (!clipName.empty()) {
      auto it = clips.find(clipName);
      if (it == clips.end()) Fail(el, fmt::format("animator state \"{}\" plays clip \"{}\", which is not defined", state.name, clipName));
      state.clip = it->second;
    }
    state.speed = sr.Number("speed", 1.0f);
    controller->states.push_back(std::move(state));
  }
  // Resolved after all states are known, so it can name any of them. If it is left out the name
  // stays empty, which is accepted.
  controller->defaultState = r.String("default", "");
  if (!controller->defaultState.empty() && !controller->FindState(controller->defaultState))
    Fail(el, fmt::format("animator default state \"{}\" is not defined", controller->defaultState));

  if (j.contains("transitions")) {
    const json& list = j["transitions"];
    if (!list.is_array()) Fail(el, "\"animator.transitions\" must be a list");
    for (const json& t : list) {
      if (!t.is_object()) Fail(el, "each of \"animator.transitions\" must be an object");
      Reader tr{*this, t, el, "animator.transitions", fail};
      tr.WarnUnknown({"from", "to", "when", "exitTime"}, source_);
      AnimatorTransition tran;
      tran.from = tr.String("from", "");
      tran.to = tr.String("to", "");
      // A transition may leave "from" out, and only a name that is given is checked. "to" has no
      // such exception: state names are never empty, so a missing target fails the next test.
      if (!tran.from.empty() && !controller->FindState(tran.from))
        Fail(el, fmt::format("animator transition from \"{}\", which is not a state", tran.from));
      if (!controller->FindState(tran.to)) Fail(el, fmt::format("animator transition to \"{}\", which is not a state", tran.to));
      if (t.contains("when")) {
        if (!t["when"].is_object()) Fail(el, "\"animator.transitions.when\" must map parameters to true or false");
        for (const auto& [param, value] : t["when"].items()) {
          // Parameters must be declared, so a misspelt condition is caught while loading.
          if (!controller->HasParameter(param))
            Fail(el, fmt::format("animator transition tests \"{}\", which is not a parameter", param));
          if (!value.is_boolean()) Fail(el, fmt::format("animator condition \"{}\" must be true or false", param));
          tran.conditions.push_back({param, value.get<bool>()});
        }
      }
      if (t.contains("exitTime")) tran.exitTime = tr.Number("exitTime", 1.0f);
      // Checked after both parts are read. An empty "when" object counts as no conditions, so it
      // needs an exitTime beside it.
      if (tran.conditions.empty() && !tran.exitTime)
        Fail(el, "an animator transition needs conditions (\"when\") or an \"exitTime\"");
      controller->transitions.push_back(std::move(tran));
    }
  }
  return controller;
}

// Reads bones, then materials, then pieces. The order matters, because each piece is checked
// against the bone names and the number of materials already collected.
SkinnedMeshSpec TemplateParser::ReadSkinnedMesh(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"skinnedMesh\" must be an object");
  Reader r{*this, j, el, "skinnedMesh", fail};
  r.WarnUnknown({"bones", "rootBone", "materials", "pieces"}, source_);
  SkinnedMeshSpec s;
  if (j.contains("bones")) {
    const json& b = j["bones"];
    if (!b.is_array() || !std::all_of(b.begin(), b.end(), [](const json& e) { return e.is_string(); }))
      Fail(el, "\"skinnedMesh.bones\" must be a list of node names");
    for (const json& name : b) s.bones.push_back(name.get<std::string>());
  }
  s.rootBone = r.String("rootBone", "");
  // A material reads like a mesh's; borrowing that reader keeps the two from drifting apart.
  auto material = [&](const json& m) { return ReadMesh(json{{"primitive", "box"}, {"material", m}}, el).material; };
  if (j.contains("materials")) {
    if (!j["materials"].is_array()) Fail(el, "\"skinnedMesh.materials\" must be a list of materials");
    // ReadMesh needs a primitive, so the helper hands it a box and keeps only the material. Errors
    // in these entries therefore mention mesh.material.
    for (const json& m : j["materials"]) s.materials.push_back(material(m));
  }
  if (j.contains("pieces")) {
    if (!j["pieces"].is_array()) Fail(el, "\"skinnedMesh.pieces\" must be a list");
    for (const json& p : j["pieces"]) {
      if (!p.is_object()) Fail(el, "each of \"skinnedMesh.pieces\" must be an object");
      Reader pr{*this, p, el, "skinnedMesh.pieces", fail};
      SkinnedPieceSpec piece;
      piece.bone = pr.String("bone", "");
      // A piece may leave its bone out, but one that is named must be in the bone list.
      if (!piece.bone.empty() && std::find(s.bones.begin(), s.bones.end(), piece.bone) == s.bones.end())
        Fail(el, fmt::format("a skinned mesh piece is bound to \"{}\", which is not in \"skinnedMesh.bones\"", piece.bone));
      // An index into the materials list, counted from 0: with two materials, 0 and 1 are valid.
      // When no materials are listed there is nothing to compare with, so any index that is not
      // negative passes.
      piece.piece.material = pr.Int("material", 0);
      if (piece.piece.material < 0 ||
          (!s.materials.empty() && piece.piece.material >= static_cast<int>(s.materials.size())))
        Fail(el, "\"skinnedMesh.pieces.material\" must index \"skinnedMesh.materials\"");
      piece.piece.position = pr.Vec<3>("position", glm::vec3(0.0f));
      piece.piece.rotation = pr.Vec<3>("rotation", glm::vec3(0.0f));
      piece.piece.scale = pr.Vec<3>("scale", glm::vec3(1.0f), true);
      // ReadMesh gets a copy without the piece's own keys. Left in, "material" would fail there,
      // since here it is a number and ReadMesh expects an object, and the others would be reported
      // as unknown.
      json shape = p;
      for (const char* key : {"bone", "material", "position", "rotation", "scale"}) shape.erase(key);
      // Also does the unknown key check for the piece, so a stray key is reported under "mesh". A
      // key added to pieces must be added to the erase list above as well.
      piece.piece.primitive = ReadMesh(shape, el).primitive;
      s.pieces.push_back(std::move(piece));
    }
  }
  return s;
}

// Reads the skeleton's animations first and the start settings afterwards, because the start
// animation is checked against the list.
std::shared_ptr<SkeletonData> TemplateParser::ReadSkeleton(const json& j, const std::string& el) {
  auto fail = [this](const std::string& e, const std::string& p) { Fail(e, p); };
  if (!j.is_object()) Fail(el, "\"skeleton\" must be an object");
  Reader r{*this, j, el, "skeleton", fail};
  r.WarnUnknown({"animations", "animation", "loop", "timeScale"}, source_);
  auto data = std::make_shared<SkeletonData>();
  if (j.contains("animations")) {
    if (!j["animations"].is_array()) Fail(el, "\"skeleton.animations\" must be a list");
    for (const json& a : j["animations"]) {
      if (!a.is_object()) Fail(el, "each of \"skeleton.animations\" must be an object");
      Reader ar{*this, a, el, "skeleton.animations", fail};
      ar.WarnUnknown({"name", "duration", "timelines"}, source_);
      SkeletonClip clip;
      clip.name = ar.String("name", "");
      if (clip.name.empty()) Fail(el, "a skeleton animation needs a \"name\"");
      // Compares with the animations stored so far; this one is added only after its timelines
      // have been read.
      if (data->Find(clip.name)) Fail(el, fmt::format("skeleton animation \"{}\" is defined twice", clip.name));
      const std::string where = "skeleton animation \"" + clip.name + "\"";
      // The latest key time over all timelines of this animation, the default for its duration.
      float lastKey = 0.0f;
      if (a.contains("timelines")) {
        if (!a["timelines"].is_array()) Fail(el, where + ": \"timelines\" must be a list");
        for (const json& tl : a["timelines"]) {
          if (!tl.is_object()) Fail(el, where + ": each timeline must be an object");
          Reader tr{*this, tl, el, "skeleton.animations.timelines", fail};
          tr.WarnUnknown({"bone", "property", "keys"}, source_);
          SkeletonTimeline line;
          line.bone = tr.String("bone", "");
          if (line.bone.empty()) Fail(el, where + ": a timeline needs a \"bone\"");
          // A timeline without a property moves the bone, while a name that is given but unknown
          // is an error.
          line.property = tr.Enum<SkeletonProperty>("property", SkeletonProperty::Translate,
                                                    {{"translate", SkeletonProperty::Translate},
                                                     {"rotate", SkeletonProperty::Rotate},
                                                     {"scale", SkeletonProperty::Scale}});
          // Rotation takes one value and the other two take an x and a y, so a rotate key looks
          // like [0.5, 90] and a translate key like [0.5, 10, 20]. Each is one longer than the
          // width because of the time.
          const int width = line.property == SkeletonProperty::Rotate ? 1 : 2;
          if (!tl.contains("keys") || !tl["keys"].is_array() || tl["keys"].empty())
            Fail(el, where + ": a timeline needs \"keys\"");
          for (const json& key : tl["keys"]) {
            if (!key.is_array() || static_cast<int>(key.size()) != width + 1 ||
                !std::all_of(key.begin(), key.end(), [](const json& e) { return e.is_number(); }))
              Fail(el, fmt::format("{}: each key must be [time, {} value{}]", where, width, width == 1 ? "" : "s"));
            SkeletonKey k;
            k.time = key[0].get<float>();
            for (int i = 0; i < width; ++i) k.value[i] = key[static_cast<std::size_t>(i) + 1].get<float>();
            // The same rule as for animator curves: equal times pass, going back in time does not.
            if (!line.keys.empty() && k.time < line.keys.back().time) Fail(el, where + ": keys must be in increasing time");
            line.keys.push_back(k);
            lastKey = std::max(lastKey, k.time);
          }
          clip.timelines.push_back(std::move(line));
        }
      }
      // A written duration takes precedence, even over later keys. Without one, the animation ends
      // at its last key, or has duration 0 if it has no timelines.
      clip.duration = ar.Number("duration", lastKey);
      if (clip.duration < 0.0f) Fail(el, where + ": \"duration\" must not be negative");
      data->animations.push_back(std::move(clip));
    }
  }
  // Left empty when the key is missing, and only a name that is given must exist.
  data->startAnimation = r.String("animation", "");
  if (!data->startAnimation.empty() && !data->Find(data->startAnimation))
    Fail(el, fmt::format("\"skeleton.animation\" \"{}\" is not one of its animations", data->startAnimation));
  data->startLoop = r.Bool("loop", true);
  data->timeScale = r.Number("timeScale", 1.0f);
  // Zero is accepted; only playing backwards is refused.
  if (data->timeScale < 0.0f) Fail(el, "\"skeleton.timeScale\" must not be negative");
  return data;
}

// Reads the component list in order. Type names are not checked against known components here, and
// repeated types are kept as separate entries.
std::vector<ComponentSpec> TemplateParser::ReadComponents(const json& j, const std::string& el) {
  if (!j.is_array()) Fail(el, "\"components\" must be a list");
  std::vector<ComponentSpec> out;
  for (const json& c : j) {
    if (c.is_string()) {
      // A bare string is short for an object with only a type, so "Spin" means the same as
      // {"type": "Spin"}, with empty settings.
      out.push_back({c.get<std::string>(), {}});
      continue;
    }
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      Fail(el, "each component must be a type name or an object with a \"type\"");
    // This loop stands in for the Reader's unknown key check, as no Reader is made for components.
    // The message has the same form.
    for (const auto& [key, value] : c.items())
      if (key != "type" && key != "settings")
        Log::Warn("template {}: node \"{}\": unknown key \"components.{}\" ignored", source_, el, key);
    ComponentSpec spec;
    spec.type = c["type"].get<std::string>();
    if (c.contains("settings")) spec.settings = ReadSettings(c["settings"], el, spec.type);
    out.push_back(std::move(spec));
  }
  return out;
}

// Turns a settings object into typed values for one component. The type name is used only in
// messages; whether the component knows a setting is not checked here. ReadNested uses this for
// overrides too.
TemplateSettings TemplateParser::ReadSettings(const json& j, const std::string& el, const std::string& type) {
  if (!j.is_object()) Fail(el, fmt::format("the settings of component \"{}\" must be an object", type));
  TemplateSettings s;
  // Converts one value that is not a list. It must end in Fail, as there is no value to return for
  // null or for other objects.
  auto scalar = [&](const std::string& key, const json& v) -> TemplateScalar {
    // Whole numbers become doubles as well, so a setting of 3 and one of 3.0 arrive the same way.
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) return v.get<std::string>();
    // An object is accepted only as a reference to a node, with "node" as its single key. Any
    // extra key makes it an error, so a reference cannot carry options.
    if (v.is_object() && v.size() == 1 && v.contains("node") && v["node"].is_string())
      return TemplateNodeRef{v["node"].get<std::string>()};
    // The doubled braces are how the format library prints a literal brace.
    Fail(el, fmt::format("component \"{}\": setting \"{}\" must be a number, a string, true/false or {{\"node\": name}}",
                         type, key));
  };
  for (const auto& [key, value] : j.items()) {
    if (value.is_array()) {
      std::vector<TemplateScalar> items;
      // List items go through the scalar conversion, so a list inside a list is refused. Items may
      // differ in type, and an error names the setting, not the position in the list.
      for (const json& v : value) items.push_back(scalar(key, v));
      s.Set(key, TemplateValue::List(std::move(items)));
    } else {
      // A single value and a list of one stay different: 5 is stored as a scalar, [5] as a list
      // with one item.
      s.Set(key, TemplateValue::Of(scalar(key, value)));
    }
  }
  return s;
}

}  // namespace engine
