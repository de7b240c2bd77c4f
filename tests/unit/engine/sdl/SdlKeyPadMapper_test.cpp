// Keys and a gamepad (SDL's virtual joystick, no device or display needed) into the engine's
// input: a pad's draw, aim and release, and plugging in or out never shooting.
#include "engine/sdl/SdlKeyPadMapper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Input.h"

namespace engine::sdl {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// Each key goes through press, repeat and release before the next one starts. Return and the
// keypad's Enter share an engine key, so the second would not count as a new press if the first
// were still down.
TEST(SdlKeyPadMapper, KeysBecomeTheEngineKeysAndRepeatsAreNoNewPress) {
  SdlKeyPadMapper mapper;
  Input input;
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  const Case cases[] = {{SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
                        {SDLK_TAB, Key::Tab},     {SDLK_UP, Key::Up},        {SDLK_a, Key::A},
                        {SDLK_m, Key::M},         {SDLK_p, Key::P}};
  for (const Case& c : cases) {
    EXPECT_TRUE(mapper.Handle(KeyEvent(SDL_KEYDOWN, c.sdl), input));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(c.key));
    // A repeat is still taken by the mapper, though it must not show up as another press.
    EXPECT_TRUE(mapper.Handle(KeyEvent(SDL_KEYDOWN, c.sdl, 1), input));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(c.key));
    EXPECT_TRUE(input.GetKey(c.key));
    mapper.Handle(KeyEvent(SDL_KEYUP, c.sdl), input);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(c.key));
  }
  // The back key is the other mapper's.
  EXPECT_FALSE(mapper.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), input));
}

// Plays a gamepad through SDL's virtual joystick. Tests set buttons and axes on the joystick, and
// Pump carries the changes through SDL's queue and the mapper into the input.
class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this hint SDL holds back joystick events while no window of the program has the
    // focus, and this test has no window. It is set before SDL starts.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Made after SDL_Init, which starts only the events here; PlugIn needs the joystick subsystem,
    // so the mapper has to exist before it is called.
    mapper = std::make_unique<SdlKeyPadMapper>();
    input.SetScreenSize({540.0f, 960.0f});
  }
  // Goes from the device inwards, with SDL last. The checks let it run after a failed setup or
  // after Unplug; 0 is a valid device index, so -1 stands for none.
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    mapper.reset();
    SDL_Quit();
  }

  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Full sets of axes and buttons let the controller's enum values serve directly as joystick
    // indices in Button and Axis.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test needs a handle of its own, because the virtual buttons and axes are set through an
    // open joystick.
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // Delivers the event for the new device; only then can the mapper have opened the pad.
    Pump();
    ASSERT_EQ(mapper->OpenPads(), 1);
  }
  void Unplug() {
    SDL_JoystickClose(joystick);
    // Cleared so that TearDown does not close or detach the same device again.
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Pump();
  }
  // SDL's events into the input, then one frame of it.
  void Pump() {
    // Takes over the values set on the virtual joystick and queues their events; the loop below
    // would otherwise miss them.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper->Handle(e, input);
    input.BeginFrame();
  }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
  void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick, a, v); }
  // A trigger's share pressed: the joystick's full axis is the controller's 0 … 32767.
  void Trigger(float share) {
    // A share of 0 gives -32768 and 1 gives 32767; 0.35 gives about -9830, which the controller
    // reports as roughly 11469.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<Sint16>(-32768.0f + share * 65535.0f));
  }

  std::unique_ptr<SdlKeyPadMapper> mapper;
  Input input;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, TheTriggerDrawsTheStickAimsAndLettingGoReleases) {
  // A virtual trigger starts half way, as if held while plugging in.
  PlugIn();
  Trigger(1.0f);
  Pump();
  EXPECT_FALSE(input.GetMouseButton(0)) << "a trigger held while plugging in draws nothing";
  // The trigger has to be seen at rest once before a pull counts, and this first letting go ends
  // no draw, so it is no release either.
  Trigger(0.0f);
  Pump();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  Trigger(1.0f);
  Pump();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.AimOwner(), AimDevice::Pad);
  EXPECT_EQ(input.LastDevice(), InputDevice::Pad);
  const glm::vec2 centre = input.MousePosition();
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL's vertical axis is negative upwards, while the input's y grows upwards.
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up and right
  Pump();
  EXPECT_GT(input.MousePosition().x, centre.x);
  EXPECT_GT(input.MousePosition().y, centre.y);
  Trigger(0.35f);  // eased off, not yet let go
  Pump();
  EXPECT_TRUE(input.GetMouseButton(0));
  Trigger(0.0f);
  Pump();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(VirtualPad, ButtonsAreThePadKeysAndUnpluggingCallsTheDrawOff) {
  PlugIn();
  Button(SDL_CONTROLLER_BUTTON_B, true);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  Pump();
  EXPECT_TRUE(input.GetKeyDown(Key::PadB));
  EXPECT_TRUE(input.GetKeyDown(Key::PadStart));
  Button(SDL_CONTROLLER_BUTTON_B, false);
  Button(SDL_CONTROLLER_BUTTON_START, false);
  // The A button draws as the trigger does: it presses the primary button as well as its own key.
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  ASSERT_TRUE(input.GetMouseButtonDown(0));
  // One more frame takes the draw past its first, so unplugging interrupts a held button and not a
  // fresh press.
  Pump();
  Unplug();
  EXPECT_EQ(mapper->OpenPads(), 0);
  EXPECT_FALSE(input.GetMouseButtonUp(0)) << "pulling the pad out is no release";
  EXPECT_TRUE(input.GetMouseButtonCanceled(0));
  EXPECT_FALSE(input.GetKey(Key::PadA));
  // Plugged in again, nothing is held.
  PlugIn();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetKey(Key::PadA));
}

}  // namespace
}  // namespace engine::sdl
