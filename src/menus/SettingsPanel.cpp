/*
 * Shows the stored settings on a card and passes each change on at once, with no separate step to
 * apply them. Awake wires two volume sliders and four switches. A volume button steps the value
 * through SoundManager, and Refresh then redraws both sliders from Settings. A switch moves its
 * own knob and stores its value, and the fullscreen one also changes the window.
 */
#include "menus/SettingsPanel.h"

#include <string>

#include "core/Settings.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/SoundManager.h"

namespace tallowfen {

// The key is a prefix: "Music" gives MusicDown, MusicUp, MusicFill and MusicValue. The order in
// the braces has to match Slider.
SettingsPanel::Slider SettingsPanel::SliderRefs(const engine::TemplateSettings& settings, const char* key) {
  const std::string k(key);
  return {settings.NodeRef(k + "Down"), settings.NodeRef(k + "Up"), settings.NodeRef(k + "Fill"),
          settings.NodeRef(k + "Value")};
}

void SettingsPanel::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  music_ = SliderRefs(settings, "Music");
  effects_ = SliderRefs(settings, "Effects");
  fullscreen_ = settings.NodeRef("Fullscreen");
  reducedMotion_ = settings.NodeRef("ReducedMotion");
  colourSafe_ = settings.NodeRef("ColourSafe");
  aimAssist_ = settings.NodeRef("AimAssist");
}

void SettingsPanel::Awake() {
  SlidePanel::Awake();
  const Settings& settings = Settings::GetInstance();
  BindSlider(music_, &SettingsPanel::StepMusic);
  BindSlider(effects_, &SettingsPanel::StepEffects);
  // What the window is now: F11 may have switched it since the setting was stored.
  const engine::Runtime& rt = engine::Runtime::Current();
  BindSwitch(fullscreen_, rt.IsFullscreen() || settings.Fullscreen(), &SettingsPanel::SetFullscreen);
  BindSwitch(reducedMotion_, settings.ReducedMotion(), &SettingsPanel::SetReducedMotion);
  BindSwitch(colourSafe_, settings.ColourSafe(), &SettingsPanel::SetColourSafe);
  BindSwitch(aimAssist_, settings.AimAssist(), &SettingsPanel::SetAimAssist);
  // BindSwitch has already put the switches in their places, but BindSlider only wires buttons, so
  // the volumes are drawn here.
  Refresh();
}

// The member pointer lets one function serve both sliders. The number passed on is a direction, so
// the music slider's down button ends in StepMusic(-1).
void SettingsPanel::BindSlider(const Slider& slider, void (SettingsPanel::*step)(int)) {
  engine::Handle<SettingsPanel> self(this);
  auto bind = [&](const engine::Handle<engine::Node>& node, int steps) {
    if (auto* button = Widget<engine::Button>(node))
      button->onClick.AddListener([self, step, steps] {
        // Clicks that come while the card is closing are ignored.
        if (SettingsPanel* panel = self.Get(); panel && !panel->IsClosing()) (panel->*step)(steps);
      });
  };
  bind(slider.down, -1);
  bind(slider.up, 1);
}

void SettingsPanel::BindSwitch(const engine::Handle<engine::Node>& node, bool on, void (SettingsPanel::*set)(bool)) {
  engine::Toggle* toggle = Widget<engine::Toggle>(node);
  if (!toggle) return;
  // The state is set before the listener is added, so opening the card does not write the setting
  // back. The knob therefore has to be placed by hand.
  toggle->SetIsOn(on, false);
  ShowKnob(node.Get(), on);
  engine::Handle<SettingsPanel> self(this);
  engine::Handle<engine::Node> where = node;
  toggle->onValueChanged.AddListener([self, set, where](bool value) {
    ShowKnob(where.Get(), value);
    if (SettingsPanel* panel = self.Get()) (panel->*set)(value);
  });
}

// The knob sits KnobOffset to the right of its anchor when on and as far to the left when off. A
// toggle without a "Knob" below it is left as it is.
void SettingsPanel::ShowKnob(engine::Node* toggle, bool on) {
  engine::Node* knob = toggle ? toggle->FindDeep("Knob") : nullptr;
  auto* r = knob ? knob->GetComponent<engine::RectTransform>() : nullptr;
  if (r) r->SetAnchoredPosition({on ? KnobOffset : -KnobOffset, 0.0f});
}

// The percentage runs from 0 to 100: 40 fills 0.4 of the bar and reads "40%", while 0 reads "Off".
// At each end the button leading further out is switched off.
void SettingsPanel::ShowVolume(const Slider& slider, int percent) {
  if (auto* fill = Widget<engine::Image>(slider.fill)) fill->SetFillAmount(static_cast<float>(percent) / 100.0f);
  if (auto* value = Widget<engine::Text>(slider.value)) value->text = percent == 0 ? "Off" : std::to_string(percent) + "%";
  if (auto* down = Widget<engine::Button>(slider.down)) down->SetInteractable(percent > 0);
  if (auto* up = Widget<engine::Button>(slider.up)) up->SetInteractable(percent < 100);
}

void SettingsPanel::Refresh() {
  const Settings& settings = Settings::GetInstance();
  ShowVolume(music_, settings.MusicVolume());
  ShowVolume(effects_, settings.EffectVolume());
}

// The step is counted from the stored volume, not from what the card shows, and Refresh reads the
// stored value back. A direction of -1 asks for one VolumeStep less.
void SettingsPanel::StepMusic(int steps) {
  SoundManager::GetInstance().SetMusicVolume(Settings::GetInstance().MusicVolume() + steps * VolumeStep);
  Refresh();
}

void SettingsPanel::StepEffects(int steps) {
  SoundManager::GetInstance().SetEffectVolume(Settings::GetInstance().EffectVolume() + steps * VolumeStep);
  Refresh();
}

// Settings keeps the choice, while the call to the Runtime switches the window now.
void SettingsPanel::SetFullscreen(bool on) {
  Settings::GetInstance().SetFullscreen(on);
  engine::Runtime::Current().SetFullscreen(on);
}

// This switch and the two below only store their value; nothing else is applied from here.
void SettingsPanel::SetReducedMotion(bool on) { Settings::GetInstance().SetReducedMotion(on); }

void SettingsPanel::SetColourSafe(bool on) { Settings::GetInstance().SetColourSafe(on); }

void SettingsPanel::SetAimAssist(bool on) { Settings::GetInstance().SetAimAssist(on); }

// Destroying the node is the end step handed to OutToAct, so the card can leave before it is
// removed.
void SettingsPanel::OnClickClose() {
  OutToAct([node = GetNode()] { engine::Destroy(node); });
}

}  // namespace tallowfen
