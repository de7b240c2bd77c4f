/*
 * Turns SDL mouse, touch and key events into pointer and key calls on Input, with positions
 * converted to screen pixels first. The mouse is pointer 0, and each finger holds its own id from
 * press to release. The result tells the caller whether the event was used.
 */
#include "engine/sdl/SdlInputMapper.h"

#include "engine/Input.h"

namespace engine::sdl {

// With ids 1 and 3 in use the next finger gets 2.
int SdlInputMapper::FreePointerId() const {
  // Pointer 0 is the mouse's; fingers take the lowest id from 1 left.
  for (int id = 1;; ++id) {
    bool taken = false;
    for (const auto& [finger, pointer] : fingers_) taken = taken || pointer == id;
    if (!taken) return id;
  }
}

int SdlInputMapper::PointerFor(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  const int id = FreePointerId();
  fingers_[finger] = id;
  return id;
}

bool SdlInputMapper::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL marks mouse events it makes from touches with this id; taking them would count a
      // finger twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      mouseHeld_ = true;
      input.PointerDown(0, mapping_.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press taken here, so one arriving after a focus loss is
      // dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return false;
      mouseHeld_ = false;
      input.PointerUp(0, mapping_.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      const glm::vec2 p = mapping_.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // With the button held this is a drag of pointer 0, otherwise plain hovering.
      if (mouseHeld_)
        input.PointerMove(0, p);
      else
        input.MouseMove(p);
      return true;
    }
    case SDL_FINGERDOWN:
      input.PointerDown(PointerFor(e.tfinger.fingerId), mapping_.FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      // A finger with no recorded press, or one forgotten on focus loss, is ignored rather than
      // given a new id.
      if (it == fingers_.end()) return false;
      input.PointerMove(it->second, mapping_.FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return false;
      input.PointerUp(it->second, mapping_.FromNormalized(e.tfinger.x, e.tfinger.y));
      // Erased only after PointerUp has used the id, which the next finger may then take.
      fingers_.erase(it);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; break;
        case SDLK_HOME:
        case SDLK_AC_HOME: key = Key::Home; break;
        default: return false;
      }
      if (e.type == SDL_KEYDOWN) {
        if (e.key.repeat) return true;  // auto-repeat is not a new press
        input.KeyDown(key);
      } else {
        input.KeyUp(key);
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_CLOSE) {
        // Whatever was held is let go when the window cannot see its release.
        input.ReleaseAll();
        mouseHeld_ = false;
        // Forgetting the fingers frees their ids and makes their later moves and releases count
        // for nothing.
        fingers_.clear();
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace engine::sdl
