/*
 * Covers replays from text form to playback. The format tests write a sample, read it back, and
 * check that cut or malformed text raises ReplayError. The playback test records a headless run,
 * passes the result through WriteReplay and ParseReplay, and drives a new runtime with it,
 * comparing one line of observed input per frame. That comparison needs the same component in both
 * runs and due events fed before each step. The last test ties the clock to frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Replay.h"
#include "engine/ReplayFile.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::Replay;
using engine::ReplayError;
using engine::ReplayEvent;
using Kind = engine::ReplayEvent::Kind;

// Fills the fields that pointer events use; callers set key or focused themselves for the kinds
// that need them.
ReplayEvent Ev(std::uint64_t frame, Kind kind, int pointer = 0, glm::vec2 p = {0, 0}) {
  ReplayEvent e;
  e.frame = frame;
  e.kind = kind;
  e.pointer = pointer;
  e.position = p;
  return e;
}

// Events are in frame order, several sharing a frame, and endFrame equals the last event's frame.
// The parser refuses frames that go back and an end before the last event, so additions have to
// keep to both.
Replay Sample() {
  Replay r;
  r.build = "0.1.0";
  // The largest unsigned 64-bit value: reading it through a signed integer or a double would not
  // give it back.
  r.seed = 18446744073709551615ULL;
  r.clock = 1799122369;
  r.screenWidth = 540;
  r.screenHeight = 960;
  r.progress = "9a3c61f0e4b2d817";
  r.options = {{"level", "5"}, {"autoplay", "0.7"}};
  r.events.push_back(Ev(0, Kind::Down, 0, {270.0f, 480.5f}));
  // Floats that print long: they must read back to the very same bits.
  r.events.push_back(Ev(0, Kind::Move, 0, {0.1f + 0.2f, 1.0f / 3.0f}));
  r.events.push_back(Ev(3, Kind::Up, 0, {-0.0f, 1.0e-7f}));
  r.events.push_back(Ev(3, Kind::Down, 7, {1079.999f, 0.0f}));
  r.events.push_back(Ev(9, Kind::Cancel, 7));
  r.events.push_back(Ev(10, Kind::Hover, 0, {12.25f, 900.0f}));
  ReplayEvent key = Ev(11, Kind::KeyDown);
  key.key = engine::Key::Home;
  r.events.push_back(key);
  key.kind = Kind::KeyUp;
  key.frame = 12;
  r.events.push_back(key);
  key.key = engine::Key::PadRight;
  // push_back copies, so one object serves for three events. This one is a release with no press
  // before it, which the format accepts.
  r.events.push_back(key);
  r.events.push_back(Ev(12, Kind::Stick, 0, {0.5f, -1.0f}));
  r.events.push_back(Ev(12, Kind::PadLost));
  ReplayEvent focus = Ev(12, Kind::Focus);
  focus.focused = false;
  r.events.push_back(focus);
  r.events.push_back(Ev(600, Kind::Mark));
  r.endFrame = 600;
  return r;
}

TEST(ReplayFile, WritesAndReadsBackEveryKindExactly) {
  const Replay r = Sample();
  const std::string text = engine::WriteReplay(r);
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the format line.
  EXPECT_EQ(text.rfind("tallowfen-replay 1\n", 0), 0u);
  // The leading newline pins the match to the start of a line; without it "13 down 7" would match
  // as well.
  EXPECT_NE(text.find("\n3 down 7 1079.999 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n11 keydown home\n12 keyup home\n12 keyup pad_right\n12 stick 0.5 -1\n12 padlost\n12 focus 0\n600 mark\nend 600\n"),
            std::string::npos)
      << text;
  const Replay back = engine::ParseReplay(text);
  EXPECT_EQ(back, r);
  // Option returns a pointer, null for a name that is not there, so it is checked before it is
  // read.
  ASSERT_NE(back.Option("level"), nullptr);
  EXPECT_EQ(*back.Option("level"), "5");
  EXPECT_EQ(back.Option("pvp"), nullptr);
  // Writing the parsed replay again must give the same text, which also catches a written field
  // that operator== might not compare.
  EXPECT_EQ(engine::WriteReplay(back), text);
}

// Every cut of a good file is refused with a message (never read as a shorter run).
TEST(ReplayFile, EveryTruncationIsRefused) {
  const std::string text = engine::WriteReplay(Sample());
  // The last cut removes just the final newline. That must fail too: if an unfinished line were
  // accepted, "end 60", cut from "end 600", would pass for a complete line.
  for (std::size_t n = 0; n < text.size(); ++n) {
    try {
      engine::ParseReplay(std::string_view(text).substr(0, n));
      ADD_FAILURE() << "read a file cut after " << n << " bytes";
    } catch (const ReplayError& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
}

TEST(ReplayFile, BadFilesNameWhatIsWrong) {
  const std::string head = "tallowfen-replay 1\nbuild 0.1.0\nseed 1\nclock 5\nscreen 540 960\nprogress none\nevents\n";
  const struct {
    std::string text;
    // A fragment looked for anywhere in the error's text, so the message may say more around it.
    std::string says;
  } cases[] = {
      {"", "empty"},
      {"\x89PNG\r\n\x1a\n", "not a tallowfen replay"},
      {"tallowfen-replay 2\n", "format 2, newer than this build reads (1)"},
      {"tallowfen-replay x\n", "line 1: the format version \"x\""},
      {"tallowfen-replay 1\nbuild 0.1.0\nseed 1\nscreen 540 960\nprogress none\nevents\nend 1\n", "lacks its \"clock\""},
      {"tallowfen-replay 1\nseed 1\nseed 2\n", "line 3: a second \"seed\" line"},
      {"tallowfen-replay 1\nseed -1\n", "the seed \"-1\""},
      {"tallowfen-replay 1\nscreen 0 960\n", "the screen's sides"},
      {"tallowfen-replay 1\ncolour red\n", "line 2: \"colour red\" is not a header line"},
      {"tallowfen-replay 1\noption level 1\noption level 2\n", "given twice"},
      {head + "end 10\ntrailing\n", "more after the \"end\" line"},
      {head + "5 down 0 1 2\n4 up 0 1 2\nend 10\n", "line 9: the frames go back"},
      {head + "5 swipe 0 1 2\nend 10\n", "\"swipe\" is an event this build does not know"},
      {head + "5 keydown f13\nend 10\n", "\"f13\" is a key this build does not know"},
      {head + "5 down 0 1\nend 10\n", "\"down\" takes a pointer and a position"},
      {head + "5 down 0 nan 2\nend 10\n", "not a position"},
      {head + "5 down 0 1e30 2\nend 10\n", "not a position"},
      {head + "5 down -1 1 2\nend 10\n", "the pointer \"-1\""},
      {head + "5 focus 2\nend 10\n", "\"focus\" takes 0 or 1"},
      {head + "5 stick 1.5 0\nend 10\n", "the stick's x and y are -1 to 1"},
      {head + "5 padlost 1\nend 10\n", "\"padlost\" takes nothing"},
      {head + "x5 hover 1 2\nend 10\n", "neither a frame number nor \"end\""},
      {head + "20 hover 1 2\nend 10\n", "ends before its last event"},
      {head + "5 hover 1 2\n", "without its \"end\" line"},
      {head + "end 0\n", "the last frame \"0\""},
      {head + "end 10", "cut short"},
      {head + "5 hover 1 2\r\nend 10\n", "not a position"},
      {head + "5 hover 1 \x01\nend 10\n", "\\x01"},
  };
  for (const auto& c : cases) {
    try {
      engine::ParseReplay(c.text);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << "said: " << e.what() << "\nfor: " << c.text;
    }
  }
}

// Queues input from inside a frame, as the built-in player does.
class PressesInFrame : public engine::Component {
 public:
  void Update() override {
    // Acts on a single frame, so pointer 5 goes down once per run. It reaches the input from
    // inside the frame, which is what keeps it out of the recording.
    if (engine::Runtime::Current().GetTime().FrameCount() == 1)
      engine::Runtime::Current().GetInput().PointerDown(5, {1.0f, 2.0f});
  }
};

// Turns what a game would see after a frame into one line: frame number, focus, each touch with
// its id, phase and position, then Escape and hover. Two runs can then be compared as lists of
// strings.
struct Seen {
  std::vector<std::string> lines;
  void Note(engine::Runtime& runtime) {
    engine::Input& in = runtime.GetInput();
    std::string s = std::to_string(runtime.GetTime().FrameCount()) + (runtime.HasApplicationFocus() ? " F" : " -");
    for (const auto& t : in.Touches())
      s += " " + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
           std::to_string(t.position.x) + "," + std::to_string(t.position.y);
    s += in.GetKeyDown(engine::Key::Escape) ? " esc" : "";
    s += in.HasHoverPointer() ? " hover" : "";
    lines.push_back(s);
  }
};

// What the backend feeds between frames is recorded with the frame it follows, and fed back into
// a fresh run it gives the same input frame by frame; what the game queues itself is not recorded.
TEST(Replay, RecordsTheBackendsInputAndFeedsItBackFrameForFrame) {
  Seen recorded, replayed;
  Replay replay;
  {
    // The recording runtime ends with this block, before the replaying one is made; PressesInFrame
    // finds its runtime through Runtime::Current().
    engine::Runtime runtime;
    engine::headless::HeadlessBackend backend(runtime);
    engine::Node::Create("presser")->AddComponent<PressesInFrame>();
    Replay header;
    header.build = "test";
    header.screenWidth = 540;
    header.screenHeight = 960;
    // Made before the first press, which is fed before any step and so belongs to frame 0.
    engine::ReplayRecorder recorder(runtime, header);
    backend.Press({10, 20});
    backend.Step();
    recorded.Note(runtime);
    backend.Move({30, 40});
    backend.Hover({31, 41});
    backend.Step();
    recorded.Note(runtime);
    // Called between frames, so its cancels are recorded for both pointers, including 5, whose
    // press was not.
    runtime.GetInput().ReleaseAll();
    runtime.SetApplicationFocus(false);
    backend.PressKey(engine::Key::Escape);
    backend.Step();
    recorded.Note(runtime);
    runtime.SetApplicationFocus(true);
    // Three steps were run above, so these bring the run to 6 frames. The last event falls on
    // frame 3; the quiet frames after it survive only through endFrame.
    for (int i = 0; i < 3; ++i) {
      backend.Step();
      recorded.Note(runtime);
    }
    // Going through the text makes the playback depend on the written form as well as on the
    // recorder.
    replay = engine::ParseReplay(engine::WriteReplay(recorder.Finish()));
  }
  EXPECT_EQ(replay.endFrame, 6u);
  std::string kinds;
  // Each entry is the frame and the kind's enum number, so reordering Kind changes the expected
  // string. A recorded press of pointer 5 would show as a second entry ending in ":0".
  for (const ReplayEvent& e : replay.events) kinds += std::to_string(e.frame) + ":" + std::to_string(static_cast<int>(e.kind)) + " ";
  // down; move, hover; cancel 0 and 5 (ReleaseAll), focus off, the key's press and release; focus on.
  EXPECT_EQ(kinds, "0:0 1:1 1:4 2:3 2:3 2:9 2:5 2:6 3:9 ");

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend(runtime);
  // The recording lacks pointer 5's press, so the component has to make it again here, or the
  // lines would differ.
  engine::Node::Create("presser")->AddComponent<PressesInFrame>();
  engine::ReplayPlayer player(runtime, replay);
  // Due events go in before the step, as they did while recording; fed after it, they would show a
  // frame late. A player that finished too early or too late would give a list of another length.
  while (!player.Finished()) {
    player.FeedDue();
    backend.Step();
    replayed.Note(runtime);
  }
  EXPECT_EQ(replayed.lines, recorded.lines);
}

TEST(Replay, TheClockMovesWithTheRunNotTheWall) {
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend(runtime);
  // Starts the clock at 1000. After 59 frames it still reads 1000 and after 61 it reads 1001, so
  // the second turns at frame 60 or 61; the test leaves open which.
  engine::RunClockFrom(runtime, 1000);
  EXPECT_EQ(runtime.GetClock().NowUnix(), 1000);
  backend.RunFrames(59);
  EXPECT_EQ(runtime.GetClock().NowUnix(), 1000);
  backend.RunFrames(2);
  EXPECT_EQ(runtime.GetClock().NowUnix(), 1001);
}

}  // namespace
