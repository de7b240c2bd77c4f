/*
 * Swaps a text's words to suit the input device last used, polling every frame but rewriting only
 * when the device changes.
 */
#include "screens/DeviceHint.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"

namespace tallowfen {

void DeviceHint::Configure(const engine::TemplateSettings& settings) {
  keyboard = settings.String("keyboard");
  pad = settings.String("pad");
}

void DeviceHint::Awake() {
  // Taken before the first Show, which may overwrite the text; from then on touch_ holds the touch
  // words.
  if (auto* text = GetNode()->GetComponent<engine::Text>()) touch_ = text->text;
  Show(engine::Runtime::Current().GetInput().LastDevice());
}

void DeviceHint::Update() {
  const engine::InputDevice device = engine::Runtime::Current().GetInput().LastDevice();
  if (device != shown_) Show(device);
}

void DeviceHint::Show(engine::InputDevice device) {
  shown_ = device;
  auto* text = GetNode()->GetComponent<engine::Text>();
  if (!text) return;
  const std::string& words = device == engine::InputDevice::Keyboard ? keyboard : device == engine::InputDevice::Pad ? pad : touch_;
  // A device with no words configured falls back to the touch words.
  text->text = words.empty() ? touch_ : words;
}

}  // namespace tallowfen
