/*
 * Reads the UI sections of a node and attaches them as components, and handles the node's rect
 * apart from the section parts. Readers check and store settings, and each Attach copies them into
 * its component. Sections that may be a plain true push their part before reading, so the early
 * return leaves a part of defaults behind. The rect can come from the template node and from an
 * override, which AttachRect merges key by key using the names that ReadRect recorded.
 */
#include "engine/template/TemplateUi.h"

#include <algorithm>
#include <memory>

#include "engine/Node.h"
#include "engine/template/TemplateAttach.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {

// When given is set, it receives the name of each rect value that was present in the JSON. The
// returned spec alone cannot tell a value that was written from a default, and AttachRect needs
// that difference for overrides.
RectSpec ReadRect(const TemplateReader& r, std::set<std::string>* given) {
  r.ExpectObject();
  r.WarnUnknown({"anchorMin", "anchorMax", "anchor", "pivot", "anchoredPosition", "size"});
  RectSpec s;
  // The shorthand sets both corners and must come before the two single keys, which then replace
  // their side: anchor [0.5, 0.5] with anchorMin [0, 0.5] gives min (0, 0.5) and max (0.5, 0.5).
  if (r.Has("anchor")) s.anchorMin = s.anchorMax = r.Vec<2>("anchor", glm::vec2(0.5f));
  s.anchorMin = r.Vec<2>("anchorMin", s.anchorMin);
  s.anchorMax = r.Vec<2>("anchorMax", s.anchorMax);
  s.pivot = r.Vec<2>("pivot", s.pivot);
  s.anchoredPosition = r.Vec2or3("anchoredPosition", s.anchoredPosition);
  s.sizeDelta = r.Vec<2>("size", s.sizeDelta);
  if (given) {
    // The shorthand counts as both corners, so an override that uses only anchor replaces both.
    // The names must match those AttachRect looks up.
    if (r.Has("anchor") || r.Has("anchorMin")) given->insert("rect.anchorMin");
    if (r.Has("anchor") || r.Has("anchorMax")) given->insert("rect.anchorMax");
    for (const char* key : {"pivot", "anchoredPosition", "size"})
      if (r.Has(key)) given->insert(std::string("rect.") + key);
  }
  return s;
}

void AttachRect(const TemplateAttach& at, const TemplateNode& s, const TemplateNode* o) {
  Node* node = at.GetNode();
  // A plain node below a UI parent gets a rect too. The parent's RectTransform must already exist
  // at this point, so parents have to be attached before their children.
  const bool parentIsUi = node->Parent() && node->Parent()->GetComponent<RectTransform>();
  const bool overridden = o && o->rect;
  if (!s.IsUi() && !parentIsUi && !overridden) return;
  RectTransform* rt = EnsureRectTransform(node);
  // The node needs a rect but nobody described one, so the component's values are left alone.
  if (!s.rect && !overridden) return;
  // An override on a node without a rect of its own starts from the RectSpec defaults.
  RectSpec r = s.rect.value_or(RectSpec{});
  if (overridden) {
    const RectSpec& over = *o->rect;
    // Copies only the values the override really wrote. If the node has size (100, 40) and a
    // pivot, and the override gives only size (200, 40), the pivot stays the node's.
    auto given = [o](const char* key) { return o->overridden.count(key) > 0; };
    if (given("rect.anchorMin")) r.anchorMin = over.anchorMin;
    if (given("rect.anchorMax")) r.anchorMax = over.anchorMax;
    if (given("rect.pivot")) r.pivot = over.pivot;
    if (given("rect.size")) r.sizeDelta = over.sizeDelta;
    if (given("rect.anchoredPosition")) r.anchoredPosition = over.anchoredPosition;
  }
  rt->SetAnchors(r.anchorMin, r.anchorMax);
  rt->SetPivot(r.pivot);
  rt->SetSizeDelta(r.sizeDelta);
  rt->SetAnchoredPosition3D(r.anchoredPosition);
}

