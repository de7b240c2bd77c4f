#pragma once
// Turns SDL's keyboard keys (other than the back and Home keys, which SdlInputMapper handles)
// and its game controllers into the engine's keys and pad stick: Space and Enter draw, the arrows
// and WASD aim, Tab moves the focus, M mutes, P pauses; a pad's A and right trigger draw, its
// left stick and d-pad aim, B is back, Start pauses. Pads are opened as they are plugged in; one
// unplugged calls off what it held.

#include <map>

#include <SDL.h>

namespace engine {
class Input;
}

namespace engine::sdl {

class SdlKeyPadMapper {
 public:
  SdlKeyPadMapper();
  ~SdlKeyPadMapper();
  SdlKeyPadMapper(const SdlKeyPadMapper&) = delete;
  SdlKeyPadMapper& operator=(const SdlKeyPadMapper&) = delete;

  // Feeds one event; true when it was a key or pad event the mapper used.
  bool Handle(const SDL_Event& event, Input& input);

  int OpenPads() const { return static_cast<int>(pads_.size()); }

 private:
  bool HandleKey(const SDL_Event& event, Input& input);
  bool HandlePad(const SDL_Event& event, Input& input);

  bool controllerSystem_ = false;
  // Open controllers by joystick instance id.
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool triggerHeld_ = false;
  bool triggerArmed_ = false;
  // The stick as last fed, in steps the engine can tell apart (every small wobble is not news).
  int stickX_ = 0;
  int stickY_ = 0;
};

}  // namespace engine::sdl
