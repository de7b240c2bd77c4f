#pragma once
// Turns SDL's events into the engine's input: the left mouse button is pointer 0 (the primary
// button), fingers are touches from pointer 1 on, so the mouse and a finger each keep their own
// rules; Escape (and Android's back) is the back key, Home is Home. Touch-synthesised mouse
// events are dropped so a finger is not counted twice. Losing the focus or closing the window
// cancels whatever is held.

#include <cstdint>
#include <map>

#include <SDL.h>

#include "engine/sdl/ScreenMapping.h"

namespace engine {
class Input;
}

namespace engine::sdl {

class SdlInputMapper {
 public:
  void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
  const ScreenMapping& Mapping() const { return mapping_; }

  // Feeds one event; true when it was an input event the mapper used.
  bool Handle(const SDL_Event& event, Input& input);

  // Pointer ids currently held by fingers (for tests and debugging).
  int HeldFingers() const { return static_cast<int>(fingers_.size()); }

 private:
  int PointerFor(SDL_FingerID finger);
  int FreePointerId() const;

  ScreenMapping mapping_;
  bool mouseHeld_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::sdl
