#include "engine/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine::web {
namespace {

// The preferences are an SQLite database whose writes do not pass through Files: they reach
// IndexedDB with the next save's copy, or at the latest after this many real seconds.
constexpr double kPersistEverySeconds = 5.0;

}  // namespace

WebBackend::WebBackend(Runtime& runtime, sdl::SdlOptions options) : runtime_(runtime) {
  // The browser paces the frames (requestAnimationFrame) and the canvas follows the page.
  options.paceFps = 0;
  options.window.resizable = true;
  window_ = std::make_unique<sdl::SdlBackend>(runtime, options);
  Files::SetFolderSyncedHook([](const std::filesystem::path&) { Persist(); });
}

WebBackend::~WebBackend() {
  Files::SetFolderSyncedHook(nullptr);
  Persist();
}

void WebBackend::Persist() {
  // clang-format off
  EM_ASM({ if (Module.tallowfenPersist) Module.tallowfenPersist(); });
  // clang-format on
}

void WebBackend::Run(std::function<bool()> afterFrame, std::function<void()> finished) {
  afterFrame_ = std::move(afterFrame);
  finished_ = std::move(finished);
  emscripten_set_main_loop_arg(&WebBackend::OnBrowserFrame, this, 0, false);
}

void WebBackend::OnBrowserFrame(void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  bool more = false;
  try {
    more = backend->window_->Frame();
    if (more && backend->afterFrame_) more = backend->afterFrame_();
  } catch (const std::exception& e) {
    // On the desktop this would end the program with the message; the page shows it instead.
    std::fprintf(stderr, "tallowfen: %s\n", e.what());
    more = false;
  }
  const double now = backend->runtime_.GetTime().RealTime();
  if (now - backend->lastPersist_ >= kPersistEverySeconds) {
    backend->lastPersist_ = now;
    Persist();
  }
  if (more) return;
  emscripten_cancel_main_loop();
  std::function<void()> finished = std::move(backend->finished_);
  if (finished) finished();  // may destroy the backend: nothing of it is touched after this
}

}  // namespace engine::web
