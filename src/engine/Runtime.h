#pragma once
// One run of the game: the scene, the clock, the random source, preferences, files and the
// process-wide game objects. Every GetInstance() of the game forwards here, so a test that
// makes its own Runtime starts from a clean slate.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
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

  // The Runtime made last and still alive. Aborts with a message when there is none.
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
  // deferred destroys.
  // The backend feeds input before and draws after.
  void Step(double unscaledDt);

  // True while the Runtime is being torn down: destroy handlers still run, nothing new starts.
  bool ShuttingDown() const { return shuttingDown_; }

  // A process-wide object of type T, created on first use and destroyed with the Runtime
  // (in reverse order of creation).
  template <typename T>
  T& Global() {
    if (T* found = FindGlobal<T>()) return *found;
    auto owned = std::make_shared<T>();
    T* raw = owned.get();
    globals_.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(std::move(owned))});
    return *raw;
  }

  template <typename T>
  T* FindGlobal() {
    for (auto& g : globals_)
      if (g.type == std::type_index(typeid(T))) return static_cast<T*>(g.object.get());
    return nullptr;
  }

 private:
  struct GlobalEntry {
    std::type_index type;
    std::shared_ptr<void> object;
  };

  RuntimeOptions options_;
  Runtime* previous_ = nullptr;
  bool shuttingDown_ = false;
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
  std::vector<GlobalEntry> globals_;
};

}  // namespace engine
