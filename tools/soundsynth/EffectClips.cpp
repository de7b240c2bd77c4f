#include "soundsynth/EffectClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "soundsynth/Envelope.h"
#include "soundsynth/Filter.h"
#include "soundsynth/Instrument.h"
#include "soundsynth/Noise.h"
#include "soundsynth/Oscillator.h"

namespace tallowfen::soundsynth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double At(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// Mixes a sound into the clip from `seconds` on; whatever would run past the end is dropped.
void Place(Clip& clip, double seconds, const std::vector<float>& sound, float gain) {
  const std::size_t from = FramesFor(seconds);
  for (std::size_t i = 0; i < sound.size() && from + i < clip.samples.size(); ++i)
    clip.samples[from + i] += gain * sound[i];
}

// The last `seconds` of a struck sound fade out, so it stops on silence wherever it is cut.
std::vector<float> Tail(std::vector<float> sound, double seconds) {
  const std::size_t n = std::min(sound.size(), FramesFor(seconds));
  for (std::size_t k = 0; k < n; ++k)
    sound[sound.size() - 1 - k] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * k / n));
  return sound;
}

Clip Finish(Clip clip, double fadeIn, double fadeOut) {
  clip.FadeEdges(fadeIn, fadeOut);
  clip.Normalise(-3.0);
  return clip;
}

// A struck metal piece: the modes of a free bar, the higher ones dying first.
void Strike(Clip& clip, double at, double hz, float gain) {
  static constexpr double kRatio[4] = {1.0, 2.76, 5.40, 8.93};
  static constexpr double kAmp[4] = {1.0, 0.6, 0.4, 0.25};
  static constexpr double kTau[4] = {0.22, 0.15, 0.09, 0.05};
  std::vector<float> ring(FramesFor(0.7));
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const double t = At(i);
    double v = 0.0;
    for (int m = 0; m < 4; ++m)
      if (hz * kRatio[m] < 18000.0) v += kAmp[m] * Decay(t, kTau[m]) * std::sin(kTwoPi * hz * kRatio[m] * t);
    ring[i] = static_cast<float>(v * std::min(1.0, t / 0.0005));
  }
  Place(clip, at, Tail(std::move(ring), 0.3), gain);
}

}  // namespace

Clip MakeTap() {
  Clip clip = Clip::Mono("tap", 0.07);
  Oscillator tone;
  Filter body(Filter::Mode::BandPass, 1.5);
  Noise noise(101);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = At(i);
    const double v = 0.6 * tone.Sine(Glide(1600.0, 1100.0, t / 0.02)) * Decay(t, 0.012) +
                     0.5 * body.Process(noise.White(), 3000.0) * Decay(t, 0.004);
    clip.samples[i] = static_cast<float>(v);
  }
  return Finish(std::move(clip), 0.0008, 0.02);
}

// Stick-slip: the string and the limbs creak in little catches that come faster as the draw
// tightens, each ringing the wood's body; under them a low hum of rising tension.
Clip MakePull() {
  const double length = 0.85;
  Clip clip = Clip::Mono("pull", length);
  Noise noise(202);
  Filter wood(Filter::Mode::BandPass, 6.0), grain(Filter::Mode::BandPass, 4.0);
  Filter hum(Filter::Mode::LowPass, 0.8);
  Oscillator tension;
  double clock = 0.0;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = At(i), u = t / length;
    clock += Lerp(18.0, 75.0, u) / kSampleRate;
    double catchAt = 0.0;
    if (clock >= 1.0) {
      clock -= noise.Between(0.75, 1.0);  // irregular, like real friction
      catchAt = noise.Between(0.5, 1.0);
    }
    const double excite = catchAt + 0.03 * noise.White();
    // A single-sample catch through a narrow band is faint; the gain brings the creak forward.
    const double creak = 40.0 * (wood.Process(excite, 520.0 + 140.0 * u) +
                                 0.6 * grain.Process(excite, 1350.0 + 250.0 * u));
    const double drone = 0.12 * hum.Process(tension.Saw(Glide(95.0, 150.0, u)), 600.0);
    const double swell = std::min(1.0, t / 0.12);
    clip.samples[i] = static_cast<float>((creak + drone) * swell);
  }
  return Finish(std::move(clip), 0.005, 0.15);
}

