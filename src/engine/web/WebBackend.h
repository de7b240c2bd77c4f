#pragma once
// The browser backend: the window backend's renderer, input and sound on a canvas with WebGL 2
// (engine::sdl built for the web), driven by the browser's frames instead of a loop of our own,
// with the saved folders copied to the browser's storage (IndexedDB) whenever a save is made
// durable.
//
// The page (web/index.html) mounts the persistent folder from IndexedDB and reads it back
// before main() runs, so the game finds its progress where it left it.

#include <functional>
#include <memory>

#include "engine/sdl/SdlBackend.h"

namespace engine {
class Runtime;
}

namespace engine::web {

class WebBackend {
 public:
  // Opens the canvas's GL context, the renderer and the sound; throws sdl::WindowUnavailable
  // when the browser gives no WebGL 2.
  WebBackend(Runtime& runtime, sdl::SdlOptions options);
  ~WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  sdl::SdlBackend& Window() { return *window_; }

  // Runs one frame per browser frame (requestAnimationFrame), calling afterFrame after each;
  // once it returns false the loop stops and finished runs (which may destroy this backend).
  // Returns at once: the browser owns the loop.
  void Run(std::function<bool()> afterFrame, std::function<void()> finished);

  // Copies the persistent folders to IndexedDB now (one copy at a time; a request made while
  // one runs is made again when it ends).
  static void Persist();

 private:
  static void OnBrowserFrame(void* self);

  Runtime& runtime_;
  std::unique_ptr<sdl::SdlBackend> window_;
  std::function<bool()> afterFrame_;
  std::function<void()> finished_;
  double lastPersist_ = 0.0;
};

}  // namespace engine::web
