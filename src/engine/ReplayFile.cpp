/*
 * Turns a Replay into line-based text and back. WriteReplay emits the magic line, the header, the
 * events in frame order and a closing end line. ParseReplay runs a single-use Reader through the
 * same sections in that order, and a problem surfaces as a ReplayError. Both directions share the
 * tables of kind and key names, so a change there alters what is written and what is accepted
 * alike.
 */
#include "engine/ReplayFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/Decimal.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "tallowfen-replay";
constexpr int kMaxScreenSide = 16384;
constexpr int kMaxPointer = 1 << 20;
constexpr std::uint64_t kMaxFrame = 1000000000ULL;  // the program's own bound on --frames

struct KindName {
  ReplayEvent::Kind kind;
  std::string_view name;
};
// NameOf and Reader::Event both search this table. A kind left out of it would be written as "?",
// which the reader refuses.
constexpr std::array<KindName, 11> kKinds{{{ReplayEvent::Kind::Down, "down"},
                                          {ReplayEvent::Kind::Move, "move"},
                                          {ReplayEvent::Kind::Up, "up"},
                                          {ReplayEvent::Kind::Cancel, "cancel"},
                                          {ReplayEvent::Kind::Hover, "hover"},
                                          {ReplayEvent::Kind::KeyDown, "keydown"},
                                          {ReplayEvent::Kind::KeyUp, "keyup"},
                                          {ReplayEvent::Kind::Stick, "stick"},
                                          {ReplayEvent::Kind::PadLost, "padlost"},
                                          {ReplayEvent::Kind::Focus, "focus"},
                                          {ReplayEvent::Kind::Mark, "mark"}}};

std::string_view NameOf(ReplayEvent::Kind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

std::string Number(float v) { return ShortestDecimal(v); }

// Splits at each single space and keeps empty words, so a doubled or trailing space changes the
// word count: "seed " gives "seed" and "". Even an empty line gives one empty word, which is why
// callers may use w[0] unchecked. The words are views into the line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i <= line.size()) {
    const std::size_t j = line.find(' ', i);
    const std::size_t stop = j == std::string_view::npos ? line.size() : j;
    out.push_back(line.substr(i, stop - i));
    if (j == std::string_view::npos) break;
    i = j + 1;
  }
  return out;
}

