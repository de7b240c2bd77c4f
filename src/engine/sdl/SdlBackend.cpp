#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include "engine/sdl/Gl.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlAudioDevice.h"

namespace engine::sdl {

SdlBackend::SdlBackend(Runtime& runtime, const SdlOptions& options) : runtime_(runtime), options_(options) {
  // A finger must not also arrive as a mouse click (the mapper drops those anyway), and the
  // mouse must not pretend to be a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  std::string why;
  window_ = SdlWindow::Open(options.window, &why);
  if (!window_) throw WindowUnavailable(why);
  // A renderer that fails to build is a fault of ours, not a missing display: it propagates as is.
  renderer_ = std::make_unique<GlRenderer>(runtime.GetFiles().AssetsDir());
  if (options.sound) {
    auto device = std::make_unique<SdlAudioDevice>(runtime.GetFiles().AssetsDir());
    audio_ = device.get();
    runtime.SetAudioDevice(std::move(device));
  }
  warming_ = options.warmUp;
  runtime.SetDisplayControl({[this](bool on) { window_->SetFullscreen(on); }, [this] { return window_->IsFullscreen(); }});
  UpdateMapping();
  lastCounter_ = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
  runtime_.SetDisplayControl({});
  renderer_.reset();  // its GL objects need the context the window still holds
  window_.reset();
}

void SdlBackend::UpdateMapping() {
  const ScreenMapping m = window_->Mapping();
  const bool changed = m.pixelWidth != mapping_.pixelWidth || m.pixelHeight != mapping_.pixelHeight ||
                       m.windowWidth != mapping_.windowWidth || m.windowHeight != mapping_.windowHeight;
  mapping_ = m;
  input_.SetMapping(m);
  // The canvas scales from the Runtime's screen size, so a resize keeps the UI fitted.
  if (changed || runtime_.ScreenWidth() != m.pixelWidth || runtime_.ScreenHeight() != m.pixelHeight)
    runtime_.SetScreenSize(m.pixelWidth, m.pixelHeight);
}

bool SdlBackend::PumpEvents() {
  SDL_Event e;
  bool resized = false;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: resized = true; [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: damaged_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (options_.liveInput) runtime_.SetApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (options_.liveInput) runtime_.SetApplicationFocus(false);
          break;
        default: break;
      }
    }
    if (!options_.liveInput) continue;
    // F11 is the desktop's full-screen switch; the game never sees it.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
      window_->ToggleFullscreen();
      continue;
    }
    if (!keysAndPads_.Handle(e, runtime_.GetInput())) input_.Handle(e, runtime_.GetInput());
  }
  if (resized) UpdateMapping();
  return !quit_;
}

FrameStats SdlBackend::Draw() {
  last_ = renderer_->Render(PixelSize(), options_.renderScale);
  return last_;
}

void SdlBackend::Present() {
  auto plan = std::make_unique<FramePlan>(CollectFrame(PixelSize(), options_.renderScale));
  if (options_.keepStillFrames && !damaged_ && presented_ && *plan == *presented_) {
    last_.still = true;
    // The picture on screen stays; the back buffer is drawn afresh before it is shown.
    if (warming_) warming_ = renderer_->WarmUpStep();
    return;
  }
  last_ = renderer_->Draw(*plan);
  window_->Swap();
  // Some drivers (offscreen) never wait for a frame to be done, and frames queued behind each
  // other pile up memory without bound; a window's swap has waited already, so this costs it nothing.
  glFinish();
  presented_ = std::move(plan);
  damaged_ = false;
  if (warming_) warming_ = renderer_->WarmUpStep();
}

bool SdlBackend::Frame() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  const bool open = Frame(options_.fixedStep > 0.0 ? options_.fixedStep : std::clamp(dt, 0.0, options_.maxFrameSeconds));
  // A swap that waits for the display paces the loop; a still frame has no swap to wait for.
  if (options_.paceFps > 0 && (SDL_GL_GetSwapInterval() == 0 || last_.still)) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    const double budget = 1.0 / options_.paceFps;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  return open;
}

bool SdlBackend::Frame(double dt) {
  if (!PumpEvents()) return false;
  runtime_.Step(std::max(dt, 0.0));
  UpdateMapping();
  Present();
  return !quit_ && !runtime_.QuitRequested();
}

std::vector<std::uint8_t> SdlBackend::CaptureRgb() {
  Draw();
  return renderer_->ReadRgb(PixelSize());
}

void SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
  const auto rgb = CaptureRgb();
  runtime_.GetFiles().WriteAtomic(file, EncodePng(mapping_.pixelWidth, mapping_.pixelHeight, rgb));
  Log::Info("screenshot: {} ({}x{})", file.string(), mapping_.pixelWidth, mapping_.pixelHeight);
}

}  // namespace engine::sdl
