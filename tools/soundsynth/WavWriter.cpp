/*
 * Turns a clip's float samples into a complete WAV image in memory, then hands it over for writing
 * in one piece. Encoding finishes before the write starts, so a rejected clip leaves the target
 * untouched.
 */
#include "soundsynth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/Files.h"

namespace tallowfen::soundsynth {

namespace {

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

}  // namespace

std::string WavWriter::Encode(const Clip& clip) {
  // The range test comes first so the modulo cannot divide by zero. An empty clip passes and
  // yields just the header.
  if (clip.channels < 1 || clip.channels > 2 || clip.samples.size() % clip.channels != 0)
    throw std::invalid_argument("clip " + clip.name + " does not hold whole mono or stereo frames");
  constexpr std::uint32_t kHeader = 44;
  const std::uint64_t dataBytes = clip.samples.size() * 2;
  if (dataBytes > std::numeric_limits<std::uint32_t>::max() - kHeader)
    throw std::invalid_argument("clip " + clip.name + " is too long for a WAV file");
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);

  std::string out;
  out.reserve(kHeader + dataBytes);
  out += "RIFF";
  // Excludes the tag and this size field: 100 stereo frames give 400 data bytes, so 436 here.
  Put32(out, static_cast<std::uint32_t>(kHeader - 8 + dataBytes));
  out += "WAVE";
  out += "fmt ";
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, static_cast<std::uint32_t>(dataBytes));
  for (float s : clip.samples) {
    // NaN would survive the clamp, so non-finite samples become silence.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767, so neither end overflows.
    const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    Put16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

void WavWriter::Write(const std::filesystem::path& path, const Clip& clip) {
  engine::Files{}.WriteAtomic(path, Encode(clip));
}

}  // namespace tallowfen::soundsynth