// Accepts bytes 0x21 to 0x7e. A space or newline inside a value would split its record when read
// back. The unsigned char makes bytes from 0x80 up compare as large values instead of negative
// ones.
bool PlainWord(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

template <typename T>
std::optional<T> Whole(std::string_view s, T lo, T hi) {
  // Digits only (an optional minus for signed types): from_chars would take "+1" on no type but
  // would stop early on "1x", which the end check catches.
  T v{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A value too large for T arrives here as an error code, not as a wrapped number. Both bounds
  // are inclusive.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<float> Coordinate(std::string_view s) {
  const std::optional<double> parsed = ParseDecimal(s, true);
  // The finite check is needed beside the limit, because a NaN compares false with 1.0e6 and would
  // pass. Both come before the cast, so the value surely fits a float.
  if (!parsed || !std::isfinite(*parsed) || std::fabs(*parsed) > 1.0e6) return std::nullopt;
  return static_cast<float>(*parsed);
}

// Holds a view, not a copy: the text must stay alive while Read runs. The cursor is never rewound,
// so an instance reads once.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Replay Read() {
    Replay r;
    ReadMagic();
    ReadHeader(r);
    ReadEvents(r);
    return r;
  }

 private:
  // Being noreturn, it lets callers dereference an optional right after the check that calls it.
  // The number is that of the line Next handed out last, counted from 1.
  [[noreturn]] void Fail(std::string_view what) const {
    throw ReplayError(fmt::format("line {}: {}", lineNo_, what));
  }

  // The next line without its newline; false at the end of the text.
  bool Next(std::string_view& line) {
    // A final newline starts no extra line: "a\nb\n" gives two lines, then false. Returning before
    // the count goes up keeps lineNo_ on the last real line for the message about a file that ends
    // early.
    if (pos_ >= text_.size()) return false;
    const std::size_t nl = text_.find('\n', pos_);
    ++lineNo_;
    if (nl == std::string_view::npos) {
      // The writer ends every line: a last line without one was cut off.
      line = text_.substr(pos_);
      pos_ = text_.size();
      // Only noted here, so that ReadEvents can refuse the line. In the header a cut line is the
      // last one anyway, and the following Next returns false.
      cutLine_ = true;
      return true;
    }
    line = text_.substr(pos_, nl - pos_);
    pos_ = nl + 1;
    return true;
  }

  void ReadMagic() {
    std::string_view line;
    if (!Next(line)) throw ReplayError("the file is empty, not a replay");
    const auto w = Words(line);
    if (w.size() != 2 || w[0] != kMagic)
      throw ReplayError(fmt::format("not a tallowfen replay (its first line should be \"{} {}\")", kMagic,
                                    Replay::kFormatVersion));
    const auto version = Whole<int>(w[1], 1, std::numeric_limits<int>::max());
    if (!version) Fail(fmt::format("the format version \"{}\" is not a number from 1 up", Printable(w[1])));
    // Lower versions pass. With kFormatVersion at 1, "tallowfen-replay 2" is refused here, before
    // any header line is interpreted by rules that may have changed.
    if (*version > Replay::kFormatVersion)
      throw ReplayError(fmt::format("the replay is of format {}, newer than this build reads ({}): play it with the "
                                    "build that made it or a later one",
                                    *version, Replay::kFormatVersion));
  }

  // Header lines may come in any order until "events". A known key with the wrong number of words
  // matches no branch and ends in the last else, so "screen 540" is reported as an unknown header
  // line.
  void ReadHeader(Replay& r) {
    bool build = false, seed = false, clock = false, screen = false, progress = false;
    // Called before the value is parsed, so a repeated key is reported as such even if its second
    // value is bad.
    auto once = [this](bool& seen, std::string_view key) {
      if (seen) Fail(fmt::format("a second \"{}\" line", key));
      seen = true;
    };
    std::string_view line;
    while (true) {
      if (!Next(line)) Fail("the file ends inside its header (truncated?)");
      const auto w = Words(line);
      const std::string_view key = w[0];
      if (key == "events" && w.size() == 1) break;
      if (key == "build" && w.size() == 2 && PlainWord(w[1])) {
        once(build, key);
        r.build = std::string(w[1]);
      } else if (key == "seed" && w.size() == 2) {
        once(seed, key);
        const auto v = Whole<std::uint64_t>(w[1], 0, std::numeric_limits<std::uint64_t>::max());
        if (!v) Fail(fmt::format("the seed \"{}\" is not a whole number", Printable(w[1])));
        r.seed = *v;
      } else if (key == "clock" && w.size() == 2) {
        once(clock, key);
        // Stopping at half the range leaves headroom for adding elapsed seconds to the start, as
        // RunClockFrom does, without overflow.
        const auto v = Whole<std::int64_t>(w[1], 0, std::numeric_limits<std::int64_t>::max() / 2);
        if (!v) Fail(fmt::format("the clock \"{}\" is not a whole number of seconds", Printable(w[1])));
        r.clock = *v;
      } else if (key == "screen" && w.size() == 3) {
        once(screen, key);
        const auto width = Whole<int>(w[1], 1, kMaxScreenSide);
        const auto height = Whole<int>(w[2], 1, kMaxScreenSide);
        if (!width || !height) Fail(fmt::format("the screen's sides must be 1 to {} pixels", kMaxScreenSide));
        r.screenWidth = *width;
        r.screenHeight = *height;
      } else if (key == "progress" && w.size() == 2 && PlainWord(w[1])) {
        once(progress, key);
        r.progress = std::string(w[1]);
      } else if (key == "option" && w.size() == 3 && PlainWord(w[1]) && PlainWord(w[2])) {
        for (const auto& [name, value] : r.options)
          if (name == w[1]) Fail(fmt::format("the option \"{}\" is given twice", w[1]));
        r.options.emplace_back(std::string(w[1]), std::string(w[2]));
      } else {
        Fail(fmt::format("\"{}\" is not a header line this build knows", Printable(line)));
      }
    }
    // The fields have defaults, such as seed 1, so a missing line would otherwise go unnoticed.
    // The first one lacking in this order is named: without seed and progress, the message says
    // "seed".
    if (!build || !seed || !clock || !screen || !progress)
      Fail(fmt::format("the header lacks its \"{}\" line", !build   ? "build"
                                                           : !seed  ? "seed"
                                                           : !clock ? "clock"
                                                           : !screen ? "screen"
                                                                    : "progress"));
  }

  void ReadEvents(Replay& r) {
    std::uint64_t last = 0;
    std::string_view line;
    while (Next(line)) {
      const auto w = Words(line);
      // Tested before Event, which takes the first word for a frame number.
      if (w[0] == "end") {
        if (w.size() != 2) Fail("\"end\" takes the last frame");
        const auto end = Whole<std::uint64_t>(w[1], 1, kMaxFrame);
        if (!end) Fail(fmt::format("the last frame \"{}\" is not a number from 1 to {}", Printable(w[1]), kMaxFrame));
        // Equality is fine: input that arrives after the last frame carries the same count that
        // Finish stores as the end, so an event at 600 may precede "end 600".
        if (*end < last) Fail("the run ends before its last event");
        // A cut "end 600" can read as a valid "end 60", so the number alone proves nothing without
        // the newline.
        if (cutLine_) Fail("the last line is cut short (truncated?)");
        if (pos_ < text_.size()) {
          // The extra line never went through Next, so it is counted by hand for the message to
          // point at it.
          ++lineNo_;
          Fail("there is more after the \"end\" line");
        }
        r.endFrame = *end;
        return;
      }
      // Checked before parsing, since "480.5" cut to "48" would still be a good coordinate.
      if (cutLine_) Fail("the last line is cut short (truncated?)");
      r.events.push_back(Event(w, last));
      last = r.events.back().frame;
    }
    Fail("the file ends without its \"end\" line (truncated?)");
  }

  // Builds one event from a line's words, with last being the frame of the event before it. Fields
  // the kind does not carry keep their defaults, which are the values ReplayRecorder resets them
  // to, so the two compare equal.
  ReplayEvent Event(const std::vector<std::string_view>& w, std::uint64_t last) {
    ReplayEvent e;
    const auto frame = Whole<std::uint64_t>(w[0], 0, kMaxFrame);
    if (!frame) Fail(fmt::format("\"{}\" is neither a frame number nor \"end\"", Printable(w[0])));
    // Equal frames are allowed, and such events keep their order in the file.
    if (*frame < last) Fail("the frames go back");
    e.frame = *frame;
    if (w.size() < 2) Fail("a frame without an event");
    const KindName* kind = nullptr;
    for (const auto& k : kKinds)
      if (k.name == w[1]) kind = &k;
    if (!kind)
      Fail(fmt::format("\"{}\" is an event this build does not know (a replay of a later build?)", Printable(w[1])));
    e.kind = kind->kind;
    // n leaves out the frame and the kind: "12 down 0 270 480.5" has five words for n = 3. Each
    // case calls this before touching w[2] and beyond, as that indexing is unchecked.
    auto args = [&](std::size_t n, std::string_view form) {
      if (w.size() != n + 2) Fail(fmt::format("\"{}\" takes {}", kind->name, form));
    };
    auto pointer = [&](std::string_view s) {
      const auto id = Whole<int>(s, 0, kMaxPointer);
      if (!id) Fail(fmt::format("the pointer \"{}\" is not a number from 0 to {}", Printable(s), kMaxPointer));
      return *id;
    };
    auto position = [&](std::string_view x, std::string_view y) {
      const auto px = Coordinate(x), py = Coordinate(y);
      if (!px || !py) Fail(fmt::format("\"{} {}\" is not a position in pixels", Printable(x), Printable(y)));
      return glm::vec2(*px, *py);
    };
    switch (e.kind) {
      case ReplayEvent::Kind::Down:
      case ReplayEvent::Kind::Move:
      case ReplayEvent::Kind::Up:
        args(3, "a pointer and a position");
        e.pointer = pointer(w[2]);
        e.position = position(w[3], w[4]);
        break;
      case ReplayEvent::Kind::Cancel:
        args(1, "a pointer");
        e.pointer = pointer(w[2]);
        break;
      case ReplayEvent::Kind::Hover:
        args(2, "a position");
        e.position = position(w[2], w[3]);
        break;
      case ReplayEvent::Kind::KeyDown:
      case ReplayEvent::Kind::KeyUp:
        args(1, "a key");
        if (!KeyFromName(w[2], e.key))
          Fail(fmt::format("\"{}\" is a key this build does not know (a replay of a later build?)", Printable(w[2])));
        break;
      case ReplayEvent::Kind::Stick: {
        args(2, "the stick's x and y");
        e.position = position(w[2], w[3]);
        // position() admits values up to a million, so the stick needs its own tighter range.
        if (std::fabs(e.position.x) > 1.0f || std::fabs(e.position.y) > 1.0f) Fail("the stick's x and y are -1 to 1");
        break;
      }
      case ReplayEvent::Kind::PadLost:
      case ReplayEvent::Kind::Mark: args(0, "nothing"); break;
      case ReplayEvent::Kind::Focus:
        args(1, "0 or 1");
        if (w[2] != "0" && w[2] != "1") Fail("\"focus\" takes 0 or 1");
        e.focused = w[2] == "1";
        break;
    }
    return e;
  }

  // Bytes of the file quoted in a message, shortened and with anything unprintable escaped.
  static std::string Printable(std::string_view s) {
    std::string out;
    // The limit counts source bytes, before escaping: 40 unprintable bytes become 160 characters
    // plus the dots. The unsigned char keeps each escape at two hex digits.
    for (unsigned char c : s.substr(0, 40)) {
      if (c >= ' ' && c < 0x7f) out += static_cast<char>(c);
      else out += fmt::format("\\x{:02x}", c);
    }
    if (s.size() > 40) out += "...";
    return out;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int lineNo_ = 0;
  bool cutLine_ = false;
};

}  // namespace

