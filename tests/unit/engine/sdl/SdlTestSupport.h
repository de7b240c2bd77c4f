#pragma once
// A Runtime with an offscreen window for render tests (SDL's offscreen driver: EGL, no X server).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

// LeakSanitizer's switches, present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace test {

// Mesa keeps allocations of its driver, which it loads and unloads itself, for the life of the
// process (their stacks then point into a library no longer mapped, so no suppression matches
// them). The window and its GL context are made and dropped with leak checking paused.
class LeakCheckPause {
 public:
  LeakCheckPause() {
    if (__lsan_disable) __lsan_disable();
  }
  ~LeakCheckPause() {
    if (__lsan_enable) __lsan_enable();
  }
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

class OffscreenWindow {
 public:
  explicit OffscreenWindow(int width = 540, int height = 960) {
    // Always offscreen, so a test never opens a window on a developer's desktop.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::RuntimeOptions ro;
    ro.assetsDir = TALLOWFEN_BINARY_DIR "/assets";
    ro.persistentDir = dir_.Path() / "data";
    ro.screenWidth = width;
    ro.screenHeight = height;
    runtime_ = std::make_unique<engine::Runtime>(ro);
    engine::sdl::SdlOptions so;
    so.window.width = width;
    so.window.height = height;
    so.window.vsync = false;
    so.paceFps = 0;
    so.sound = false;
    LeakCheckPause pause;
    try {
      backend_ = std::make_unique<engine::sdl::SdlBackend>(*runtime_, so);
    } catch (const engine::sdl::WindowUnavailable& e) {
      why_ = e.what();
    }
  }
  ~OffscreenWindow() {
    LeakCheckPause pause;
    backend_.reset();
    runtime_.reset();
  }

  bool Ready() const { return backend_ != nullptr; }
  // One frame of 1/60 s drawn, and its picture (the driver's allocations while it draws are the
  // driver's own, see LeakCheckPause).
  std::vector<std::uint8_t> FrameAndCapture() {
    LeakCheckPause pause;
    backend_->Frame(1.0 / 60.0);
    return backend_->CaptureRgb();
  }
  const std::string& WhyNot() const { return why_; }
  engine::Runtime& Runtime() { return *runtime_; }
  engine::sdl::SdlBackend& Backend() { return *backend_; }
  const std::filesystem::path& Dir() const { return dir_.Path(); }

 private:
  TempDir dir_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  std::string why_;
};

// RGB of the pixel at (x, y) in screen pixels (origin bottom-left) of a top-down RGB picture.
struct Rgb {
  int r, g, b;
};
inline Rgb PixelAt(const std::vector<std::uint8_t>& rgb, int width, int height, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// Whether a pixel is that colour, give or take the tolerance in each channel.
inline bool Near(Rgb a, int r, int g, int b, int tolerance = 3) {
  return std::abs(a.r - r) <= tolerance && std::abs(a.g - g) <= tolerance && std::abs(a.b - b) <= tolerance;
}

// A canvas whose reference resolution is the given screen, so that UI units are its pixels.
inline engine::Node* PixelCanvas(glm::vec2 screen) {
  engine::Node* canvas = engine::Node::Create("Canvas");
  canvas->AddComponent<engine::Canvas>()->referenceResolution = screen;
  return canvas;
}

// A UI element of the given size, its bottom-left corner at the given point of the parent's rect.
inline engine::Node* UiElement(engine::Node* parent, const char* name, glm::vec2 at, glm::vec2 size) {
  engine::Node* n = engine::Node::Create(name, parent);
  auto* rt = n->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return n;
}

// The same with a plain colour over it.
inline engine::Image* PlainElement(engine::Node* parent, const char* name, glm::vec2 at, glm::vec2 size,
                                   engine::Color color) {
  auto* image = UiElement(parent, name, at, size)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

}  // namespace test

#define REQUIRE_OFFSCREEN_WINDOW(w)                                                          \
  do {                                                                                       \
    if (!(w).Ready()) GTEST_SKIP() << "no OpenGL 3.3 context offscreen: " << (w).WhyNot(); \
  } while (0)
