#include "engine/sdl/SdlWindow.h"

#include "engine/sdl/Gl.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine::sdl {
namespace {

void SetIcon(SDL_Window* window, const std::string& path) {
  constexpr int kSide = 64;
  if (path.empty()) return;
  auto pixels = Files::TryReadAll(path);
  if (!pixels || pixels->size() != static_cast<std::size_t>(kSide * kSide * 4)) {
    Log::Warn("window: no icon at \"{}\" (64 x 64 RGBA pixels expected)", path);
    return;
  }
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

// In an AddressSanitizer build, the sanitizer follows every thread-local block that __tls_get_addr
// hands out, so that its leak check can scan them. The GL driver is loaded at run time and its
// blocks come from the sanitizer's own malloc; the sanitizer (GCC 12's and clang 14's) then guesses
// the block's bounds from what it takes for glibc's header just before it, and when the block
// starts 16 bytes into a page that is its own chunk header: the bounds are garbage and the leak
// check at exit crashes ("Tracer caught signal 11"). Whether that happens depends only on where the
// block falls, so it comes and goes with the allocations before it. Without the guess nothing is
// lost: the driver's blocks are heap blocks pointed to from each thread's block table, which the
// check scans anyway. ASAN_OPTIONS still overrides this.
#if defined(__SANITIZE_ADDRESS__)
#define TALLOWFEN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLOWFEN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(TALLOWFEN_ADDRESS_SANITIZER)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string what) {
    if (error) *error = std::move(what);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("cannot start the video system: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing (and run uncapped, unseen);
  // those are for whoever asks for them by name.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((!asked || !*asked) && driver &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "evdev") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("no display found (is DISPLAY or WAYLAND_DISPLAY set to a running display?)");
  }

#ifdef __EMSCRIPTEN__
  // WebGL 2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // A full-screen window is made at the desktop's size: without a window manager (a bare X
  // server) nobody grows it, yet SDL reports the desktop size and the picture would be cut.
  int width = options.width;
  int height = options.height;
  SDL_DisplayMode desktop;
  if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    width = desktop.w;
    height = desktop.h;
  }

  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags);
  if (!w->window_) {
    std::string why = std::string("cannot create the window: ") + SDL_GetError();
    w.reset();
    return fail(why);
  }
  SetIcon(w->window_, options.iconPath);
  // Going back from a full screen it started in, the window takes the size it was asked for.
  w->windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    std::string why = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    w.reset();
    return fail(why);
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33) {
    std::string why = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                      std::to_string(epoxy_gl_version() % 10);
    w.reset();
    return fail(why);
  }
#endif
  w->SetVsync(options.vsync);
  Log::Info("window: {}x{} points, OpenGL {} on {}", width, height,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ScreenMapping SdlWindow::Mapping() const {
  ScreenMapping m;
  SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
  SDL_GL_GetDrawableSize(window_, &m.pixelWidth, &m.pixelHeight);
  if (m.pixelWidth <= 0 || m.pixelHeight <= 0) {
    m.pixelWidth = m.windowWidth;
    m.pixelHeight = m.windowHeight;
  }
  return m;
}

void SdlWindow::SetVsync(bool on) {
  // Some servers (Xvfb) cannot change it; that only changes the pace, never the picture.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) Log::Info("window: swap interval not settable ({})", SDL_GetError());
}

bool SdlWindow::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

glm::ivec2 SdlWindow::WindowedSize() const {
  if (IsFullscreen()) return {windowed_.w, windowed_.h};
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void SdlWindow::ToggleFullscreen() {
  const bool full = !IsFullscreen();
  // As at start: without a window manager nobody resizes the window, so it is sized here too,
  // before the switch (SDL leaves a full-screen window's size alone).
  SDL_DisplayMode desktop;
  if (full) {
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      SDL_SetWindowPosition(window_, 0, 0);
      SDL_SetWindowSize(window_, desktop.w, desktop.h);
    }
  }
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("window: cannot switch full screen ({})", SDL_GetError());
    return;
  }
  if (!full && windowed_.w > 0 && windowed_.h > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  Log::Info("window: full screen {}", full ? "on" : "off");
}

}  // namespace engine::sdl
