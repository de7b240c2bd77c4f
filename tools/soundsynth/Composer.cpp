#include "soundsynth/Composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

#include "soundsynth/Drum.h"
#include "soundsynth/LoopBuffer.h"

namespace tallowfen::soundsynth {

namespace {

// A melody note: start and length in eighths from the top of the loop, pitch as a scale degree
// (0 = the theme's tonic, 7 = an octave up).
struct Note {
  int start;
  int length;
  int degree;
};

// One-bar rhythms in eighths, each filling its bar exactly; a negative length is a rest.
const std::vector<std::vector<int>> kCells = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2},     {1, 1, 2, 4},
    {6, 2},       {2, 2, 4},    {3, 3, 2},    {3, 1, 2, -2}, {4, -2, 2},
};
// The loop's last bar breathes out on a long note before it starts over.
const std::vector<int> kCadence = {2, 2, 4};
constexpr int kLowest = -2, kHighest = 9;  // the melody's range in degrees

int Pick(Noise& rng, int n) { return std::min(n - 1, static_cast<int>(rng.Between(0.0, n))); }

int Semitones(ScaleMode mode, int degree) {
  static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
  static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
  static constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
  const auto& steps = mode == ScaleMode::Major ? kMajor : mode == ScaleMode::Minor ? kMinor : kDorian;
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return 12 * octave + steps[degree - 7 * octave];
}

// Chord roots folded into -3 … 3 so harmony and bass keep to one register.
int Fold(int degree) {
  const int d = ((degree % 7) + 7) % 7;
  return d > 3 ? d - 7 : d;
}

bool InChord(int degree, int root) {
  const int rel = (((degree - root) % 7) + 7) % 7;
  return rel == 0 || rel == 2 || rel == 4;
}

// The chord tone of `root` nearest to `target`, inside the melody's range.
int NearestChordTone(int target, int root) {
  int best = kLowest;
  for (int d = kLowest; d <= kHighest; ++d)
    if (InChord(d, root) && (!InChord(best, root) || std::abs(d - target) < std::abs(best - target)))
      best = d;
  return best;
}

std::vector<int> TwoBars(Noise& rng) {
  std::vector<int> rhythm = kCells[Pick(rng, static_cast<int>(kCells.size()))];
  const auto& second = kCells[Pick(rng, static_cast<int>(kCells.size()))];
  rhythm.insert(rhythm.end(), second.begin(), second.end());
  return rhythm;
}

// The second bar of a two-bar rhythm swapped for the cadence.
std::vector<int> WithCadence(const std::vector<int>& rhythm) {
  std::vector<int> out;
  int pos = 0;
  for (int len : rhythm) {
    if (pos >= 8) break;
    out.push_back(len);
    pos += std::abs(len);
  }
  out.insert(out.end(), kCadence.begin(), kCadence.end());
  return out;
}

// Phrases of two bars in the form A A B A: the listener gets a tune to recognise, and a phrase
// that comes back over the same chords comes back note for note.
std::vector<Note> WriteMelody(const Theme& theme, Noise& rng) {
  const auto root = [&](int bar) { return Fold(theme.chords[bar % theme.chords.size()]); };
  const std::vector<int> a = TwoBars(rng), b = TwoBars(rng);
  struct Written {
    std::vector<int> rhythm;
    int chord1, chord2;
    std::vector<Note> notes;  // starts relative to the phrase
  };
  std::vector<Written> written;
  std::vector<Note> melody;
  int pitch = 2;
  const int phrases = theme.bars / 2;
  for (int p = 0; p < phrases; ++p) {
    const std::vector<int>& base = "AABA"[p % 4] == 'A' ? a : b;
    const std::vector<int> rhythm = p == phrases - 1 ? WithCadence(base) : base;
    const int c1 = root(2 * p), c2 = root(2 * p + 1);
    auto same = std::find_if(written.begin(), written.end(), [&](const Written& w) {
      return w.rhythm == rhythm && w.chord1 == c1 && w.chord2 == c2;
    });
    std::vector<Note> notes;
    if (same != written.end()) {
      notes = same->notes;
      pitch = notes.back().degree;
    } else {
      // Each phrase is an arch: up from its floor to a peak and back down over two bars.
      const int floor = Pick(rng, 3);
      const int height = 3 + Pick(rng, 4);
      const auto arch = [&](int pos) {
        return floor + static_cast<int>(std::lround(height * std::sin(std::numbers::pi * pos / 16.0)));
      };
      int pos = 0;
      for (int len : rhythm) {
        if (len < 0) {
          pos -= len;
          continue;
        }
        const int target = arch(pos);
        if (pos % 4 == 0) {
          pitch = NearestChordTone(target, pos < 8 ? c1 : c2);  // strong beats sit on the chord
        } else if (pitch != target) {
          const int step = Pick(rng, 10) < 7 ? 1 : 2;  // weak beats walk the scale towards the arch
          pitch += target > pitch ? std::min(step, target - pitch) : -std::min(step, pitch - target);
        } else {
          pitch += Pick(rng, 2) ? 1 : -1;  // a neighbour note
        }
        pitch = std::clamp(pitch, kLowest, kHighest);
        notes.push_back({pos, len, pitch});
        pos += len;
      }
      written.push_back({rhythm, c1, c2, notes});
    }
    for (Note n : notes) melody.push_back({n.start + 16 * p, n.length, n.degree});
  }
  return melody;
}

}  // namespace

