#pragma once
// Packs a configuration database for the update: the LZMA "alone" layout the game unpacks
// (5 bytes of coder properties, the unpacked size as 8 bytes little-endian, then the LZMA stream
// without an end marker), and the version file that names its data version.

#include <filesystem>
#include <string>
#include <string_view>

namespace tallowfen {

class ConfigPacker {
 public:
  // The packed form of data.
  static std::string Pack(std::string_view data);

  // Checks database, then writes outDir/"Raroder_config.db" and outDir/"manifest.json" with the
  // given data version, each replaced whole. Returns an empty text on success, otherwise why it
  // failed (nothing half-written is left behind).
  static std::string PackDirectory(const std::filesystem::path& database, const std::filesystem::path& outDir,
                                   int dataVersion);
};

}  // namespace tallowfen
