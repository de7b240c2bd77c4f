/*
 * Feeds SDL events to the mapper and checks what the engine's Input reports for them. An event
 * goes through Handle into Input, and becomes visible to the queries at the next BeginFrame, so
 * each step feeds first, begins a frame and then looks. The mouse is pointer 0 and fingers count
 * from 1, and the tests hold the two apart through press, motion, release and cancellation. Most
 * events are built by hand and passed straight in; one test sends them through SDL's own queue.
 */
#include "engine/sdl/SdlInputMapper.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/sdl/ScreenMapping.h"

namespace engine::sdl {
namespace {

// The device id defaults to 0, an ordinary mouse; passing SDL_TOUCH_MOUSEID makes it an event that
// SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The relative motion fields stay zero, so any delta the tests see has to come from the positions.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger coordinates are shares of the window from 0 to 1, measured from the top left, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// The mapping holds the window's size in points, then its size in pixels. In the high-density case
// the scale is 1080 / 540 = 2, so (100, 900) becomes x = 200 and y = 1920 - 1800 = 120.
TEST(ScreenMapping, WindowPointsBecomeBottomLeftPixels) {
  struct Case {
    ScreenMapping m;
    glm::vec2 point, screen;
  };
  const Case cases[] = {
      {{540, 960, 540, 960}, {0, 0}, {0, 960}},        // top-left corner
      {{540, 960, 540, 960}, {540, 960}, {540, 0}},    // bottom-right corner
      {{540, 960, 540, 960}, {100, 900}, {100, 60}},
      {{540, 960, 1080, 1920}, {100, 900}, {200, 120}},  // high-density: two pixels per point
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.m.FromWindow(c.point.x, c.point.y), c.screen);
    EXPECT_EQ(c.m.ToWindow(c.screen), c.point);
  }
  const ScreenMapping m{540, 960, 540, 960};
  // The height is flipped before scaling: (1 - 0.25) * 960 = 720.
  EXPECT_EQ(m.FromNormalized(0.5f, 0.25f), glm::vec2(270, 720));
  EXPECT_EQ(m.FromNormalized(-1.0f, 2.0f), glm::vec2(0, 0));  // clamped into the window
}

class InputMapperTest : public testing::Test {
 protected:
  // Points and pixels are the same size here, so only the flip remains: a window y becomes 960 -
  // y.
  void SetUp() override { mapper.SetMapping({540, 960, 540, 960}); }
  // Drops Handle's result; tests that care whether an event was taken call Handle themselves.
  void Feed(const SDL_Event& e) { mapper.Handle(e, input); }
  SdlInputMapper mapper;
  Input input;
};

TEST_F(InputMapperTest, LeftMouseIsPointerZeroAndPrimaryButton) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 60));
  EXPECT_TRUE(input.GetMouseButtonDown(0));

  Feed(MouseMotion(110, 880));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The positions go from (100, 60) to (110, 80): moving up the window is a positive y.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, 20));

  Feed(MouseButton(SDL_MOUSEBUTTONUP, 110, 880));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // A lifted pointer is still listed for the frame of its release, and is gone in the next one.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

  // Hover without the button moves the mouse position only.
  Feed(MouseMotion(10, 10));
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_EQ(input.MousePosition(), glm::vec2(10, 950));
}

TEST_F(InputMapperTest, OtherButtonsAndTouchSynthesisedMouseAreIgnored) {
  EXPECT_FALSE(mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), input));
  EXPECT_FALSE(mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input));
  EXPECT_FALSE(mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 5, 5), input));  // never pressed
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputMapperTest, FingersAreTouchesFromPointerOneAndNeverTheMouse) {
  Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERDOWN, 91, 0.25f, 0.75f));
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 2);
  // SDL's own ids, 77 and 91, do not come through: fingers are numbered from 1 in the order they
  // land.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270, 480));
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  EXPECT_EQ(input.GetTouch(1).position, glm::vec2(135, 240));
  EXPECT_FALSE(input.GetMouseButton(0)) << "a finger is not the mouse's button";
  EXPECT_FALSE(input.GetMouseButtonDown(0));

  Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // The first frame after the lift still lists the finger as ended; it takes a second one to drop
  // it.
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  // A new finger takes the id that was freed.
  Feed(Finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f));
  input.BeginFrame();
  EXPECT_EQ(mapper.HeldFingers(), 2);
  bool one = false;
  // Searches by id instead of by index, so the test does not depend on where the new finger stands
  // in the list.
  for (const auto& t : input.Touches()) one = one || (t.fingerId == 1 && t.phase == TouchPhase::Began);
  EXPECT_TRUE(one);
  // Motion of a finger never seen down is not invented into a touch.
  EXPECT_FALSE(mapper.Handle(Finger(SDL_FINGERMOTION, 5, 0.2f, 0.2f), input));
}

// Events as SDL itself queues and hands them out: a finger put down and left resting is a touch
// that stands still, not a held mouse button; the mouse pressed meanwhile is pointer 0 with its
// own rules; each lets go on its own.
TEST_F(InputMapperTest, RealSdlTouchEventsKeepTheMouseAndAFingerApart) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Empties SDL's queue into the mapper and then begins one frame, so everything queued since the
  // last call lands in the same frame.
  auto pump = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper.Handle(e, input);
    input.BeginFrame();
  };
  SDL_Event down = Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  down.tfinger.touchId = 1;
  // A result of 1 means the event was queued; 0 would mean that a filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  pump();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  pump();  // resting: nothing new from SDL
  // No event arrived, so it is BeginFrame alone that turns the touch from begun to stationary.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.GetMouseButton(0)) << "a resting finger is not a pressed button";

  SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900);
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  pump();
  EXPECT_TRUE(input.GetMouseButtonDown(0)) << "the mouse is not held off by the finger";
  ASSERT_EQ(input.TouchCount(), 2);
  // Touches are listed in order of arrival: the finger came first, so the mouse is at index 1
  // though its pointer id is 0.
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);

  SDL_Event up = Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
  up.tfinger.touchId = 1;
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  pump();
  EXPECT_TRUE(input.GetMouseButton(0)) << "the finger's lift leaves the mouse held";
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(InputMapperTest, EscapeAndBackAreTheBackKeyHomeIsHomeRepeatIsNoPress) {
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
  // Escape and the back button share one engine key, so Escape has to go up first for the back
  // button to count as a new press.
  Feed(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_HOME));
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKeyDown(Key::Home));
  EXPECT_FALSE(mapper.Handle(KeyEvent(SDL_KEYDOWN, SDLK_a), input));
}

TEST_F(InputMapperTest, FocusLossLetsGoOfEverythingHeld) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  input.BeginFrame();
  // The mouse and the finger are both down at this point, and this one event has to cancel both.
  Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0)) << "a cancelled press is no release";
  // Cancelled pointers stay listed for one frame, as lifted ones do, so that whoever follows them
  // can see how they ended.
  ASSERT_EQ(input.TouchCount(), 2);
  for (const auto& t : input.Touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_EQ(mapper.HeldFingers(), 0);
  // The release that arrives later finds nothing held.
  EXPECT_FALSE(mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 100), input));

  // Closing the window mid-press cancels it the same way.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  input.BeginFrame();
  // The mapper was just shown to hold nothing after the focus loss, so this press is a fresh one
  // and the cancellation is the close event's own doing.
  Feed(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

}  // namespace
}  // namespace engine::sdl
