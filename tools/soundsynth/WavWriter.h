#pragma once
// 16-bit PCM RIFF/WAVE files, the one format every audio backend reads.

#include <filesystem>
#include <string>

#include "soundsynth/Clip.h"

namespace tallowfen::soundsynth {

class WavWriter {
 public:
  // The whole file as bytes: 44-byte header, then little-endian samples (clamped, rounded).
  static std::string Encode(const Clip& clip);
  // Replaces the file atomically, so an interrupted build never leaves half a clip behind.
  // Throws engine::FileError.
  static void Write(const std::filesystem::path& path, const Clip& clip);
};

}  // namespace tallowfen::soundsynth
