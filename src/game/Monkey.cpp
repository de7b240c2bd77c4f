/*
 * Plays the game with seeded input on a headless backend and stops at the first sign of trouble.
 * Each pass of RunMonkey's loop is one engine frame. When an action has used up its frames, the
 * loop lists the buttons a tap would reach, decides what kind of place this is and asks
 * MonkeyInput for the next action, which is then spread over its frames as press, move and
 * release. After the step come the checks: an escaped exception, a logged error, a round standing
 * still and, at intervals, the save. Frame and seed sit in globals for the crash line.
 */
#include "game/Monkey.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <set>
#include <unistd.h>

#include <fmt/format.h>

#include "game/MonkeyInput.h"
#include "game/SaveCheck.h"
#include "game/StallWatch.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/Selectable.h"
#include "gameplay/GameConfig.h"
#include "pvp/PvpMatchPanel.h"
#include "pvp/PvpReadyPanel.h"
#include "menus/SettingsPanel.h"
#include "scene/RoundWatch.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLOWFEN_MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TALLOWFEN_MONKEY_ASAN 1
#endif
#if TALLOWFEN_MONKEY_ASAN
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

namespace tallowfen::app {
namespace {

// What a crash or a sanitizer's report prints last: the run to replay.
volatile std::sig_atomic_t gFrame = 0;
std::uint64_t gSeed = 0;
// Fixed storage, so the line needs no heap buffer when the process is already failing.
char gCrashLine[160];

void PrintCrashLine() {
  const int n = std::snprintf(gCrashLine, sizeof gCrashLine, "monkey: crashed at frame %ld (seed %llu)\n",
                              static_cast<long>(gFrame), static_cast<unsigned long long>(gSeed));
  // Written straight to the descriptor, because text in a stdio buffer may never be flushed by a
  // dying process. The odd cast discards the result without an unused-result warning.
  if (n > 0) (void)!write(STDERR_FILENO, gCrashLine, static_cast<std::size_t>(n));
}

void OnFatalSignal(int sig) {
  PrintCrashLine();
  // With the default action back in place, the second raise ends the process by the same signal,
  // so whoever started it sees the real cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void WatchForCrashes(std::uint64_t seed) {
  gSeed = seed;
#if TALLOWFEN_MONKEY_ASAN
  // AddressSanitizer handles fatal errors itself and calls this just before it ends the process;
  // handlers of our own would take the signals away from its report.
  __sanitizer_set_death_callback(PrintCrashLine);
#else
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnFatalSignal);
#endif
}

// The buttons a finger could press now: interactable, shown, and on top at their centre (a tap
// there reaches them, not a panel over them). `onlyHud`: every one of them belongs to the round's HUD (no panel waits for an answer).
std::vector<MonkeyButton> ButtonsOnScreen(engine::Runtime& runtime, bool& onlyHud) {
  std::vector<MonkeyButton> out;
  const RoundWatch* watch = RoundWatch::Current();
  const engine::Node* hud = watch ? watch->Node(Screen::Hud) : nullptr;
  // Until the run has played a duel: after that the duel takes its chances with the rest.
  const bool luring = watch && watch->Duels() == 0;
  // Marks a button for MonkeyInput. The settings card's ok is marked at all times; the start
  // panel's pvp button and the carousel's PlayBtn only while no duel has been played.
  auto lure = [luring](const engine::Node* node) {
    if (node->Name() == "ok" && node->GetComponentInParent<SettingsPanel>() != nullptr) return true;
    if (!luring) return false;
    if (node->Name() == "pvp") return node->Parent() && node->Parent()->Name() == "startPanel";
    return node->Name() == "PlayBtn" && node->GetComponentInParent<PvpReadyPanel>() != nullptr;
  };
  // Falls to false at the first listed button outside the HUD, or at any button when there is no
  // HUD node. With no buttons at all it stays true, so an empty shooting view still counts as the
  // round.
  onlyHud = true;
  const glm::vec2 screen(runtime.ScreenWidth(), runtime.ScreenHeight());
  for (engine::Node* root : runtime.GetScene().Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    for (engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>()) {
      if (!s->IsInteractableNow()) continue;
      engine::Node* node = s->GetNode();
      // The start screen's settings gear is left be: the walk from there goes on to the rounds,
      // and the card is reached from the pause panel's gear.
      if (node->Name() == "settings" && node->Parent() && node->Parent()->Name() == "startPanel") continue;
      auto* rect = node->GetComponent<engine::RectTransform>();
      if (!rect) continue;
      const engine::Rect r = rect->ScreenRect();
      if (r.width <= 1.0f || r.height <= 1.0f) continue;
      const glm::vec2 centre = rect->ScreenCenter();
      // The near edges belong to the screen and the far ones do not: at a width of 1080, x = 1079
      // is in and x = 1080 is out.
      if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y) continue;
      const engine::Graphic* top = engine::UiRaycast(centre);
      // The topmost graphic may be a child of the button, such as its label; a tap there still
      // counts as reaching the button.
      if (!top || (top->GetNode() != node && !top->GetNode()->IsChildOf(node))) continue;
      out.push_back({centre, glm::vec2(r.width, r.height), lure(node)});
      onlyHud = onlyHud && hud && node->IsChildOf(hud);
    }
  }
  return out;
}

