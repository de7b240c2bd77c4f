#pragma once
// What a piece of loop music is made of: key, tempo, chords, voices and grooves. The composer
// turns one into a seamless loop; the notes of the melody come from the seed.

#include <cstdint>
#include <string>
#include <vector>

#include "soundsynth/Instrument.h"

namespace tallowfen::soundsynth {

enum class ScaleMode { Major, Minor, Dorian };

struct Theme {
  std::string name;
  int tonic = 60;                 // MIDI note of the key's tonic in the melody's octave
  ScaleMode mode = ScaleMode::Major;
  double bpm = 90.0;
  int bars = 8;                   // length of the loop, in bars of four beats
  std::vector<int> chords;        // scale degree of each bar's chord root (0 = tonic), cycled
  Timbre lead = Timbre::Harp;
  Timbre harmony = Timbre::Pad;
  bool arpeggio = false;          // harmony as running eighths instead of held chords
  Timbre bass = Timbre::Bass;
  std::string bassLine = "r...f...";  // per bar, 8 steps: r root, f fifth, o octave, . hold, - rest
  // Per bar, 16 steps each; 'x' is a hit, anything else a rest. Empty lanes stay silent.
  std::string kick, hat, shaker, rim;
  double echoBeats = 0.75;        // the lead's echo delay
  float echoFeedback = 0.3f;
  std::uint64_t seed = 1;
};

}  // namespace tallowfen::soundsynth