void ReadCanvas(const TemplateReader& r, TemplateParts& out) {
  auto s = std::make_shared<CanvasPart>();
  out.push_back(s);
  if (!r.ExpectObject(true)) return;
  r.WarnUnknown({"referenceResolution", "mode", "match", "sortingOrder"});
  s->referenceResolution = r.Vec<2>("referenceResolution", s->referenceResolution);
  // Both sides have to be above zero; a zero width or height is refused like a negative one.
  if (s->referenceResolution.x <= 0.0f || s->referenceResolution.y <= 0.0f)
    r.Fail("\"canvas.referenceResolution\" must be positive");
  s->matchMode = r.Enum<ScreenMatchMode>("mode", s->matchMode,
                                         {{"matchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                          {"expand", ScreenMatchMode::Expand},
                                          {"shrink", ScreenMatchMode::Shrink}});
  // Values outside the range are pulled in without a complaint: 1.5 becomes 1.
  s->match = std::clamp(r.Number("match", s->match), 0.0f, 1.0f);
  s->sortingOrder = r.Int("sortingOrder", 0);
}

void CanvasPart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<Canvas>([this](Canvas& canvas) {
    canvas.referenceResolution = referenceResolution;
    canvas.matchMode = matchMode;
    canvas.matchWidthOrHeight = match;
    canvas.sortingOrder = sortingOrder;
  });
}

void ReadImage(const TemplateReader& r, TemplateParts& out) {
  r.ExpectObject();
  r.WarnUnknown({"color", "sprite", "type", "fillMethod", "fillAmount", "fillOrigin", "clockwise", "preserveAspect",
                 "raycast"});
  auto s = std::make_shared<ImagePart>();
  s->color = r.ColorValue("color", s->color);
  s->sprite = r.String("sprite", "");
  // The key is optional, but a name that is not listed fails and the complaint lists the accepted
  // ones.
  s->type = r.Enum<ImageType>("type", s->type, {{"simple", ImageType::Simple}, {"filled", ImageType::Filled}});
  s->fillMethod = r.Enum<FillMethod>("fillMethod", s->fillMethod,
                                     {{"horizontal", FillMethod::Horizontal},
                                      {"vertical", FillMethod::Vertical},
                                      {"radial360", FillMethod::Radial360}});
  // The amount is clamped, so 1.2 becomes 1, while a fillOrigin outside its range below is an
  // error.
  s->fillAmount = std::clamp(r.Number("fillAmount", 1.0f), 0.0f, 1.0f);
  s->fillOrigin = r.Int("fillOrigin", 0);
  if (s->fillOrigin < 0 || s->fillOrigin > 3) r.Fail("\"image.fillOrigin\" must be 0 … 3");
  s->clockwise = r.Bool("clockwise", true);
  s->preserveAspect = r.Bool("preserveAspect", false);
  // Images take part in raycasts unless told otherwise; texts are the reverse, see ReadText.
  s->raycast = r.Bool("raycast", true);
  out.push_back(std::move(s));
}

void ImagePart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<Image>([this](Image& image) {
    image.color = color;
    image.sprite = sprite;
    image.type = type;
    image.fillMethod = fillMethod;
    image.fillAmount = fillAmount;
    image.fillOrigin = fillOrigin;
    image.fillClockwise = clockwise;
    image.preserveAspect = preserveAspect;
    image.raycastTarget = raycast;
  });
}

// Requires an object, so a plain true is refused. The text itself may be missing and is then
// empty.
void ReadText(const TemplateReader& r, TemplateParts& out) {
  r.ExpectObject();
  r.WarnUnknown({"text", "color", "fontSize", "alignment", "fontStyle", "font", "richText", "wrap", "lineSpacing",
                 "raycast"});
  auto s = std::make_shared<TextPart>();
  s->text = r.String("text", "");
  s->color = r.ColorValue("color", s->color);
  s->fontSize = r.Number("fontSize", s->fontSize);
  // Zero is refused as well as negative sizes.
  if (s->fontSize <= 0.0f) r.Fail("\"text.fontSize\" must be positive");
  s->alignment = r.Enum<TextAnchor>("alignment", s->alignment,
                                    {{"upperLeft", TextAnchor::UpperLeft},
                                     {"upperCenter", TextAnchor::UpperCenter},
                                     {"upperRight", TextAnchor::UpperRight},
                                     {"middleLeft", TextAnchor::MiddleLeft},
                                     {"middleCenter", TextAnchor::MiddleCenter},
                                     {"middleRight", TextAnchor::MiddleRight},
                                     {"lowerLeft", TextAnchor::LowerLeft},
                                     {"lowerCenter", TextAnchor::LowerCenter},
                                     {"lowerRight", TextAnchor::LowerRight}});
  s->fontStyle = r.Enum<FontStyle>("fontStyle", s->fontStyle,
                                   {{"normal", FontStyle::Normal},
                                    {"bold", FontStyle::Bold},
                                    {"italic", FontStyle::Italic},
                                    {"boldItalic", FontStyle::BoldItalic}});
  s->font = r.String("font", s->font);
  s->richText = r.Bool("richText", true);
  s->wrap = r.Bool("wrap", true);
  s->lineSpacing = r.Number("lineSpacing", 1.0f);
  // Off by default, unlike for an image.
  s->raycast = r.Bool("raycast", false);
  out.push_back(std::move(s));
}