// The duel's search for an opponent is running (up to the duel's start).
bool InSearch() {
  const RoundWatch* watch = RoundWatch::Current();
  const engine::Node* ui = watch ? watch->UiRoot() : nullptr;
  return ui && ui->GetComponentInChildren<PvpMatchPanel>() != nullptr;
}

bool InRound() {
  const RoundWatch* watch = RoundWatch::Current();
  return watch && watch->Built() && RoundWatch::View() == "game";
}

// Everything that moves when a round moves on: its counters, the turn, the shooting view, the
// panels on the UI root.
std::string RoundSignature() {
  const GameConfig& round = GameConfig::GetInstance();
  // Dereferenced without a check, so this may be called only while there is a current watch, which
  // InRound guarantees.
  const RoundWatch& watch = *RoundWatch::Current();
  std::string s = fmt::format("{} {} {} {} {} {} {} {} {}", round.ArrowNum, round.HitNum, round.TotalBull,
                              round.HitNumPlayer1, round.TotalBullPlayer1, round.turn, watch.InShootingView(),
                              watch.Drawing(), round.CurBull);
  if (engine::Node* ui = watch.UiRoot())
    for (engine::Node* child : ui->Children())
      if (child->ActiveInHierarchy()) s += " " + child->Name();
  return s;
}

void NoteWhereWeAre(std::set<std::string>& views, std::set<std::string>& screens) {
  const RoundWatch* watch = RoundWatch::Current();
  if (!watch) return;
  views.insert(RoundWatch::View());
  if (engine::Node* ui = watch->UiRoot())
    for (engine::Node* child : ui->Children())
      if (child->ActiveInHierarchy() && !child->IsDestroyed()) screens.insert(child->Name());
}

}  // namespace

