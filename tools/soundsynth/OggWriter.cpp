/*
 * Encodes a Clip as a single Ogg Vorbis stream in memory, returned as a string of bytes or written
 * to a path. Encode checks the clip's shape, then takes one Encoder through Headers, Samples and
 * Take in that order, because the header packets must come before any audio. Samples feeds the
 * analysis state, Drain moves finished packets into the Ogg stream, and Append copies completed
 * pages to the output string.
 */
#include "soundsynth/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Files.h"

namespace tallowfen::soundsynth {

namespace {

// libogg and libvorbis keep their state in C structs with paired init/clear calls; this holds
// them for one encode and clears whatever was set up, also when the encode throws.
class Encoder {
 public:
  Encoder(const Clip& clip, float quality) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, clip.channels, clip.sampleRate, quality) != 0) {
      // A constructor that throws never reaches its destructor, so info_ has to be cleared here by
      // hand.
      vorbis_info_clear(&info_);
      throw std::invalid_argument("clip " + clip.name + ": the Vorbis encoder refuses its rate or quality");
    }
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "TITLE", clip.name.c_str());
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerial);
  }
  ~Encoder() {
    // Reverse order of the setup: the analysis state refers to info_, so info_ goes last.
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void Headers() {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The audio starts on a page of its own, as decoders expect.
    while (ogg_stream_flush(&stream_, &page_) != 0) Append();
  }

  void Samples(const Clip& clip) {
    constexpr std::size_t kChunk = 4096;
    const auto channels = static_cast<std::size_t>(clip.channels);
    // Feeding in chunks and draining after each keeps the analysis buffer small; 10000 frames go
    // in as 4096, 4096 and 1808.
    for (std::size_t from = 0; from < clip.Frames(); from += kChunk) {
      const std::size_t n = std::min(kChunk, clip.Frames() - from);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < channels; ++c) {
          const float s = clip.samples[(from + i) * channels + c];
          // Clamping alone would let a NaN through, since its comparisons are all false.
          buffer[c][i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        }
      vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
      Drain(false);
    }
    vorbis_analysis_wrote(&dsp_, 0);  // end of stream: the last page carries the exact length
    Drain(true);
  }

  std::string Take() { return std::move(out_); }

 private:
  // A constant serial keeps the output repeatable, and one stream per file needs no distinct ones.
  static constexpr int kSerial = 0x7a11f3e0;

  void Drain(bool last) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        // A packet rarely fills a page, so pageout often yields nothing until more packets arrive;
        // only the final flush forces out a partly filled page.
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page_) != 0) Append();
      }
    }
    if (last)
      while (ogg_stream_flush(&stream_, &page_) != 0) Append();
  }

  void Append() {
    // The page points into memory owned by stream_, so its bytes are copied before the next call
    // on the stream.
    out_.append(reinterpret_cast<const char*>(page_.header), static_cast<std::size_t>(page_.header_len));
    out_.append(reinterpret_cast<const char*>(page_.body), static_cast<std::size_t>(page_.body_len));
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  ogg_page page_{};
  std::string out_;
};

}  // namespace

std::string OggWriter::Encode(const Clip& clip, float quality) {
  // The range test comes first so that zero channels never reach the modulo; a stereo clip of 7
  // samples is refused.
  if (clip.channels < 1 || clip.channels > 2 || clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0)
    throw std::invalid_argument("clip " + clip.name + " does not hold whole mono or stereo frames");
  if (clip.samples.empty()) throw std::invalid_argument("clip " + clip.name + " holds no sound");
  Encoder encoder(clip, quality);
  encoder.Headers();
  encoder.Samples(clip);
  return encoder.Take();
}

void OggWriter::Write(const std::filesystem::path& path, const Clip& clip, float quality) {
  // Encoding finishes before the write begins, so a refused clip throws with the path untouched.
  engine::Files{}.WriteAtomic(path, Encode(clip, quality));
}

}  // namespace tallowfen::soundsynth