// Noise through a band that rushes up and falls back, with the flutter of the fletching.
Clip MakeFly() {
  const double length = 0.55;
  Clip clip = Clip::Mono("fly", length);
  Noise noise(303);
  Filter band(Filter::Mode::BandPass, 1.4);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = At(i), u = t / length;
    const double cutoff = u < 0.4 ? Glide(500.0, 3200.0, u / 0.4) : Glide(3200.0, 900.0, (u - 0.4) / 0.6);
    const double swell = std::pow(std::sin(std::numbers::pi * u), 1.5);
    const double flutter = 1.0 + 0.2 * std::sin(kTwoPi * 38.0 * t);
    clip.samples[i] = static_cast<float>(band.Process(noise.White(), cutoff) * swell * flutter);
  }
  return Finish(std::move(clip), 0.002, 0.03);
}

// A low thump, the short modes of the target's wood and the shaft humming where it sticks.
Clip MakeShoot() {
  Clip clip = Clip::Mono("shoot", 0.45);
  Noise noise(404);
  Filter impact(Filter::Mode::LowPass, 0.7);
  Oscillator thump;
  static constexpr double kModeHz[3] = {230.0, 410.0, 780.0};
  static constexpr double kModeAmp[3] = {0.5, 0.35, 0.2};
  static constexpr double kModeTau[3] = {0.09, 0.06, 0.04};
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = At(i);
    double v = thump.Sine(Glide(160.0, 70.0, t / 0.08)) * Decay(t, 0.07);
    for (int m = 0; m < 3; ++m) v += kModeAmp[m] * Decay(t, kModeTau[m]) * std::sin(kTwoPi * kModeHz[m] * t);
    v += 0.6 * impact.Process(noise.White(), 1200.0) * Decay(t, 0.006);
    v += 0.15 * std::sin(kTwoPi * 120.0 * t) * Decay(t, 0.2) * (0.5 + 0.5 * std::sin(kTwoPi * 22.0 * t));
    clip.samples[i] = static_cast<float>(v);
  }
  return Finish(std::move(clip), 0.0005, 0.05);
}

// Quick high pings climbing a pentatonic scale through two octaves, over a faint glitter of air.
Clip MakeBonus() {
  Clip clip = Clip::Mono("bonus", 1.0);
  Noise noise(505);
  static constexpr double kScale[6] = {2093.0, 2349.3, 2637.0, 3136.0, 3520.0, 4186.0};
  for (int k = 0; k < 12; ++k) {
    const double hz = kScale[k % 6] * (k < 6 ? 0.5 : 1.0);
    std::vector<float> ping(FramesFor(0.35));
    for (std::size_t i = 0; i < ping.size(); ++i) {
      const double t = At(i);
      const double v = std::sin(kTwoPi * hz * t) * Decay(t, 0.12) +
                       0.3 * std::sin(kTwoPi * hz * 2.76 * t) * Decay(t, 0.05);
      ping[i] = static_cast<float>(v * std::min(1.0, t / 0.002));
    }
    Place(clip, 0.055 * k + noise.Between(0.0, 0.015), Tail(std::move(ping), 0.15), static_cast<float>(1.0 - 0.04 * k));
  }
  Filter air(Filter::Mode::HighPass, 0.7);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = At(i);
    clip.samples[i] += static_cast<float>(0.08 * air.Process(noise.White(), 8000.0) * std::sin(std::numbers::pi * t));
  }
  return Finish(std::move(clip), 0.001, 0.2);
}

// A puff of noise whose brightness falls quickly, over a soft low thump: a pop, not a bang.
Clip MakeBoom() {
  Clip clip = Clip::Mono("boom", 0.6);
  Noise noise(606);
  Filter puff(Filter::Mode::LowPass, 0.9);
  Oscillator thump;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = At(i);
    const double v = puff.Process(noise.White(), Glide(2500.0, 180.0, t / 0.25)) * Decay(t, 0.09) +
                     0.8 * thump.Sine(Glide(110.0, 42.0, t / 0.12)) * Decay(t, 0.12);
    clip.samples[i] = static_cast<float>(v * std::min(1.0, t / 0.002));
  }
  return Finish(std::move(clip), 0.001, 0.1);
}

