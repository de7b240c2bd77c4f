#pragma once
// Ogg Vorbis files, the format the game's clips are packaged in: a tenth of the size of PCM,
// which keeps the package and the web page small.

#include <filesystem>
#include <string>

#include "soundsynth/Clip.h"

namespace tallowfen::soundsynth {

class OggWriter {
 public:
  // Variable bit rate quality, -0.1 … 1 (libvorbisenc's scale). The music is nearly all of the
  // bytes and sounds as made at 0.4 (about 128 kbit/s stereo); the one-shots are a few kilobytes
  // each and get 0.8, which keeps their attacks clean and their first sample silent.
  static constexpr float kMusicQuality = 0.4f;
  static constexpr float kEffectQuality = 0.8f;
  // Stereo clips are the music, mono ones the effects.
  static float QualityFor(const Clip& clip) { return clip.channels == 2 ? kMusicQuality : kEffectQuality; }

  // The whole file as bytes. Samples are clamped to -1 … 1 (NaN as silence). The same clip
  // gives the same bytes every time: the stream's serial number is fixed.
  // Throws std::invalid_argument for what a Vorbis stream cannot hold here (not whole mono or
  // stereo frames, no samples, a rate the encoder refuses).
  static std::string Encode(const Clip& clip, float quality);
  // Replaces the file atomically, so an interrupted build never leaves half a clip behind.
  // Throws engine::FileError.
  static void Write(const std::filesystem::path& path, const Clip& clip, float quality);
};

}  // namespace tallowfen::soundsynth
