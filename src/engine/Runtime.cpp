#include "engine/Runtime.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Web.h"

namespace engine {
namespace {

// Per thread: a simulation may run a Runtime on each of several threads at once.
thread_local Runtime* current = nullptr;
thread_local std::uint64_t framesOnThisThread = 0;

std::filesystem::path MakeTempDir(std::filesystem::path base) {
  std::error_code ec;
  if (base.empty()) base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "tallowfen-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw FileError("cannot create a temporary data folder in " + base.string());
  return pattern;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight),
      random_(options_.seed) {
  if (options_.assetsDir.empty()) options_.assetsDir = Files::FindAssetsDir(Files::ExecutableDir());
  if (options_.persistentDir.empty()) {
    options_.persistentDir = MakeTempDir(options_.tempParent);
    ownsTempDir_ = true;
  }
  if (options_.configDir.empty()) options_.configDir = options_.persistentDir;
  Files::EnsureWritableDir(options_.persistentDir);
  Files::EnsureWritableDir(options_.configDir);
  files_ = Files(options_.assetsDir, options_.persistentDir, options_.configDir);
  if (ownsTempDir_) files_.SetScratchDir(options_.persistentDir.lexically_normal());
  // Nothing in a folder of the run's own needs to survive a crash.
  const bool scratch = ownsTempDir_ && options_.configDir == options_.persistentDir;
  prefs_ = std::make_unique<Preferences>(options_.configDir / "preferences.sqlite", scratch);
  input_ = std::make_unique<Input>();
  input_->SetScreenSize({static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)});
  audio_ = std::make_unique<NullAudioDevice>();
  routines_ = std::make_unique<RoutineScheduler>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  scene_ = std::make_unique<Scene>(*this);
  previous_ = current;
  current = this;
}

Runtime::~Runtime() {
  shuttingDown_ = true;
  Runtime* outer = previous_;
  current = this;  // destroy handlers reach the process-wide objects of this run
  // Handlers run here while routines, tweens and the global objects still exist. TearDown itself
  // calls the scheduler, so routines_ may only go afterwards.
  scene_->TearDown();
  tweens_->Clear();
  routines_.reset();
  // By index: a destructor may still look another one up (and find it gone).
  for (std::size_t i = globals_.size(); i-- > 0;) {
    slots_[globals_[i].slot] = nullptr;
    std::shared_ptr<void> object = std::move(globals_[i].object);
    object.reset();
  }
  globals_.clear();
  slots_.clear();
  // Scene's destructor calls TearDown again; with no roots left it skips the walk that would need
  // routines_.
  scene_.reset();
  tweens_.reset();
  audio_.reset();
  prefs_.reset();
  if (ownsTempDir_) {
    std::error_code ec;
    std::filesystem::remove_all(options_.persistentDir, ec);
  }
  current = outer;
}

Runtime& Runtime::Current() {
  if (!current) {
    std::fputs("tallowfen: no engine::Runtime exists (create one before using the game objects)\n", stderr);
    std::abort();
  }
  return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

std::uint64_t Runtime::FramesOnThisThread() { return framesOnThisThread; }

std::size_t Runtime::NextGlobalSlot() {
  static std::atomic<std::size_t> next{0};
  // Atomic because Runtimes on several threads may ask for new slots at the same time.
  return next++;
}

void Runtime::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
  audio_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void Runtime::SetScreenSize(int width, int height) {
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
  input_->SetScreenSize({static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)});
}

void Runtime::SetApplicationFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (focusListener_) focusListener_(focused);
  if (!shuttingDown_) scene_->BroadcastApplicationFocus(focused);
}

void Runtime::AtFrameEnd(std::function<void()> fn) {
  if (!fn) return;
  frameEnd_.push_back(std::move(fn));
  if (!inFrame_) RunFrameEnd();
}

void Runtime::AtFrameEnd(std::weak_ptr<const void> owner, std::function<void()> fn) {
  if (!fn) return;
  AtFrameEnd([owner = std::move(owner), fn = std::move(fn)] {
    if (owner.lock()) fn();
  });
}

void Runtime::RunFrameEnd() {
  inFrame_ = false;
  // A task may leave another (it runs at once then: the frame is over).
  std::vector<std::function<void()>> tasks;
  tasks.swap(frameEnd_);
  for (auto& task : tasks) {
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error("a task left for the end of a frame failed: {}", e.what());
    }
  }
}

void Runtime::Step(double unscaledDt) {
  // Restored however the frame ends: a hook that throws leaves the caller's Runtime current.
  struct CurrentGuard {
    Runtime* outer;
    ~CurrentGuard() { current = outer; }
  } guard{current};
  // The frame's saves (a purchase saves the purse, the item and the equipment one after another)
  // share one sync of their folder, made when the frame ends however it ends, after the tasks
  // left for the frame's end (which may save).
  struct FrameEnd {
    Runtime& runtime;
    ~FrameEnd() {
      runtime.RunFrameEnd();
      runtime.files_.SyncHeldFolders();
    }
  } frameEnd{*this};
  files_.HoldFolderSyncs();
  inFrame_ = true;
  current = this;
  ++framesOnThisThread;
  time_.BeginFrame(unscaledDt);
  input_->BeginFrame();
  if (Web* web = FindGlobal<Web>()) web->Poll();  // finished requests are seen by this frame
  scene_->RunUpdate();
  routines_->Step();
  tweens_->Step(time_.DeltaTime(), time_.UnscaledDeltaTime());
  scene_->RunLateUpdate();
  Physics::Current().RunTriggerContacts();
  scene_->FlushDestroyed();
  audio_->Tick(unscaledDt);
}

}  // namespace engine
