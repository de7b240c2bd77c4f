#pragma once
// Ogg Vorbis sound files, the format the game's clips are packaged in, read with libvorbisfile.

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct DecodedSound {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved by channel, -1 … 1

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// The whole stream as float samples; nothing when the file is not a readable Ogg Vorbis stream
// (a stream that breaks off part way is refused too, not handed back cut short).
std::optional<DecodedSound> DecodeOggVorbis(const std::filesystem::path& file);
// Length from the stream's headers and its last page, without decoding; 0 when unreadable.
float OggVorbisLengthSeconds(const std::filesystem::path& file);

}  // namespace engine