// Two bell tones a fifth apart and the octave above, struck in quick succession.
Clip MakeGreat() {
  Clip clip = Clip::Mono("great", 1.4);
  Noise noise(707);
  Place(clip, 0.0, Instrument::Play(Timbre::Bell, 1318.5, 0.7, noise), 1.0f);
  Place(clip, 0.07, Instrument::Play(Timbre::Bell, 1975.5, 0.7, noise), 0.8f);
  Place(clip, 0.14, Instrument::Play(Timbre::Bell, 2637.0, 0.5, noise), 0.45f);
  return Finish(std::move(clip), 0.0005, 0.1);
}

Clip MakeSwitch() {
  const double length = 0.35;
  Clip clip = Clip::Mono("switch", length);
  Noise noise(808);
  Oscillator tone;
  Filter tick(Filter::Mode::HighPass, 0.7), band(Filter::Mode::BandPass, 1.2);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = At(i);
    double v = 0.7 * tone.Sine(2400.0) * Decay(t, 0.006) + 0.4 * tick.Process(noise.White(), 4000.0) * Decay(t, 0.003);
    const double u = (t - 0.03) / (length - 0.06);
    if (u > 0.0 && u < 1.0) {
      const double s = std::sin(std::numbers::pi * u);
      v += 0.6 * band.Process(noise.White(), Glide(900.0, 5000.0, u)) * s * s;
    }
    clip.samples[i] = static_cast<float>(v);
  }
  return Finish(std::move(clip), 0.0005, 0.03);
}

// G5 then C6: a fourth up, a question answered.
Clip MakeMatch() {
  Clip clip = Clip::Mono("match", 0.95);
  Noise voices(909);
  Place(clip, 0.0, Instrument::Play(Timbre::ElectricPiano, 784.0, 0.14, voices), 0.8f);
  Place(clip, 0.16, Instrument::Play(Timbre::ElectricPiano, 1046.5, 0.45, voices), 1.0f);
  return Finish(std::move(clip), 0.0005, 0.05);
}

// Two metal pieces meeting: a clink and a slightly higher answer.
Clip MakeEquip() {
  Clip clip = Clip::Mono("equip", 0.8);
  Noise noise(1010);
  Strike(clip, 0.0, 1450.0, 1.0f);
  Strike(clip, 0.075, 1720.0, 0.6f);
  Filter tick(Filter::Mode::HighPass, 0.7);
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] += static_cast<float>(0.3 * tick.Process(noise.White(), 6000.0) * Decay(At(i), 0.002));
  return Finish(std::move(clip), 0.0005, 0.1);
}

// C E G C on the horn, each note held so the last one lands on the whole chord.
Clip MakeSuccess() {
  Clip clip = Clip::Mono("success", 1.5);
  Noise voices(1111);
  static constexpr double kHz[4] = {523.25, 659.26, 783.99, 1046.5};
  for (int k = 0; k < 4; ++k) {
    const double at = 0.11 * k;
    const double held = k == 3 ? 0.75 : 0.85 - at;
    Place(clip, at, Instrument::Play(Timbre::Brass, kHz[k], held, voices), k == 3 ? 1.0f : 0.7f);
  }
  return Finish(std::move(clip), 0.001, 0.1);
}

// G Eb C on a soft flute, the last note longer over a quiet C minor pad.
Clip MakeFail() {
  Clip clip = Clip::Mono("fail", 1.6);
  Noise voices(1212);
  static constexpr double kHz[3] = {392.0, 311.13, 261.63};
  static constexpr double kHeld[3] = {0.24, 0.24, 0.7};
  for (int k = 0; k < 3; ++k) Place(clip, 0.28 * k, Instrument::Play(Timbre::Flute, kHz[k], kHeld[k], voices), 1.0f);
  for (double hz : {130.81, 155.56, 196.0})
    Place(clip, 0.56, Instrument::Play(Timbre::Pad, hz, 0.6, voices), 0.12f);
  return Finish(std::move(clip), 0.001, 0.1);
}

}  // namespace tallowfen::soundsynth