// The pointer leads into options and is valid until that vector changes. An option with an empty
// value would still give a non-null pointer.
const std::string* Replay::Option(std::string_view name) const {
  for (const auto& [key, value] : options)
    if (key == name) return &value;
  return nullptr;
}

// The file's names of the keys, in the order of Key (a new key is added at the end of both).
constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "escape", "home", "space", "enter", "tab", "up", "down", "left", "right", "w", "a", "s", "d", "m", "p",
    "pad_a", "pad_b", "pad_start", "pad_trigger", "pad_up", "pad_down", "pad_left", "pad_right"};
// Too few names would still compile, leaving empty views at the end of the array. Checking the
// last entry catches that when kKeyCount grows; too many names fail by themselves.
static_assert(!kKeyNames.back().empty(), "every key has its name in the file");

// The enum value is the index, so reordering either side would change what existing files mean. A
// value outside the table gives "?", which KeyFromName does not find.
std::string_view KeyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "?";
}

// On an unknown name it returns false and leaves key untouched.
bool KeyFromName(std::string_view name, Key& key) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) {
      key = static_cast<Key>(i);
      return true;
    }
  return false;
}

std::string ProgressDigest(std::string_view bytes) {
  // FNV-1a: the digest only tells one progress from another, it guards against no one.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  // With a signed char, bytes from 0x80 up would be sign-extended and flip the upper bits of h
  // too, giving digests that differ between platforms. The multiplication wraps at 64 bits by
  // design.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  // Zero-padding keeps the length at 16, and the result is a plain word that fits the progress
  // line. Empty input gives the starting value, "cbf29ce484222325".
  return fmt::format("{:016x}", h);
}

