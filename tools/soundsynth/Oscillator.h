#pragma once
// A phase accumulator that turns a (possibly changing) frequency into waveforms, one sample per
// call. Sweeps and vibrato stay smooth because the phase carries over between frequencies.

namespace tallowfen::soundsynth {

class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}

  // sin(2π(phase + modulation)): the modulation input is what makes FM voices.
  double Sine(double hz, double modulation = 0.0);
  double Triangle(double hz);
  // Band-limited sawtooth (polyBLEP corrected) so bright pads do not alias.
  double Saw(double hz);

 private:
  // Returns the phase before stepping, and the step, for the waveform to use.
  double Advance(double hz, double& step);

  double phase_;  // 0 … 1
};

}  // namespace tallowfen::soundsynth
