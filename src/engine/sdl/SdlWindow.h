#pragma once
// The game's window and its OpenGL 3.3 core context.

#include <memory>
#include <string>

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/sdl/ScreenMapping.h"

namespace engine::sdl {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  std::string title = "tallowfen";
  // The window's icon: a file of 64 x 64 RGBA pixels, row by row; none when empty or unreadable.
  std::string iconPath;
};

class SdlWindow {
 public:
  // Opens the window with a current GL context; null with *error set when it cannot.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  std::uint32_t Id() const { return SDL_GetWindowID(window_); }
  // Points and drawable pixels as they are now.
  ScreenMapping Mapping() const;
  void Swap() { SDL_GL_SwapWindow(window_); }
  void SetVsync(bool on);
  // Between a window and the desktop's full screen (the resize events follow).
  void ToggleFullscreen();
  void SetFullscreen(bool on) {
    if (on != IsFullscreen()) ToggleFullscreen();
  }
  // The window's size in points when it is not full screen (as it was before going full screen).
  glm::ivec2 WindowedSize() const;
  bool IsFullscreen() const;

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before it went full screen
};

}  // namespace engine::sdl
