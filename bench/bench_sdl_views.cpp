// Frame cost of the game's own views in a real window, against clear-and-swap of the same window
// with nothing drawn, measured in the same run, at 540 x 960 and 1080 x 1920: the start view, the
// chapter pages, a chapter's level board, the stage card, the shop, the win panel over its round,
// and the busiest of all, a round in flight with its HUD (the built-in player aiming and
// shooting, the arrow camera following each arrow). Each view is reached the way a player reaches
// it, by clicks, and then runs on (frames of 1/60 s of game time).
//
//   "drawn"   every frame drawn (what a view costs while something in it moves)
//   "as run"  as the program runs it: a still picture stays on screen undrawn
//   "p95"     the 95th percentile of the drawn frames (a stutter shows here first)
//   "cpu"     processor time of all threads per drawn frame (steadier than the clock on a busy
//             machine; on two cores a frame takes at least half of it)
//   "ui"      the UI's items in the frame's draw list; "draws" the UI's draw calls (its batches)
//   "1st"     the slowest of the view's first frames drawn (before the timed ones): a shader that
//             the driver builds only when it is first used stalls one of these (with
//             --screenshots the picture is drawn first and takes that stall)
//
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1200x2000x24" build/default/bench/bench_sdl_views
//   build/default/bench/bench_sdl_views --size 540x960 --screenshots /tmp/views
//
// --screenshots DIR keeps each view's picture (DIR/<size>-<view>.png) as it is before its
// frames are timed: runs are deterministic, so two builds' pictures can be compared pixel for
// pixel. --view NAME times that view alone and --frames N sets the frames timed (to profile one
// view). --no-warm-up leaves the shaders to be built when first drawn (to see what the warm-up
// over the first frames saves: the "1st" column). --render-scale S draws the scene at S x the
// window's pixels, as the program's flag of that name does. Without a display it falls back to SDL's offscreen driver and says so.

#include <epoxy/gl.h>
#include <SDL.h>

#include <any>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/UiDriver.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "menus/ViewBigMap.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "scene/SceneGame.h"
#include "screens/LoadingManager.h"
#include "support/FrameTimes.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::SceneGame;

constexpr int kFrames = 240;
constexpr int kWarmup = 20;
// A round in flight changes from frame to frame (aim, release, flight, the camera's return):
// it is timed over more frames so that every part of a shot is in the figure.
constexpr int kRoundFrames = 900;

struct Options {
  std::vector<std::pair<int, int>> sizes{{540, 960}, {1080, 1920}};
  fs::path screenshots;
  std::string only;  // time this view alone (profiling); "" for all
  int frames = 0;    // frames timed per view; 0 for the defaults
  bool warmUp = true;
  float renderScale = 1.0f;
};

