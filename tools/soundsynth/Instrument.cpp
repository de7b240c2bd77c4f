/*
 * Renders single notes as mono samples, one synthesis recipe per timbre. Play picks the recipe,
 * which sizes a silent buffer from its envelope and the held time, then fills it sample by sample.
 * Tones come from summed sines, phase-modulated sines or filtered saws, and the envelope brings
 * each to silence. Three recipes also draw from the caller's Noise, so the order of notes affects
 * their exact samples.
 */
#include "soundsynth/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundsynth/Clip.h"
#include "soundsynth/Envelope.h"
#include "soundsynth/Filter.h"
#include "soundsynth/Oscillator.h"

namespace tallowfen::soundsynth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kTop = 16000.0;  // partials above this are left out

double At(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// Silence as long as a note with this envelope sounds.
std::vector<float> Buffer(const Envelope& env, double held) {
  return std::vector<float>(FramesFor(env.Length(held)), 0.0f);
}

std::vector<float> Harp(double hz, double held) {
  // With sustain at 1 the decay term cancels out, so this gate only fades the edges and the
  // partials do their own dying away. Raising held lets a very short note ring: 0.1 s becomes 0.35
  // s, or 0.85 s with the release.
  const Envelope gate{.attack = 0.003, .decay = 1e9, .sustain = 1.0, .release = 0.5};
  held = std::max(held, 0.35);
  std::vector<float> out = Buffer(gate, held);
  for (int n = 1; n <= 6 && hz * n < kTop; ++n) {
    const double amp = 1.0 / std::pow(n, 1.6);
    // Higher partials die sooner: the first has a time constant of 1.1 s, the sixth about 0.24 s.
    const double tau = 1.1 / (1.0 + 0.7 * (n - 1));
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = At(i);
      out[i] += static_cast<float>(amp * Decay(t, tau) * std::sin(kTwoPi * hz * n * t));
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] *= static_cast<float>(gate.At(At(i), held));
  return out;
}

std::vector<float> Flute(double hz, double held, Noise& noise) {
  const Envelope env{.attack = 0.06, .decay = 0.3, .sustain = 0.85, .release = 0.14};
  std::vector<float> out = Buffer(env, held);
  Oscillator h1, h2, h3, vibrato;
  Filter breath(Filter::Mode::BandPass, 0.8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    // Vibrato stays out until 0.18 s and reaches its full 0.5 % at 0.48 s. All three harmonics
    // follow the same f, so they bend together.
    const double depth = 0.005 * std::clamp((t - 0.18) / 0.3, 0.0, 1.0);
    const double f = hz * (1.0 + depth * vibrato.Sine(5.2));
    const double tone = h1.Sine(f) + 0.22 * h2.Sine(2 * f) + 0.07 * h3.Sine(3 * f);
    // Breath noise is centred on the third harmonic, up to 6 kHz, and drops from 0.30 at the onset
    // to 0.05 within a few hundredths of a second.
    const double air = breath.Process(noise.White(), std::min(hz * 3.0, 6000.0)) *
                       (0.05 + 0.25 * Decay(t, 0.03));
    out[i] = static_cast<float>((tone + air) * env.At(t, held));
  }
  return out;
}

std::vector<float> ElectricPiano(double hz, double held) {
  const Envelope env{.attack = 0.002, .decay = 1.3, .sustain = 0.0, .release = 0.3};
  held = std::max(held, 0.2);
  std::vector<float> out = Buffer(env, held);
  Oscillator carrier, modulator, tine;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    // The modulator runs at the carrier's own frequency, so the added partials stay harmonic; the
    // index falls from 0.35 towards 0.05, which mellows the tone.
    const double index = 0.05 + 0.3 * Decay(t, 0.45);  // in cycles of the carrier
    const double body = carrier.Sine(hz, index * modulator.Sine(hz));
    const double ping = hz * 7.0 < kTop ? 0.15 * Decay(t, 0.06) * tine.Sine(hz * 7.0) : 0.0;
    out[i] = static_cast<float>((body + ping) * env.At(t, held));
  }
  return out;
}

