#pragma once
// The replay file: what a run was handed at the engine's input boundary (every touch, mouse, key
// and focus event the backend fed between frames, with the frame that saw it), and what it
// started from (seed, clock, screen, progress, the program's start options). Plain text, one
// record a line, so a replay can be read and kept in a repository:
//
//   tallowfen-replay 1              magic and format version
//   build 0.1.0                     the build that recorded it
//   seed 3                          seed of the random source
//   clock 1799122369                the local clock at the start (Unix seconds)
//   screen 540 960                  the screen in pixels
//   progress 9a3c61f0e4b2d817       digest of the progress at the start ("none": a fresh install)
//   option level 5                  start options of the program (zero or more; names are the
//                                   program's business, values have no spaces)
//   events                          the header ends here
//   12 down 0 270 480.5             FRAME KIND ARGS...: the input fed after frame FRAME ran
//   14 move 0 280.25 470            (0 = before the first frame), so frame FRAME + 1 sees it
//   15 up 0 280.25 470
//   40 cancel 0
//   41 hover 100 200
//   50 keydown escape
//   51 keyup escape
//   52 stick 0.5 -1                 the gamepad's left stick (x right, y up, -1 … 1)
//   53 padlost                      the gamepad went away
//   60 focus 0
//   61 mark                         a moment marked while recording (no input: tests take their
//                                   pictures there)
//   end 600                         the run ended after frame 600 (a file without it is truncated)
//
// Frames never go back. Positions are pixels from the bottom-left, y up, written so that they
// read back to the same float. A later build adds input as new kinds (a line of a kind this build
// does not know is refused with a message naming it), and changes the meaning of an old kind only
// by raising the format version.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Input.h"

namespace engine {

// A replay that cannot be played: not one, damaged, cut short, or made by a newer build.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayEvent {
  enum class Kind { Down, Move, Up, Cancel, Hover, KeyDown, KeyUp, Stick, PadLost, Focus, Mark };
  std::uint64_t frame = 0;
  Kind kind = Kind::Down;
  int pointer = 0;            // Down, Move, Up, Cancel
  glm::vec2 position{0.0f};   // Down, Move, Up, Hover; Stick: the stick's value
  Key key = Key::Escape;      // KeyDown, KeyUp
  bool focused = true;        // Focus

  bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
  static constexpr int kFormatVersion = 1;

  std::string build;
  std::uint64_t seed = 1;
  std::int64_t clock = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string progress = "none";
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<ReplayEvent> events;
  std::uint64_t endFrame = 0;

  // The option's value, or null.
  const std::string* Option(std::string_view name) const;

  bool operator==(const Replay&) const = default;
};

// The file's text. Throws ReplayError when the replay cannot be written as it stands (an option
// with spaces, frames out of order).
std::string WriteReplay(const Replay& replay);
// Reads a replay; throws ReplayError naming the line and what is wrong with it.
Replay ParseReplay(std::string_view text);

// The names keys go by in the file.
std::string_view KeyName(Key key);
bool KeyFromName(std::string_view name, Key& key);

// Digest of a progress file's bytes (hex, 16 digits).
std::string ProgressDigest(std::string_view bytes);

}  // namespace engine
