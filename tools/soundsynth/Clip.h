#pragma once
// A synthesised sound: float samples, interleaved by channel, at the game's one sample rate.

#include <cstddef>
#include <string>
#include <vector>

namespace tallowfen::soundsynth {

constexpr int kSampleRate = 44100;

// Whole frames in a stretch of time at kSampleRate.
std::size_t FramesFor(double seconds);

struct Clip {
  std::string name;
  int channels = 1;
  int sampleRate = kSampleRate;
  std::vector<float> samples;  // nominally -1 … 1

  static Clip Mono(std::string name, double seconds);

  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }

  // Largest absolute sample value.
  float Peak() const;
  // Scales the clip so its loudest sample sits peakDb below full scale (a silent clip stays silent).
  void Normalise(double peakDb = -3.0);
  // Raised-cosine fades, so a one-shot starts from silence and dies into silence without a click.
  void FadeEdges(double inSeconds, double outSeconds);
};

}  // namespace tallowfen::soundsynth