// Checks as it goes and returns nothing on failure, since a throw discards the text built so far.
std::string WriteReplay(const Replay& r) {
  // Empty strings fail too, because the reader wants exactly one word after each of these keys.
  if (!PlainWord(r.build) || !PlainWord(r.progress)) throw ReplayError("the build and progress must be plain words");
  std::string out = fmt::format("{} {}\nbuild {}\nseed {}\nclock {}\nscreen {} {}\nprogress {}\n", kMagic,
                                Replay::kFormatVersion, r.build, r.seed, r.clock, r.screenWidth, r.screenHeight,
                                r.progress);
  for (const auto& [name, value] : r.options) {
    if (!PlainWord(name) || !PlainWord(value))
      throw ReplayError(fmt::format("the option \"{}\" must be a plain word with a plain value", name));
    out += fmt::format("option {} {}\n", name, value);
  }
  out += "events\n";
  std::uint64_t last = 0;
  for (const ReplayEvent& e : r.events) {
    // Frames 12, 14, 14 pass with an end frame of 600, while 14 followed by 12 throws. The reader
    // enforces the same order.
    if (e.frame < last || e.frame > r.endFrame) throw ReplayError("the events' frames must rise up to the last frame");
    last = e.frame;
    out += fmt::format("{} {}", e.frame, NameOf(e.kind));
    // The arguments follow the order in which Reader::Event takes them, so the two switches must
    // change together.
    switch (e.kind) {
      case ReplayEvent::Kind::Down:
      case ReplayEvent::Kind::Move:
      case ReplayEvent::Kind::Up:
        out += fmt::format(" {} {} {}", e.pointer, Number(e.position.x), Number(e.position.y));
        break;
      case ReplayEvent::Kind::Cancel: out += fmt::format(" {}", e.pointer); break;
      case ReplayEvent::Kind::Hover:
      case ReplayEvent::Kind::Stick: out += fmt::format(" {} {}", Number(e.position.x), Number(e.position.y)); break;
      case ReplayEvent::Kind::PadLost:
      case ReplayEvent::Kind::Mark: break;
      case ReplayEvent::Kind::KeyDown:
      case ReplayEvent::Kind::KeyUp: out += fmt::format(" {}", KeyName(e.key)); break;
      case ReplayEvent::Kind::Focus: out += e.focused ? " 1" : " 0"; break;
    }
    out += '\n';
  }
  // The newline is part of the format: without it the reader takes the line as cut short.
  out += fmt::format("end {}\n", r.endFrame);
  return out;
}

Replay ParseReplay(std::string_view text) { return Reader(text).Read(); }

}  // namespace engine
