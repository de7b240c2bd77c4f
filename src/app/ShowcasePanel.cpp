/*
 * Wires a button, an optional sound toggle and a text from a template into a click counter.
 * InstallShowcase registers the component and instantiates the template; Awake then fills the
 * handles Configure left empty, subscribes to the button and prepares the sound. Each click
 * afterwards goes through OnClick, which updates the count before it considers the sound.
 */
#include "app/ShowcasePanel.h"

#include <fmt/format.h>

#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tallowfen::app {

std::string ShowcasePanel::CounterText(int clicks) {
  // Only exactly 1 takes the singular, so 0 gives "0 arrows loosed".
  return clicks == 1 ? "1 arrow loosed" : fmt::format("{} arrows loosed", clicks);
}

ShowcasePanel* ShowcasePanel::Find() {
  for (engine::Node* root : engine::Runtime::Current().GetScene().Roots())
    if (auto* panel = root->GetComponentInChildren<ShowcasePanel>(true)) return panel;
  return nullptr;
}

void ShowcasePanel::Configure(const engine::TemplateSettings& settings) {
  button_ = settings.Get<engine::Button>("button");
  toggle_ = settings.Get<engine::Toggle>("toggle");
  counter_ = settings.Get<engine::Text>("counter");
}

void ShowcasePanel::Awake() {
  engine::Node* node = GetNode();
  auto find = [&](const char* name) {
    engine::Node* n = node->FindDeep(name);
    if (!n) engine::Log::Warn("showcase: no \"{}\" below \"{}\"", name, node->Name());
    return n;
  };
  // A handle that is already set skips the search by name, and with it the warning.
  if (!button_)
    if (engine::Node* n = find(kButtonName)) button_ = n->GetComponent<engine::Button>();
  if (!toggle_)
    if (engine::Node* n = find(kToggleName)) toggle_ = n->GetComponent<engine::Toggle>();
  if (!counter_)
    if (engine::Node* n = find(kCounterName)) counter_ = n->GetComponent<engine::Text>();
  // The callback captures this, so listener_ is kept for OnDestroy to unsubscribe with.
  if (engine::Button* b = button_.Get()) listener_ = b->onClick.AddListener([this] { OnClick(); });
  if (engine::Text* t = counter_.Get()) t->text = CounterText(clicks_);

  source_ = GetComponent<engine::AudioSource>();
  if (!source_) source_ = node->AddComponent<engine::AudioSource>();
  // A missing clip plays as silence; the counter works the same.
  tap_ = engine::Resources::LoadClip(kClickSound);
}

void ShowcasePanel::OnDestroy() {
  // The button may be destroyed before the panel; its handle then reads null and there is nothing
  // to remove.
  if (engine::Button* b = button_.Get()) b->onClick.RemoveListener(listener_);
}

void ShowcasePanel::OnClick() {
  ++clicks_;
  if (engine::Text* t = counter_.Get()) t->text = CounterText(clicks_);
  // With no toggle, the sound counts as on.
  const bool soundOn = !toggle_ || toggle_->IsOn();
  if (soundOn && tap_ && source_) source_->PlayOneShot(tap_);
}

engine::Node* InstallShowcase() {
  // Registration comes before Instantiate because the template attaches the panel by this name;
  // the check lets a repeated call skip it.
  if (!engine::ComponentRegistry::Has("ShowcasePanel"))
    engine::ComponentRegistry::Register<ShowcasePanel>("ShowcasePanel");
  engine::Node* root = engine::Resources::Instantiate(engine::Resources::Load(ShowcasePanel::kTemplatePath));
  if (!root) engine::Log::Error("showcase: \"{}\" cannot be shown", ShowcasePanel::kTemplatePath);
  return root;
}

}  // namespace tallowfen::app
