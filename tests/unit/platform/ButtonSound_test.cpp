// The tap of buttons and toggles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "platform/ButtonSound.h"
#include "unit/platform/SoundFixture.h"

namespace {

using Heard = std::vector<std::string>;

class ButtonSoundTest : public test::SoundTest {};

enum class Control { Button, Toggle, None };

// Returns the shared base type, so a case can disable and press either kind of control through one
// pointer. Control::None adds nothing and gives null, which must not be pressed.
engine::Selectable* AddControl(engine::Node* node, Control kind) {
  if (kind == Control::Button) return node->AddComponent<engine::Button>();
  if (kind == Control::Toggle) return node->AddComponent<engine::Toggle>();
  return nullptr;
}

// Each case builds a new object in the same run, so the effects switch is set again every time and
// the events of the start are dropped before the press. An empty list means that nothing at all
// was played.
TEST_F(ButtonSoundTest, APointerDownTapsWhenEffectsAreOnAndTheControlIsInteractable) {
  struct Case {
    const char* name;
    Control control;
    bool interactable;
    bool effects;
    Heard heard;
  };
  const std::vector<Case> cases = {
      {"button", Control::Button, true, true, {"Play music/tap"}},
      {"toggle", Control::Toggle, true, true, {"Play music/tap"}},
      {"disabled button", Control::Button, false, true, {}},
      {"disabled toggle", Control::Toggle, false, true, {}},
      {"effects off", Control::Button, true, false, {}},
  };
  for (const auto& c : cases) {
    if (c.effects)
      run->Sound().OpenEffect();
    else
      run->Sound().CloseEffect();
    engine::Node* node = engine::Node::Create(c.name);
    engine::Selectable* control = AddControl(node, c.control);
    auto* sound = node->AddComponent<tallowfen::ButtonSound>();
    run->backend.Step();  // ButtonSound starts
    // Stops the test here, since the lines below dereference the source.
    ASSERT_TRUE(sound->source) << c.name;
    // No AudioSource was added by the test, so the component must have put one on the object
    // itself.
    EXPECT_EQ(sound->source.Get(), node->GetComponent<engine::AudioSource>()) << "its own output";
    EXPECT_FALSE(sound->source->loop);
    run->Heard();

    // Changed after ButtonSound has started, so a silent disabled control shows that the state is
    // looked at when the press comes, not once at the start.
    control->SetInteractable(c.interactable);
    control->PointerDown();
    EXPECT_EQ(run->Heard(), c.heard) << c.name;
  }
}

// The counterpart to the cases above: the object brings its own AudioSource, and the component
// must take that one instead of adding a second.
TEST_F(ButtonSoundTest, TheTapUsesTheOutputAlreadyOnTheObjectAndStopsWithTheComponent) {
  engine::Node* node = engine::Node::Create("shopButton");
  auto* existing = node->AddComponent<engine::AudioSource>();
  auto* button = node->AddComponent<engine::Button>();
  auto* sound = node->AddComponent<tallowfen::ButtonSound>();
  run->backend.Step();
  EXPECT_EQ(sound->source.Get(), existing);
  EXPECT_EQ(sound->btn.Get(), button);
  EXPECT_FALSE(sound->tg);
  ASSERT_NE(sound->clip, nullptr);
  // Compared by pointer: the component holds the sound manager's own clip, not a copy loaded for
  // this button.
  EXPECT_EQ(sound->clip, run->Sound().GetAudioClip("tap")) << "one clip for every button";

  button->PointerDown();
  button->PointerDown();
  EXPECT_EQ(run->Heard(), (Heard{"Play music/tap", "Play music/tap"}));

  engine::Destroy(sound);
  // Lets the removal take effect before the button is pressed again.
  run->backend.Step();
  button->PointerDown();
  EXPECT_EQ(run->Heard(), (Heard{})) << "a removed ButtonSound no longer listens";
  // Silence alone could have other causes; a count of 0 shows that the listener was really taken
  // off the button, which lives on after the component.
  EXPECT_EQ(button->onPointerDown.ListenerCount(), 0);
}

// Here the press is a screen position sent through the backend, not a direct call of PointerDown,
// so finding the touched button is tested as well. That is why the button gets a canvas, a size
// and an image.
TEST_F(ButtonSoundTest, ATouchOnAButtonOnScreenTapsAtOnceAndOnlyOnce) {
  engine::Node* canvas = engine::Node::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::Node* node = engine::Node::Create("startButton", canvas);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetSize({300.0f, 120.0f});
  node->AddComponent<engine::Image>();
  node->AddComponent<engine::Button>();
  node->AddComponent<tallowfen::ButtonSound>();
  run->backend.Step();
  // Clears the events of the start, so that the first check hears only the touch beside the
  // button.
  run->Heard();
  const glm::vec2 centre = rect->ScreenCenter();

  run->backend.Press(centre + glm::vec2(1000.0f, 0.0f));  // beside the button
  run->backend.Step();
  run->backend.Release(centre + glm::vec2(1000.0f, 0.0f));
  run->backend.Step();
  EXPECT_EQ(run->Heard(), (Heard{}));

  run->backend.Press(centre);
  run->backend.Step();
  EXPECT_EQ(run->Heard(), (Heard{"Play music/tap"})) << "the tap comes with the finger going down";
  run->backend.RunFrames(10);  // held
  run->backend.Release(centre);
  run->backend.Step();
  // Covers the ten held frames and the release together: neither repeats the tap.
  EXPECT_EQ(run->Heard(), (Heard{}));
}

TEST_F(ButtonSoundTest, ATemplatesButtonCarriesItsTapByName) {
  // Panels put the tap on their buttons in their templates, so the game registers the type.
  tallowfen::RegisterPlatformComponents();
  auto panel = engine::Template::Parse(R"({"name": "retryButton", "rect": {"size": [300, 120]}, "button": {},
                                           "components": [{"type": "ButtonSound"}]})",
                                       "test panel");
  ASSERT_TRUE(panel);
  engine::Node* node = panel->Instantiate();
  // The test never adds the component itself, so finding it shows that the type name in the
  // template was resolved.
  ASSERT_TRUE(node->GetComponent<tallowfen::ButtonSound>());
  run->backend.Step();
  run->Heard();
  node->GetComponent<engine::Button>()->PointerDown();
  EXPECT_EQ(run->Heard(), (Heard{"Play music/tap"}));
}

// With neither a button nor a toggle to listen to, the component must still start without failing,
// leave both references empty and play nothing.
TEST_F(ButtonSoundTest, AnObjectWithoutAControlStaysSilent) {
  engine::Node* node = engine::Node::Create("label");
  auto* sound = node->AddComponent<tallowfen::ButtonSound>();
  run->backend.Step();
  EXPECT_FALSE(sound->btn);
  EXPECT_FALSE(sound->tg);
  EXPECT_EQ(run->Heard(), (Heard{}));
}

}  // namespace
