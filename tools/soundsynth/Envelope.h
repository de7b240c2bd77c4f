#pragma once
// Loudness (or any parameter) shapes over time, in seconds from the start of a note.

namespace tallowfen::soundsynth {

// Attack, then an exponential fall towards the sustain level while the note is held, then a
// release that reaches exactly zero, so a rendered note never ends on a step.
struct Envelope {
  double attack = 0.005;   // seconds to full level
  double decay = 0.2;      // time constant of the fall towards sustain
  double sustain = 0.0;    // level while held, 0 … 1
  double release = 0.1;    // seconds from key-up to silence

  double At(double t, double held) const;
  // How long a note held for `held` seconds sounds in all.
  double Length(double held) const { return held + release; }
};

// e^(−t/tau): the shape of anything struck and left to ring.
double Decay(double t, double tau);
// Exponential glide from one frequency to another as u goes 0 … 1 (clamped).
double Glide(double fromHz, double toHz, double u);
// Straight line from a to b as u goes 0 … 1 (clamped).
double Lerp(double a, double b, double u);

}  // namespace tallowfen::soundsynth