std::vector<float> Marimba(double hz, double held, Noise& noise) {
  const Envelope gate{.attack = 0.0015, .decay = 1e9, .sustain = 1.0, .release = 0.6};
  held = std::max(held, 0.15);
  std::vector<float> out = Buffer(gate, held);
  Filter mallet(Filter::Mode::LowPass, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    double v = Decay(t, 0.42) * std::sin(kTwoPi * hz * t);
    // The overtones are not whole multiples of the pitch and fade much faster than the
    // fundamental. Each is dropped once it would pass kTop: a 2000 Hz note keeps the one at 7800
    // Hz but loses the one at 18400 Hz.
    if (hz * 3.9 < kTop) v += 0.28 * Decay(t, 0.06) * std::sin(kTwoPi * hz * 3.9 * t);
    if (hz * 9.2 < kTop) v += 0.07 * Decay(t, 0.015) * std::sin(kTwoPi * hz * 9.2 * t);
    v += 0.15 * Decay(t, 0.004) * mallet.Process(noise.White(), 2500.0);
    out[i] = static_cast<float>(v * gate.At(t, held));
  }
  return out;
}

std::vector<float> Pad(double hz, double held, Noise& noise) {
  const Envelope env{.attack = 0.4, .decay = 1.2, .sustain = 0.8, .release = 0.9};
  std::vector<float> out = Buffer(env, held);
  // Random start phases keep the three saws from jumping together at the onset. The declarators
  // are evaluated left to right, so the draws come in a fixed order and a given seed repeats the
  // same pad.
  Oscillator a(noise.Between(0, 1)), b(noise.Between(0, 1)), c(noise.Between(0, 1));
  Filter lowPass(Filter::Mode::LowPass, 0.6);
  const double cutoff = std::min(hz * 3.0, 2500.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    const double saws = (a.Saw(hz * 0.995) + b.Saw(hz) + c.Saw(hz * 1.006)) / 3.0;
    out[i] = static_cast<float>(lowPass.Process(saws, cutoff) * env.At(t, held));
  }
  return out;
}

std::vector<float> Bass(double hz, double held) {
  const Envelope env{.attack = 0.006, .decay = 0.45, .sustain = 0.5, .release = 0.09};
  std::vector<float> out = Buffer(env, held);
  Oscillator carrier, modulator;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    // Most of the brightness is gone after the first few tenths of a second, leaving a rounder
    // held tone.
    const double index = 0.06 + 0.22 * Decay(t, 0.1);
    out[i] = static_cast<float>(carrier.Sine(hz, index * modulator.Sine(hz)) * env.At(t, held));
  }
  return out;
}

std::vector<float> Brass(double hz, double held) {
  const Envelope env{.attack = 0.05, .decay = 0.4, .sustain = 0.75, .release = 0.16};
  std::vector<float> out = Buffer(env, held);
  Oscillator carrier, modulator, vibrato;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    const double level = env.At(t, held);
    const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
    const double f = hz * (1.0 + depth * vibrato.Sine(5.5));
    // The index follows the envelope both ways: 0.40 at full level, 0.32 at the sustain of 0.75,
    // and back towards 0.08 as the release fades.
    const double index = 0.08 + 0.32 * level;  // louder is brighter, as in a real horn
    out[i] = static_cast<float>(carrier.Sine(f, index * modulator.Sine(f)) * level);
  }
  return out;
}

std::vector<float> Bell(double hz, double held) {
  const Envelope env{.attack = 0.001, .decay = 0.9, .sustain = 0.0, .release = 0.6};
  held = std::max(held, 0.6);
  std::vector<float> out = Buffer(env, held);
  Oscillator carrier, modulator;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = At(i);
    const double index = 0.08 + 0.4 * Decay(t, 0.35);
    // A modulator at 3.5 times the pitch puts partials between the harmonics: for 200 Hz the first
    // pair lies at 900 Hz and, folded back from -500, at 500 Hz.
    out[i] = static_cast<float>(carrier.Sine(hz, index * modulator.Sine(hz * 3.5)) *
                                env.At(t, held));
  }
  return out;
}

}  // namespace

std::vector<float> Instrument::Play(Timbre timbre, double hz, double held, Noise& noise) {
  switch (timbre) {
    case Timbre::Harp: return Harp(hz, held);
    case Timbre::Flute: return Flute(hz, held, noise);
    case Timbre::ElectricPiano: return ElectricPiano(hz, held);
    case Timbre::Marimba: return Marimba(hz, held, noise);
    case Timbre::Pad: return Pad(hz, held, noise);
    case Timbre::Bass: return Bass(hz, held);
    case Timbre::Brass: return Brass(hz, held);
    case Timbre::Bell: return Bell(hz, held);
  }
  // Reached only by a value outside the enumerators, which gives an empty note.
  return {};
}

// Twelve semitones double the frequency, so 81 gives 880 Hz; dividing by 12.0 rather than 12 keeps
// the steps between octaves.
double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace tallowfen::soundsynth
