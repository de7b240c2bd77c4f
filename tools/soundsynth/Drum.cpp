/*
 * Renders each drum hit as a fresh mono buffer, leaving gain and pan to the caller. Hit picks a
 * recipe: the kick and the rim add a sine to filtered noise, while the hat and the shaker are
 * filtered noise alone. The caller's Noise is passed by reference, so its state carries on from
 * one hit to the next.
 */
#include "soundsynth/Drum.h"

#include <algorithm>

#include "soundsynth/Clip.h"
#include "soundsynth/Envelope.h"
#include "soundsynth/Filter.h"
#include "soundsynth/Oscillator.h"

namespace tallowfen::soundsynth {

namespace {

double At(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// A millisecond's rise and a raised fall over the last fifth, so hits neither tick on nor off.
double Edges(std::size_t i, std::size_t n) {
  const double rise = std::min(1.0, At(i) / 0.001);
  // Reaches exactly zero on the last sample; a 0.4 s kick has 17640 samples, so the fall covers
  // the last 3528.
  const double left = static_cast<double>(n - 1 - i) / std::max<double>(1.0, 0.2 * n);
  return rise * std::min(1.0, left);
}

std::vector<float> Kick(Noise& noise) {
  std::vector<float> out(FramesFor(0.4));
  Oscillator body;
  Filter click(Filter::Mode::LowPass, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    const double hz = Glide(120.0, 46.0, 1.0 - Decay(t, 0.035));
    const double v = body.Sine(hz) * Decay(t, 0.17) +
                     0.2 * Decay(t, 0.003) * click.Process(noise.White(), 3000.0);
    out[i] = static_cast<float>(v * Edges(i, out.size()));
  }
  return out;
}

// The filter comes by value, so each hit works on its own filter state; attack must be above zero
// because it is a divisor.
std::vector<float> Noisy(Noise& noise, Filter filter, double cutoff, double seconds,
                         double attack, double tau) {
  std::vector<float> out(FramesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    const double shape = std::min(1.0, t / attack) * Decay(t - attack, tau);
    out[i] = static_cast<float>(filter.Process(noise.White(), cutoff) * shape * Edges(i, out.size()));
  }
  return out;
}

std::vector<float> Rim(Noise& noise) {
  std::vector<float> out = Noisy(noise, Filter(Filter::Mode::BandPass, 0.9), 1800.0, 0.3, 0.001, 0.05);
  Oscillator tone;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] += static_cast<float>(0.5 * tone.Sine(210.0) * Decay(At(i), 0.045) * Edges(i, out.size()));
  return out;
}

}  // namespace

std::vector<float> Drum::Hit(DrumKind kind, Noise& noise) {
  switch (kind) {
    case DrumKind::Kick: return Kick(noise);
    case DrumKind::Hat:
      return Noisy(noise, Filter(Filter::Mode::HighPass, 0.7), 7000.0, 0.15, 0.0005, 0.025);
    case DrumKind::Shaker:
      return Noisy(noise, Filter(Filter::Mode::BandPass, 1.2), 5500.0, 0.15, 0.008, 0.035);
    case DrumKind::Rim: return Rim(noise);
  }
  // Reached only by a value outside the four kinds, which gives an empty hit.
  return {};
}

}  // namespace tallowfen::soundsynth
