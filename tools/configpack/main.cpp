// tallowfen-configpack: packs a configuration database for the configuration update, as the
// game ships it and as the update server hands it out.
//
//   tallowfen-configpack DATABASE OUTDIR [DATAVERSION]
//
// writes OUTDIR/Raroder_config.db and OUTDIR/manifest.json (DATAVERSION defaults to the data
// version this build ships).

#include <charconv>
#include <cstdio>
#include <string>

#include "configpack/ConfigPacker.h"
#include "data/UpdateConfig.h"

constexpr const char* kUsage =
    "usage: tallowfen-configpack DATABASE OUTDIR [DATAVERSION]\n"
    "\n"
    "Writes OUTDIR/Raroder_config.db (LZMA) and OUTDIR/manifest.json for the configuration update.\n";

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("tallowfen-configpack %s\n", TALLOWFEN_VERSION);
    return 0;
  }
  if (argc != 3 && argc != 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  int version = tallowfen::UpdateConfig::Version;
  if (argc == 4) {
    const std::string text = argv[3];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (ec != std::errc() || end != text.data() + text.size() || version < 0) {
      std::fprintf(stderr, "tallowfen-configpack: DATAVERSION must be a whole number from 0, not \"%s\"\n", argv[3]);
      return 2;
    }
  }
  const std::string failure = tallowfen::ConfigPacker::PackDirectory(argv[1], argv[2], version);
  if (failure.empty()) return 0;
  std::fprintf(stderr, "tallowfen-configpack: %s\n", failure.c_str());
  return 1;
}
