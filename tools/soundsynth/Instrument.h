#pragma once
// The voices the music is played on: small additive and FM patches with their envelopes.

#include <vector>

#include "soundsynth/Noise.h"

namespace tallowfen::soundsynth {

enum class Timbre {
  Harp,           // plucked string, harmonics fading from the top
  Flute,          // soft sine-like lead with breath and a late vibrato
  ElectricPiano,  // FM tine: bright strike mellowing out
  Marimba,        // wooden bar: short, with the bar's high overtones
  Pad,            // slow detuned saws behind a low-pass
  Bass,           // round plucked FM bass
  Brass,          // FM horn that brightens as it swells
  Bell,           // inharmonic FM chime
};

class Instrument {
 public:
  // One note held for `held` seconds; the result includes its ring-out and ends on silence.
  static std::vector<float> Play(Timbre timbre, double hz, double held, Noise& noise);
};

// MIDI note number to frequency (69 = A4 = 440 Hz).
double NoteHz(int midiNote);

}  // namespace tallowfen::soundsynth
