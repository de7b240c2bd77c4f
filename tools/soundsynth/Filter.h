#pragma once
// State-variable filter in its trapezoidal (zero-delay feedback) form: stable at every cutoff,
// so sweeps can move the cutoff every sample without blowing up.

namespace tallowfen::soundsynth {

class Filter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };

  explicit Filter(Mode mode, double resonance = 0.707) : mode_(mode), q_(resonance) {}

  double Process(double input, double cutoffHz);

 private:
  void Tune(double cutoffHz);

  Mode mode_;
  double q_;
  double tunedHz_ = -1.0;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;  // the two integrators' states
};

}  // namespace tallowfen::soundsynth
