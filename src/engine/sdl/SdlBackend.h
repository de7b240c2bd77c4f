#pragma once
// The window backend: an SDL2 window with OpenGL 3.3, the mouse, touch and keys fed into the
// engine's Input, sound through SDL2_mixer, and one Runtime frame per drawn frame with the real
// frame time (clamped, so a stall does not become one giant step).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlInputMapper.h"
#include "engine/sdl/SdlKeyPadMapper.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

class SdlAudioDevice;

// No window could be made (no display, no OpenGL 3.3): the message says why.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SdlOptions {
  WindowOptions window;
  // The longest step one frame may hand the game.
  double maxFrameSeconds = 0.1;
  // When the swap does not wait for the display (no vsync), frames are paced to this rate so a
  // window does not spin a core; 0 for no pacing (benchmarks).
  int paceFps = 60;
  // Install SDL2_mixer sound in the Runtime (tests may keep their own device).
  bool sound = true;
  // A frame that would draw the picture already on screen is not drawn again (the window keeps
  // showing it; a resize or an expose draws afresh). Off to measure drawing itself.
  bool keepStillFrames = true;
  // Software GL builds a shader's machine code when it is first drawn, a stall of tens of
  // milliseconds: the first frames (the loading panel) warm one program up each, after their
  // swap, so that the views and the round after them do not stall.
  bool warmUp = true;
  // The 3D scene is drawn at this share of the window's pixels (0.25 … 1) and stretched over it,
  // the UI at the window's own: software GL pays per pixel, and the scene is most of them.
  float renderScale = 1.0f;
  // Set (seconds): every frame hands the game this step whatever the clock says, so a slow frame
  // slows the game instead of skipping ahead (a run recorded or replayed). 0: the real frame time.
  double fixedStep = 0.0;
  // Off: the player's mouse, touches, keys and the window's focus are not fed to the game (a
  // replay feeds its own); closing the window still ends the run.
  bool liveInput = true;
};

class SdlBackend {
 public:
  // Opens the window, the renderer and the sound; throws WindowUnavailable when there is no window.
  SdlBackend(Runtime& runtime, const SdlOptions& options);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // One frame with the real time since the last one: events, the Runtime's step, drawing,
  // swap (both skipped when the picture has not changed). False once the player closed the window.
  bool Frame();
  // The same with a given step (tests, fixed-step runs).
  bool Frame(double dt);

  // Handles the queued window and input events; false when the window was closed.
  bool PumpEvents();
  // Draws the current state into the back buffer (no step, no swap).
  FrameStats Draw();
  // Draws and swaps unless the picture is the one on screen; LastFrame().still tells which.
  void Present();
  // The picture of the current state, RGB top row first (drawn afresh, so valid at any time).
  std::vector<std::uint8_t> CaptureRgb();
  // Writes that picture as PNG (atomically). Throws engine::FileError when it cannot be written.
  void SaveScreenshot(const std::filesystem::path& file);

  glm::ivec2 PixelSize() const { return {mapping_.pixelWidth, mapping_.pixelHeight}; }
  const ScreenMapping& Mapping() const { return mapping_; }
  SdlWindow& Window() { return *window_; }
  GlRenderer& Renderer() { return *renderer_; }
  // The installed sound device, null when sound was not asked for.
  SdlAudioDevice* Audio() const { return audio_; }
  const FrameStats& LastFrame() const { return last_; }
  void SetKeepStillFrames(bool keep) { options_.keepStillFrames = keep; }
  void SetRenderScale(float scale) { options_.renderScale = scale; }
  // Programs are still being warmed up, one a frame.
  bool WarmingUp() const { return warming_; }

 private:
  void UpdateMapping();

  Runtime& runtime_;
  SdlOptions options_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  SdlInputMapper input_;
  SdlKeyPadMapper keysAndPads_;
  ScreenMapping mapping_;
  SdlAudioDevice* audio_ = nullptr;
  std::uint64_t lastCounter_ = 0;
  bool quit_ = false;
  FrameStats last_;
  // What is on screen, and whether the window lost it (resized, exposed, shown again).
  std::unique_ptr<FramePlan> presented_;
  bool damaged_ = true;
  bool warming_ = true;
};

}  // namespace engine::sdl
