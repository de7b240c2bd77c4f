#pragma once
// Finding a sound resource on disk and reading its length from the WAV header.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// "music/shoot" → assets/music/shoot.wav (or .ogg), if it exists.
std::optional<std::filesystem::path> FindSoundFile(const std::filesystem::path& assets, const std::string& path);
// Length in seconds of a PCM WAV file; 0 when the header cannot be read.
float WavLengthSeconds(const std::filesystem::path& file);

}  // namespace engine