void TextPart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<Text>([this](Text& t) {
    t.text = text;
    t.color = color;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.fontStyle = fontStyle;
    t.font = font;
    t.richText = richText;
    t.wrap = wrap;
    t.lineSpacing = lineSpacing;
    t.raycastTarget = raycast;
  });
}

// A plain true and an empty object give the same interactable button.
void ReadButton(const TemplateReader& r, TemplateParts& out) {
  auto s = std::make_shared<ButtonPart>();
  out.push_back(s);
  if (!r.ExpectObject(true)) return;
  r.WarnUnknown({"interactable"});
  s->interactable = r.Bool("interactable", true);
}

void ButtonPart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<Button>([this](Button& button) { button.SetInteractable(interactable); });
}

void ReadToggle(const TemplateReader& r, TemplateParts& out) {
  auto s = std::make_shared<TogglePart>();
  out.push_back(s);
  if (!r.ExpectObject(true)) return;
  r.WarnUnknown({"interactable", "isOn", "checkmark"});
  s->interactable = r.Bool("interactable", true);
  s->isOn = r.Bool("isOn", true);
  s->checkmark = r.String("checkmark", "");
}

// Attaches in two steps: the toggle is set up at once, and the link to its checkmark is handed to
// Later. The node is looked up right away, since only its graphic may still be missing.
void TogglePart::Attach(const TemplateAttach& at) const {
  Node* check = checkmark.empty() ? nullptr : at.Require(checkmark, "toggle checkmark");
  auto* toggle = at.GetNode()->AddComponentConfigured<Toggle>([this](Toggle& t) {
    t.SetInteractable(interactable);
    t.SetIsOn(isOn, false);
  });
  // The checkmark's graphic may sit on a node further down, not attached yet.
  if (check) at.Later([toggle, check] { toggle->checkmark = check->GetComponent<Graphic>(); });
}

void ReadPageView(const TemplateReader& r, TemplateParts& out) {
  auto s = std::make_shared<PageViewPart>();
  out.push_back(s);
  if (!r.ExpectObject(true)) return;
  r.WarnUnknown({"content", "scrollDuration"});
  s->content = r.String("content", "");
  // A negative duration becomes 0 and is not an error.
  s->scrollDuration = std::max(0.0f, r.Number("scrollDuration", s->scrollDuration));
}

void PageViewPart::Attach(const TemplateAttach& at) const {
  // An empty name means no content was given, and the view's content is then left untouched. A
  // given name goes through Require with a label saying what it is for.
  Node* contentNode = content.empty() ? nullptr : at.Require(content, "page view content");
  at.GetNode()->AddComponentConfigured<PageView>([this, contentNode](PageView& view) {
    view.scrollDuration = scrollDuration;
    if (contentNode) view.content = contentNode;
  });
}

void ReadMask(const TemplateReader& r, TemplateParts& out) {
  // A mask is a plain flag with no settings: true adds the part, false adds nothing, and any other
  // value fails in BoolValue.
  if (r.BoolValue()) out.push_back(std::make_shared<MaskPart>());
}

// Relies on the page view being attached before the mask, as the section table orders them;
// otherwise the check would not see its RectMask and a second one would be added.
void MaskPart::Attach(const TemplateAttach& at) const {
  // A page view puts its own.
  if (!at.GetNode()->GetComponent<RectMask>()) at.GetNode()->AddComponent<RectMask>();
}

}  // namespace engine
