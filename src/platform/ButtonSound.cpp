/*
 * Gives a button or toggle its tap sound. Start prepares the audio output and hooks the control's
 * pointer-down event; OnDestroy unhooks it.
 */
#include "platform/ButtonSound.h"

#include "platform/SoundManager.h"

namespace tallowfen {

void ButtonSound::Start() {
  auto* own = GetComponent<engine::AudioSource>();
  // An output already on the object is reused, though its clip and loop setting are overwritten.
  source = own ? own : GetNode()->AddComponent<engine::AudioSource>();
  clip = SoundManager::GetInstance().GetAudioClip("tap");
  source->clip = clip;
  source->loop = false;

  btn = GetComponent<engine::Button>();
  if (!btn) tg = GetComponent<engine::Toggle>();
  engine::Selectable* control = btn ? static_cast<engine::Selectable*>(btn.Get()) : tg.Get();
  if (!control) return;
  // Remembered for OnDestroy; with no control it stays empty and there is nothing to remove.
  hooked_ = control;
  engine::Handle<ButtonSound> self(this);
  listener_ = control->onPointerDown.AddListener([self] {
    if (ButtonSound* sound = self.Get()) sound->OnPointerDown();
  });
}

void ButtonSound::OnDestroy() {
  if (engine::Selectable* control = hooked_.Get()) control->onPointerDown.RemoveListener(listener_);
}

bool ButtonSound::ControlInteractable() const {
  if (engine::Button* button = btn.Get()) return button->Interactable();
  engine::Toggle* toggle = tg.Get();
  return toggle && toggle->Interactable();
}

void ButtonSound::OnPointerDown() {
  // Checked at each press, so changes to the effects setting or the control count from the next
  // one.
  if (!SoundManager::GetInstance().EffectsAudible() || !ControlInteractable()) return;
  if (engine::AudioSource* out = source.Get()) {
    out->SetVolume(SoundManager::GetInstance().EffectShare());
    out->Play();
  }
}

}  // namespace tallowfen
