#pragma once
// One run of the game: the scene, the clock, the random source, preferences, files and the
// process-wide game objects. Every GetInstance() of the game forwards here, so a test that
// makes its own Runtime starts from a clean slate.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/MessageTrace.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {

class Scene;
class Input;
class Preferences;
class RoutineScheduler;
class TweenManager;
class AudioDevice;
class Resources;

struct RuntimeOptions {
  std::uint64_t seed = 1;
  std::filesystem::path assetsDir;      // packaged read-only assets
  std::filesystem::path persistentDir;  // the player's data; empty: a fresh temporary folder
  std::filesystem::path tempParent;     // where that temporary folder goes; empty: the system's
  std::filesystem::path configDir;      // preferences; empty: same as persistentDir
  int screenWidth = 1080;
  int screenHeight = 1920;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The Runtime made last on this thread and still alive. Aborts with a message when there is none.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  Scene& GetScene() { return *scene_; }
  Time& GetTime() { return time_; }
  Input& GetInput() { return *input_; }
  Random& GetRandom() { return random_; }
  Clock& GetClock() { return clock_; }
  Preferences& Prefs() { return *prefs_; }
  Files& GetFiles() { return files_; }
  RoutineScheduler& Routines() { return *routines_; }
  TweenManager& Tweens() { return *tweens_; }
  AudioDevice& Audio() { return *audio_; }
  MessageTrace& Messages() { return messages_; }
  const RuntimeOptions& Options() const { return options_; }

  void SetAudioDevice(std::unique_ptr<AudioDevice> device);

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // One frame: time, update pass, routines, tweens, after-update pass, trigger contacts,
  // deferred destroys; the folders of the frame's saves are synced once at its end.
  // The backend feeds input before and draws after.
  void Step(double unscaledDt);
  // Runs fn when the frame now running ends, however it ends (after its deferred destroys,
  // before its folder syncs), or at once when no frame is running: work a frame may ask for many
  // times but that needs doing once, at the end (the progress saved after each of a purchase's
  // changes). Tasks run in the order asked; fn must not throw (what it throws is logged).
  void AtFrameEnd(std::function<void()> fn);
  // The same for a task that points at an object: it runs only if `owner` is still alive then
  // (the object holds the shared end, so its destruction cancels the task).
  void AtFrameEnd(std::weak_ptr<const void> owner, std::function<void()> fn);
  bool InFrame() const { return inFrame_; }
  // Frames stepped by every Runtime of the calling thread so far (benchmarks count a run's
  // frames with it when the run is made and ended out of their sight).
  static std::uint64_t FramesOnThisThread();

  // The application window has gained or lost the player's attention (the backend reports it):
  // every live component hears it through OnApplicationFocus. Repeats of the same state are
  // not reported.
  void SetApplicationFocus(bool focused);

  // Full screen, for a backend with a window (it installs the control; without one, asking
  // changes nothing and the answer is false).
  struct DisplayControl {
    std::function<void(bool)> setFullscreen;
    std::function<bool()> isFullscreen;
  };
  void SetDisplayControl(DisplayControl control) { display_ = std::move(control); }
  void SetFullscreen(bool on) {
    if (display_.setFullscreen) display_.setFullscreen(on);
  }
  bool IsFullscreen() const { return display_.isFullscreen && display_.isFullscreen(); }
  bool HasApplicationFocus() const { return focused_; }
  // Hears each change of focus as it is made (a replay records them; one listener, empty to stop).
  void SetFocusListener(std::function<void(bool focused)> listener) { focusListener_ = std::move(listener); }
  // Whether the game keeps running while it has no focus (a backend may pause it otherwise).
  bool runInBackground = false;

  // The game asks to end the run (a desktop's quit); the backend's loop stops after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // True while the Runtime is being torn down: destroy handlers still run, nothing new starts.
  bool ShuttingDown() const { return shuttingDown_; }

  // A process-wide object of type T, created on first use and destroyed with the Runtime
  // (in reverse order of creation). Found in constant time: every type has its own slot.
  template <typename T>
  T& Global() {
    if (T* found = FindGlobal<T>()) return *found;
    auto owned = std::make_shared<T>();
    T* raw = owned.get();
    const std::size_t slot = GlobalSlot<T>();
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    slots_[slot] = raw;
    globals_.push_back({slot, std::shared_ptr<void>(std::move(owned))});
    return *raw;
  }

  template <typename T>
  T* FindGlobal() {
    const std::size_t slot = GlobalSlot<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }

 private:
  struct GlobalEntry {
    std::size_t slot;
    std::shared_ptr<void> object;
  };

  static std::size_t NextGlobalSlot();
  // Numbered the first time a type is asked for, the same in every Runtime of the process.
  template <typename T>
  static std::size_t GlobalSlot() {
    static const std::size_t slot = NextGlobalSlot();
    return slot;
  }

  RuntimeOptions options_;
  Runtime* previous_ = nullptr;
  bool shuttingDown_ = false;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  std::vector<std::function<void()>> frameEnd_;
  void RunFrameEnd();
  bool focused_ = true;
  std::function<void(bool)> focusListener_;
  DisplayControl display_;
  bool ownsTempDir_ = false;
  int screenWidth_;
  int screenHeight_;

  Time time_;
  Random random_;
  Clock clock_;
  Files files_;
  MessageTrace messages_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Scene> scene_;
  std::vector<GlobalEntry> globals_;  // in order of creation
  std::vector<void*> slots_;          // by slot; null when not made (or already gone)
};

}  // namespace engine