// The game in a window, driven by clicks through the headless driver's input (the same Runtime:
// the driver's steps move the game on undrawn, the window's frames draw it).
class Game {
 public:
  Game(int width, int height, const fs::path& data, std::optional<int> level, std::optional<float> autoplay,
       bool warmUp, float renderScale)
      : runtime_(RuntimeOptionsFor(width, height, data)) {
    engine::sdl::SdlOptions so;
    so.window.width = width;
    so.window.height = height;
    so.window.vsync = false;
    so.paceFps = 0;
    so.sound = false;
    so.warmUp = warmUp;
    so.renderScale = renderScale;
    window_ = std::make_unique<engine::sdl::SdlBackend>(runtime_, so);
    driver_ = std::make_unique<engine::headless::HeadlessBackend>(runtime_);
    ui_ = std::make_unique<engine::headless::UiDriver>(*driver_);
    // The map's memory of where the last player left it is the program's, not the Runtime's.
    tallowfen::ViewBigMap::MapId = 0;
    tallowfen::ViewBigMap::enterMode = 1;
    tallowfen::ViewBigMap::gift = 0;
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make("none"));
    runtime_.Prefs().SetInt("PlayerGuide", 1);  // past the first-play tutorial
    tallowfen::GameStartOptions start;
    start.level = level;
    start.autoplay = autoplay;
    start.report = [](const std::string&) {};
    tallowfen::InstallGame(start);
    // The program draws its first frames (the loading panel) while it warms its shaders up.
    while (window_->WarmingUp()) window_->Frame(1.0 / 60.0);
  }

  engine::sdl::SdlBackend& Window() { return *window_; }
  engine::headless::HeadlessBackend& Driver() { return *driver_; }

  static std::string View() {
    const tallowfen::LoadingManager* loader = tallowfen::LoadingManager::FindInstance();
    return loader ? loader->curView : "";
  }
  // The named widget is up with no loading screen over it; then what slides in settles.
  bool WaitFor(const char* name, int maxFrames = 60 * 10) {
    const bool up = driver_->RunUntil(
        [&] {
          SceneGame* scene = SceneGame::Current();
          engine::Node* loading = scene ? scene->loadingPanel.Get() : nullptr;
          return ui_->Find(name) && !(loading && loading->ActiveInHierarchy());
        },
        maxFrames);
    if (!up) std::fprintf(stderr, "bench_sdl_views: \"%s\" did not come up (view \"%s\")\n", name, View().c_str());
    driver_->RunSeconds(0.8);
    return up;
  }
  bool Click(const char* name) {
    if (!WaitFor(name) || !ui_->Click(name)) return false;
    driver_->RunSeconds(1.0);  // what the press opens or closes slides in or out
    return true;
  }
  bool Shown(const char* name) const { return ui_->Find(name) != nullptr; }

 private:
  static engine::RuntimeOptions RuntimeOptionsFor(int width, int height, const fs::path& data) {
    engine::RuntimeOptions ro;
    ro.seed = 11;
    ro.assetsDir = TALLOWFEN_BINARY_DIR "/assets";
    ro.persistentDir = data / "data";
    ro.configDir = data / "config";
    ro.screenWidth = width;
    ro.screenHeight = height;
    return ro;
  }

  engine::Runtime runtime_;
  std::unique_ptr<engine::sdl::SdlBackend> window_;
  std::unique_ptr<engine::headless::HeadlessBackend> driver_;
  std::unique_ptr<engine::headless::UiDriver> ui_;
};

struct Row {
  std::string view;
  bench::FrameTimes drawn, asRun;
  int meshes = 0, uiItems = 0, uiDraws = 0;
};

class Bench {
 public:
  Bench(int width, int height, const Options& options) : width_(width), height_(height), options_(options) {}

  // Times the view on screen now, as drawn and as run, and keeps its picture when asked.
  void Measure(Game& game, const std::string& view, int frames = kFrames) {
    if (!options_.only.empty() && view != options_.only) return;
    if (options_.frames > 0) frames = options_.frames;
    auto& window = game.Window();
    if (!options_.screenshots.empty()) {
      std::error_code ec;
      fs::create_directories(options_.screenshots, ec);
      window.SaveScreenshot(options_.screenshots / (std::to_string(width_) + "x" + std::to_string(height_) + "-" + view + ".png"));
    }
    Row row;
    row.view = view;
    window.SetKeepStillFrames(false);
    row.drawn = bench::TimeFrames(frames, kWarmup, [&] { window.Frame(1.0 / 60.0); });
    row.meshes = window.LastFrame().meshes;
    row.uiItems = window.LastFrame().uiItems;
    row.uiDraws = window.LastFrame().uiDraws;
    window.SetKeepStillFrames(true);
    row.asRun = bench::TimeFrames(frames, kWarmup, [&] { window.Frame(1.0 / 60.0); });
    rows_.push_back(row);
  }

  void MeasureEmpty(Game& game) {
    auto& window = game.Window();
    empty_ = bench::TimeFrames(kFrames, kWarmup, [&] {
                window.PumpEvents();
                glViewport(0, 0, width_, height_);
                glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                window.Window().Swap();
              }).median;
  }

  void Print() const {
    const double base = std::max(empty_, 1e-6);
    std::printf("%dx%d  clear+swap %.3f ms\n", width_, height_, empty_);
    std::printf("  %-16s %9s %7s %9s %8s %8s %9s %7s %7s %5s %5s\n", "view", "drawn ms", "ratio", "p95 ms", "cpu ms",
                "1st ms", "as run ms", "ratio", "meshes", "ui", "draws");
    for (const Row& r : rows_)
      std::printf("  %-16s %9.3f %7.2f %9.3f %8.3f %8.3f %9.3f %7.2f %7d %5d %5d\n", r.view.c_str(), r.drawn.median,
                  r.drawn.median / base, r.drawn.p95, r.drawn.cpu, r.drawn.first, r.asRun.median, r.asRun.median / base,
                  r.meshes, r.uiItems, r.uiDraws);
    std::fflush(stdout);
  }