std::optional<MonkeyFailure> RunMonkey(engine::headless::HeadlessBackend& backend, const MonkeyOptions& options,
                                       nlohmann::ordered_json& summary) {
  engine::Runtime& runtime = backend.GetRuntime();
  WatchForCrashes(options.seed);
  MonkeyInput hands(options.seed, glm::vec2(runtime.ScreenWidth(), runtime.ScreenHeight()));
  StallWatch stall(options.stallSeconds);
  std::optional<std::string> logged;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error && !logged) logged = std::string(line);
  });
  // The sink writes to a local of this function, so it has to be gone on every way out, the early
  // returns through fail included.
  struct SinkGuard {
    int id;
    ~SinkGuard() { engine::Log::RemoveSink(id); }
  } guard{sink};

  std::map<MonkeyMove, long long> moves;
  // Where the hands have been: the views, and the screens and panels shown on the UI root.
  std::set<std::string> views, screens;
  MonkeyAction action;
  int left = 0, step = 0;
  long long frame = 0;
  // Reads the loop's counter by reference, so it reports the frame being played. A failed run gets
  // only this key; the counts under "monkey" are written when all frames have passed.
  auto fail = [&](std::string what) -> std::optional<MonkeyFailure> {
    summary["monkey_failed_at"] = frame;
    return MonkeyFailure{frame, std::move(what)};
  };
  for (frame = 1; frame <= options.frames; ++frame) {
    gFrame = static_cast<std::sig_atomic_t>(frame);
    if (left == 0) {
      // A blink lasts as long as its action: focus comes back when the next action is chosen, or
      // after the loop if the run ends in the middle of one.
      if (action.move == MonkeyMove::FocusBlink) runtime.SetApplicationFocus(true);
      // The shooting view with nothing over it is played with draws; any panel, with buttons.
      bool onlyHud = true;
      // Has to come before the place is chosen, since it also sets onlyHud.
      const std::vector<MonkeyButton> buttons = ButtonsOnScreen(runtime, onlyHud);
      const MonkeyPlace place = InRound() && onlyHud ? MonkeyPlace::Round
                                : InSearch()            ? MonkeyPlace::Search
                                                        : MonkeyPlace::Screens;
      action = hands.Next(buttons, place);
      ++moves[action.move];
      left = action.frames;
      step = 0;
    }
    // The share of the way covered, from 0 on the first frame to 1 on the last: five frames give
    // 0, 0.25, 0.5, 0.75 and 1. A one-frame action takes 1 at once, which avoids dividing by zero.
    const float t = action.frames > 1 ? static_cast<float>(step) / static_cast<float>(action.frames - 1) : 1.0f;
    switch (action.move) {
      case MonkeyMove::Tap:
      case MonkeyMove::TapButton:
        // The count in left drops only after the switch, so 1 marks the action's last frame: a tap
        // of four frames presses at step 0 and lets go at step 3.
        if (step == 0) backend.Press(action.from);
        else if (left == 1) backend.Release(action.from);
        break;
      case MonkeyMove::Draw:
        if (step == 0) backend.Press(action.from);
        else if (left == 1) backend.Release(action.to);
        else backend.Move(action.from + (action.to - action.from) * t);
        break;
      case MonkeyMove::Back:
        backend.PressKey(engine::Key::Escape);
        break;
      case MonkeyMove::FocusBlink:
        if (step == 0) {
          // Fingers are lifted before the focus goes, so no press is left held through the blink.
          runtime.GetInput().ReleaseAll();
          runtime.SetApplicationFocus(false);
        }
        break;
      case MonkeyMove::Idle:
        break;
    }
    ++step;
    --left;
    try {
      backend.Step();
    } catch (const std::exception& e) {
      return fail(fmt::format("an error escaped the frame: {}", e.what()));
    }
    // The sink only notes the first error; the run ends here, once the frame is complete.
    if (logged) return fail("an error was logged: " + *logged);
    NoteWhereWeAre(views, screens);
    // Outside a round an empty signature is passed, because RoundSignature needs a watch.
    // Stillness is measured in game time, not in frames.
    if (stall.Observe(InRound(), InRound() ? RoundSignature() : std::string(), runtime.GetTime().GameTime()))
      return fail(fmt::format("the round has not moved for {:.0f} game seconds (state: {})",
                              stall.StillFor(runtime.GetTime().GameTime()), RoundSignature()));
    // The interval is a divisor and must not be 0. The last frame is checked whatever its number:
    // 1000 frames at every 300 gives checks at 300, 600, 900 and 1000.
    if (frame % options.saveCheckEvery == 0 || frame == options.frames)
      if (auto problem = SaveLoadsBack()) return fail(*problem);
  }
  runtime.SetApplicationFocus(true);
  nlohmann::ordered_json m;
  m["frames"] = options.frames;
  // These count actions, not frames, and a move that was never chosen reads as 0 through the map's
  // operator[].
  m["taps"] = moves[MonkeyMove::Tap];
  m["buttons"] = moves[MonkeyMove::TapButton];
  m["draws"] = moves[MonkeyMove::Draw];
  m["back_keys"] = moves[MonkeyMove::Back];
  m["focus_blinks"] = moves[MonkeyMove::FocusBlink];
  m["views"] = views;
  m["screens"] = screens;
  summary["monkey"] = m;
  return std::nullopt;
}

}  // namespace tallowfen::app
