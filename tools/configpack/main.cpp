// tallowfen-configpack: packs a configuration database for the configuration update, as the
// game ships it and as the update server hands it out.
//
//   tallowfen-configpack DATABASE OUTDIR [DATAVERSION]
//
// writes OUTDIR/Raroder_config.db and OUTDIR/manifest.json (DATAVERSION defaults to the data
// version this build ships).

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "configpack/ConfigPacker.h"
#include "data/UpdateConfig.h"

int main(int argc, char** argv) {
  using tallowfen::UpdateConfig;
  CLI::App cli{"Packs a configuration database for the configuration update: writes OUTDIR/Raroder_config.db "
               "(LZMA) and OUTDIR/manifest.json, as the game ships them and as the update server hands them out.",
               "tallowfen-configpack"};
  cli.set_version_flag("--version", std::string("tallowfen-configpack ") + TALLOWFEN_VERSION);
  std::string database, outDir;
  int version = UpdateConfig::Version;
  cli.add_option("DATABASE", database, "Configuration database to pack (checked first)")->required();
  cli.add_option("OUTDIR", outDir, "Folder to write Raroder_config.db and manifest.json into")->required();
  cli.add_option("DATAVERSION", version, "Data version the manifest names (default: the one this build ships)")
      ->check(CLI::Range(UpdateConfig::MinDataVersion, UpdateConfig::MaxDataVersion));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; a wrong call exits 2, as the game's own command line does.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  const std::string failure = tallowfen::ConfigPacker::PackDirectory(database, outDir, version);
  if (failure.empty()) return 0;
  std::fprintf(stderr, "tallowfen-configpack: %s\n", failure.c_str());
  return 1;
}
