#pragma once
// Finding a sound resource on disk and reading its length from the file's headers.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// "music/shoot" → assets/music/shoot.ogg (or .wav), if it exists. The packaged clips are Ogg
// Vorbis; WAV is still read, for sounds dropped in by hand.
std::optional<std::filesystem::path> FindSoundFile(const std::filesystem::path& assets, const std::string& path);
// Length in seconds of a PCM WAV file; 0 when the header cannot be read.
float WavLengthSeconds(const std::filesystem::path& file);
// Length in seconds of a WAV or Ogg Vorbis file, by its extension; 0 when it cannot be read.
float SoundLengthSeconds(const std::filesystem::path& file);

}  // namespace engine
