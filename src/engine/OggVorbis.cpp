/*
 * Turns an Ogg Vorbis file into interleaved float samples, or reads just its length. Both
 * functions open the file through a local OggFile, so every early return still closes the stream.
 * Neither keeps state between calls.
 */
#include "engine/OggVorbis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Owns an open stream; ov_fopen leaves nothing to clear when it fails.
class OggFile {
 public:
  explicit OggFile(const std::filesystem::path& file) { open_ = ov_fopen(file.c_str(), &vf_) == 0; }
  ~OggFile() {
    if (open_) ov_clear(&vf_);
  }
  // A copy would have two destructors clearing the same decoder state.
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;

  bool Open() const { return open_; }
  OggVorbis_File* Get() { return &vf_; }

 private:
  OggVorbis_File vf_{};
  bool open_ = false;
};

}  // namespace

std::optional<DecodedSound> DecodeOggVorbis(const std::filesystem::path& file) {
  OggFile ogg(file);
  if (!ogg.Open()) return std::nullopt;
  const vorbis_info* info = ov_info(ogg.Get(), -1);
  // One logical stream with one layout: a chained file could change channels part way.
  if (!info || info->channels < 1 || info->rate < 1 || ov_streams(ogg.Get()) != 1) return std::nullopt;
  DecodedSound out;
  out.sampleRate = static_cast<int>(info->rate);
  out.channels = info->channels;
  const ogg_int64_t total = ov_pcm_total(ogg.Get(), -1);
  if (total > 0) out.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(out.channels));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // The library owns the buffers behind pcm and may reuse them on the next read, so samples are
    // copied out at once; 4096 is a ceiling per channel, and a call may return fewer.
    const long frames = ov_read_float(ogg.Get(), &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames < 0) return std::nullopt;  // a hole or a corrupt page
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < out.channels; ++c) {
        const float s = pcm[c][i];
        // clamp lets NaN through, hence the finite test first.
        out.samples.push_back(std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f);
      }
  }
  // A negative total means the length is unknown and skips this check; otherwise 48000 stereo
  // frames need exactly 96000 samples.
  if (total >= 0 && out.Frames() != static_cast<std::size_t>(total)) return std::nullopt;
  return out;
}

float OggVorbisLengthSeconds(const std::filesystem::path& file) {
  OggFile ogg(file);
  if (!ogg.Open()) return 0.0f;
  const double seconds = ov_time_total(ogg.Get(), -1);
  return seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
}

}  // namespace engine