 private:
  int width_, height_;
  const Options& options_;
  double empty_ = 0.0;
  std::vector<Row> rows_;
};

bool MeasureSize(int width, int height, const Options& options) {
  const fs::path data = fs::temp_directory_path() / ("tallowfen-bench-views-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(data, ec);
  Bench bench(width, height, options);
  bool ok = true;
  try {
    {
      // The screens before a round, by clicks from the start view; then the round's win panel.
      Game game(width, height, data / "menus", std::nullopt, std::nullopt, options.warmUp, options.renderScale);
      bench.MeasureEmpty(game);
      ok = game.WaitFor("start");
      if (ok && game.Shown("dailyPanel")) ok = game.Click("ok");  // today's sign-in, offered at launch
      if (ok) bench.Measure(game, "start");
      ok = ok && game.Click("start") && game.WaitFor("map1");
      if (ok) bench.Measure(game, "map");
      ok = ok && game.Click("map1") && game.WaitFor("level1");
      if (ok) bench.Measure(game, "level board");
      ok = ok && game.Click("level1") && game.WaitFor("ok");
      if (ok) bench.Measure(game, "stage info");
      ok = ok && game.Click("ok");
      if (ok) {
        game.Driver().RunSeconds(2.0);
        bench.Measure(game, "round (aiming)");
        auto& round = tallowfen::GameConfig::GetInstance();
        round.TotalBull = round.config.TaskOneScore + 3;
        round.ArrowNum = 1;
        round.CurData.OneComplete = true;
        round.CurData.TwoComplete = true;
        SceneGame::Current()->ShowWinPanel();
        ok = game.WaitFor("Next");
        if (ok) bench.Measure(game, "win panel");
      }
      if (ok) {
        tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("shop")));
        ok = game.WaitFor("shopPanel");
        if (ok) bench.Measure(game, "shop");
      }
    }
    if (ok) {
      // A round played by the built-in player: aim, release, the arrow's flight and the return.
      Game game(width, height, data / "round", 1, 0.9f, options.warmUp, options.renderScale);
      ok = game.Driver().RunUntil([] { const SceneGame* s = SceneGame::Current(); return s && s->ruchang; }, 60 * 20);
      if (!ok) std::fprintf(stderr, "bench_sdl_views: the round did not begin\n");
      if (ok) {
        game.Driver().RunSeconds(1.0);
        bench.Measure(game, "round in flight", kRoundFrames);
      }
    }
  } catch (const engine::sdl::WindowUnavailable& e) {
    std::fprintf(stderr, "bench_sdl_views: no window: %s\n", e.what());
    ok = false;
  }
  bench.Print();
  fs::remove_all(data, ec);
  return ok;
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--screenshots" && i + 1 < argc) {
      o.screenshots = argv[++i];
    } else if (a == "--view" && i + 1 < argc) {
      o.only = argv[++i];
    } else if (a == "--render-scale" && i + 1 < argc) {
      o.renderScale = static_cast<float>(std::atof(argv[++i]));
      if (!(o.renderScale >= 0.25f && o.renderScale <= 1.0f)) return false;
    } else if (a == "--no-warm-up") {
      o.warmUp = false;
    } else if (a == "--frames" && i + 1 < argc) {
      o.frames = std::atoi(argv[++i]);
    } else if (a == "--size" && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 64 || h < 64) return false;
      o.sizes = {{w, h}};
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::fprintf(stderr, "usage: bench_sdl_views [--size WxH] [--screenshots DIR] [--view NAME] [--frames N] [--no-warm-up] [--render-scale S]\n");
    return 2;
  }
  engine::Log::SetEcho(false);
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    std::printf("no DISPLAY: measuring with SDL's offscreen driver instead of a window\n");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  bool ok = true;
  for (auto [w, h] : options.sizes) ok = MeasureSize(w, h, options) && ok;
  return ok ? 0 : 1;
}