Clip Composer::Render(const Theme& theme) {
  if (theme.chords.empty() || theme.bars <= 0 || theme.bars % 2 != 0 || theme.bpm <= 0.0)
    throw std::invalid_argument("theme " + theme.name + " needs chords and an even number of bars");
  const double eighth = 30.0 / theme.bpm;
  const auto frameAt = [&](double eighths) {
    return static_cast<std::size_t>(std::lround(eighths * eighth * kSampleRate));
  };
  const auto hz = [&](int degree) { return NoteHz(theme.tonic + Semitones(theme.mode, degree)); };
  const auto root = [&](int bar) { return Fold(theme.chords[bar % theme.chords.size()]); };

  Noise choices(theme.seed), voices(theme.seed + 1), drums(theme.seed + 2);
  LoopBuffer mix(frameAt(8.0 * theme.bars));

  LoopBuffer lead(mix.Frames());
  for (const Note& n : WriteMelody(theme, choices)) {
    const auto note = Instrument::Play(theme.lead, hz(n.degree), n.length * eighth * 0.9, voices);
    lead.Add(frameAt(n.start), note, 0.5f);
  }
  lead.Echo(frameAt(2.0 * theme.echoBeats), theme.echoFeedback, 3);
  mix.Add(lead, 1.0f);

  for (int bar = 0; bar < theme.bars; ++bar) {
    const int r = root(bar) - 7;  // an octave under the melody
    const int tones[4] = {r, r + 2, r + 4, r + 7};
    if (theme.arpeggio) {
      static constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
      for (int step = 0; step < 8; ++step) {
        const auto note = Instrument::Play(theme.harmony, hz(tones[kPattern[step]]), eighth * 0.9, voices);
        mix.Add(frameAt(8 * bar + step), note, 0.2f, step % 2 ? 0.35f : -0.35f);
      }
    } else {
      static constexpr float kPan[3] = {-0.45f, 0.0f, 0.45f};
      for (int k = 0; k < 3; ++k) {
        const auto note = Instrument::Play(theme.harmony, hz(tones[k]), 8 * eighth, voices);
        mix.Add(frameAt(8 * bar), note, 0.12f, kPan[k]);
      }
    }

    const std::string& line = theme.bassLine;
    for (std::size_t step = 0; step < line.size(); ++step) {
      const char c = line[step];
      if (c != 'r' && c != 'f' && c != 'o') continue;
      std::size_t end = step + 1;
      while (end < line.size() && line[end] == '.') ++end;
      const int degree = r - 7 + (c == 'f' ? 4 : c == 'o' ? 7 : 0);
      const auto note = Instrument::Play(theme.bass, hz(degree), (end - step) * eighth * 0.95, voices);
      mix.Add(frameAt(8 * bar + static_cast<double>(step)), note, 0.45f);
    }

    const struct {
      const std::string& lane;
      DrumKind kind;
      float gain, pan;
    } lanes[] = {{theme.kick, DrumKind::Kick, 0.5f, 0.0f},
                 {theme.hat, DrumKind::Hat, 0.07f, 0.3f},
                 {theme.shaker, DrumKind::Shaker, 0.09f, -0.3f},
                 {theme.rim, DrumKind::Rim, 0.16f, 0.1f}};
    for (const auto& lane : lanes) {
      for (std::size_t step = 0; step < lane.lane.size(); ++step) {
        if (lane.lane[step] != 'x') continue;
        const float accent = static_cast<float>(drums.Between(0.85, 1.1));
        mix.Add(frameAt(8 * bar + step * 0.5), Drum::Hit(lane.kind, drums), lane.gain * accent, lane.pan);
      }
    }
  }

  Clip clip = mix.ToClip(theme.name);
  clip.Normalise(-3.0);
  return clip;
}

}  // namespace tallowfen::soundsynth
