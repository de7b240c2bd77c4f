#pragma once
// The settings card, opened from the start screen and the pause panel: music and effects volume
// (stepped sliders, 0 … 100 % by tens; 0 switches the sound off), full screen, reduced motion,
// colour-safe targets and the aim assist. Every change is applied and stored at once; Done, the close button and the
// back key put the card away.

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "menus/SlidePanel.h"

namespace engine {
class Toggle;
}

namespace tallowfen {

class SettingsPanel : public SlidePanel {
 public:
  static constexpr const char* Path = "prefab/ui/settingsPanel";
  static constexpr int VolumeStep = 10;

  void Configure(const engine::TemplateSettings& settings);

  // The sliders' steps (also what the buttons beside them do).
  void StepMusic(int steps);
  void StepEffects(int steps);
  void SetFullscreen(bool on);
  void SetReducedMotion(bool on);
  void SetColourSafe(bool on);
  void SetAimAssist(bool on);

  void OnClickOk() override { OnClickClose(); }
  void OnClickClose() override;
  void OnBack() override { OnClickClose(); }

 protected:
  void Awake() override;

 private:
  struct Slider {
    engine::Handle<engine::Node> down, up, fill, value;
  };
  static Slider SliderRefs(const engine::TemplateSettings& settings, const char* key);
  void BindSlider(const Slider& slider, void (SettingsPanel::*step)(int));
  void BindSwitch(const engine::Handle<engine::Node>& node, bool on, void (SettingsPanel::*set)(bool));
  void ShowVolume(const Slider& slider, int percent);
  // A switch's knob sits at its right end when on, at its left when off.
  static void ShowKnob(engine::Node* toggle, bool on);
  static constexpr float KnobOffset = 40.0f;
  void Refresh();

  Slider music_;
  Slider effects_;
  engine::Handle<engine::Node> fullscreen_;
  engine::Handle<engine::Node> reducedMotion_;
  engine::Handle<engine::Node> colourSafe_;
  engine::Handle<engine::Node> aimAssist_;
};

}  // namespace tallowfen
