#include "engine/sdl/SdlKeyPadMapper.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Input.h"
#include "engine/Log.h"

namespace engine::sdl {
namespace {

std::optional<Key> KeyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_m: return Key::M;
    case SDLK_p: return Key::P;
    default: return std::nullopt;
  }
}

std::optional<Key> PadKeyFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    default: return std::nullopt;
  }
}

// The right trigger draws past half way and lets go under a quarter, so a finger resting near
// the middle does not flicker the draw on and off.
constexpr Sint16 kTriggerDown = 16384;
constexpr Sint16 kTriggerUp = 8192;
// Stick steps per unit: fine enough to aim by, coarse enough that noise is not a stream of moves.
constexpr float kStickSteps = 64.0f;

int StickStep(Sint16 value) {
  return static_cast<int>(std::lround(std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f) * kStickSteps));
}

}  // namespace

SdlKeyPadMapper::SdlKeyPadMapper() {
  // Without the subsystem there are simply no pads; the keyboard still works.
  controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllerSystem_) Log::Warn("no gamepads: {}", SDL_GetError());
}

SdlKeyPadMapper::~SdlKeyPadMapper() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlKeyPadMapper::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(e, input);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return HandlePad(e, input);
    default: return false;
  }
}

bool SdlKeyPadMapper::HandleKey(const SDL_Event& e, Input& input) {
  const std::optional<Key> key = KeyFor(e.key.keysym.sym);
  if (!key) return false;
  if (e.type == SDL_KEYDOWN) {
    if (e.key.repeat) return true;  // auto-repeat is not a new press
    input.KeyDown(*key);
  } else {
    input.KeyUp(*key);
  }
  return true;
}

bool SdlKeyPadMapper::HandlePad(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Plugging in shoots nothing: the pad only speaks once its buttons move.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        Log::Warn("gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.contains(id)) {
        SDL_GameControllerClose(pad);  // announced twice (at start-up and when opened)
        return true;
      }
      pads_[id] = pad;
      triggerArmed_ = false;
      Log::Info("gamepad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return false;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      triggerHeld_ = false;
      stickX_ = stickY_ = 0;
      input.PadLost();
      Log::Info("gamepad disconnected");
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<Key> key = PadKeyFor(e.cbutton.button);
      if (!key) return false;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        input.KeyDown(*key);
      else
        input.KeyUp(*key);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const Sint16 v = e.caxis.value;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          // A trigger found pressed as the pad arrives waits to be let go first: plugging in
          // never starts a draw.
          if (v <= kTriggerUp) triggerArmed_ = true;
          if (!triggerHeld_ && triggerArmed_ && v >= kTriggerDown) {
            triggerHeld_ = true;
            input.KeyDown(Key::PadTrigger);
          } else if (triggerHeld_ && v <= kTriggerUp) {
            triggerHeld_ = false;
            input.KeyUp(Key::PadTrigger);
          }
          return true;
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY: {
          int& step = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
          // SDL's y grows downwards; the engine's up.
          const int now = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? StickStep(v) : -StickStep(v);
          if (now == step) return true;
          step = now;
          input.PadStickMove({static_cast<float>(stickX_) / kStickSteps, static_cast<float>(stickY_) / kStickSteps});
          return true;
        }
        default: return false;
      }
    }
    default: return false;
  }
}

}  // namespace engine::sdl
