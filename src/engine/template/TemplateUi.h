#pragma once
// The UI sections of a template node: the rectangle, canvas, image, text, button, toggle, page
// view and mask.

#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/template/Template.h"
#include "engine/template/TemplatePart.h"
#include "engine/template/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class TemplateAttach;

struct UiPart : TemplatePart {
  bool IsUi() const override { return true; }
};

struct CanvasPart : UiPart {
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  float match = 0.0f;
  int sortingOrder = 0;
  void Attach(const TemplateAttach& at) const override;
};

struct ImagePart : UiPart {
  Color color{1.0f};
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool clockwise = true;
  bool preserveAspect = false;
  bool raycast = true;
  void Attach(const TemplateAttach& at) const override;
};

struct TextPart : UiPart {
  std::string text;
  Color color{1.0f};
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font = Text::kDefaultFont;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool raycast = false;
  void Attach(const TemplateAttach& at) const override;
};

struct ButtonPart : UiPart {
  bool interactable = true;
  void Attach(const TemplateAttach& at) const override;
};

struct TogglePart : UiPart {
  bool interactable = true;
  bool isOn = true;
  std::string checkmark;  // node name, "" for the child called "Checkmark"
  void Attach(const TemplateAttach& at) const override;
};

struct PageViewPart : UiPart {
  std::string content;  // node name, "" for the child called "Content"
  float scrollDuration = 0.25f;
  void Attach(const TemplateAttach& at) const override;
};

struct MaskPart : UiPart {
  void Attach(const TemplateAttach& at) const override;
};

// given: for a nested template's reference node, the "rect.*" keys it sets (those override).
RectSpec ReadRect(const TemplateReader& value, std::set<std::string>* given);
// The node's rectangle, with a nested template's reference node (override, or null) laid over.
void AttachRect(const TemplateAttach& at, const TemplateNode& spec, const TemplateNode* override);

void ReadCanvas(const TemplateReader& value, TemplateParts& out);
void ReadImage(const TemplateReader& value, TemplateParts& out);
void ReadText(const TemplateReader& value, TemplateParts& out);
void ReadButton(const TemplateReader& value, TemplateParts& out);
void ReadToggle(const TemplateReader& value, TemplateParts& out);
void ReadPageView(const TemplateReader& value, TemplateParts& out);
void ReadMask(const TemplateReader& value, TemplateParts& out);

}  // namespace engine
