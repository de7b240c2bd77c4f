/*
 * Resolves an extensionless sound name to a file under the assets folder, and gets a clip's length
 * by walking the chunks of a WAV file or asking the Ogg Vorbis reader.
 */
#include "engine/SoundFiles.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/OggVorbis.h"

namespace engine {

std::optional<std::filesystem::path> FindSoundFile(const std::filesystem::path& assets, const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
  // Ogg is tried first, so it wins when both files exist.
  for (const char* ext : {".ogg", ".wav"}) {
    auto file = assets / (path + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

float WavLengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0.0f;
  std::uint32_t byteRate = 0;
  char header[8];
  while (in.read(header, 8)) {
    std::uint32_t size;
    std::memcpy(&size, header + 4, 4);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return 0.0f;
      std::memcpy(&byteRate, fmt + 8, 4);
      // RIFF chunks are padded to an even size: a fmt chunk of 17 bytes leaves 1 byte plus 1 of
      // padding to skip.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(header, "data", 4) == 0) {
      // 176400 bytes at 88200 per second give 2 s. A data chunk met before fmt gives 0.
      return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0.0f;
}

float SoundLengthSeconds(const std::filesystem::path& file) {
  return file.extension() == ".ogg" ? OggVorbisLengthSeconds(file) : WavLengthSeconds(file);
}

}  // namespace engine
