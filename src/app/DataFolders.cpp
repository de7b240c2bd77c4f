/*
 * Settles the run's folders before anything is loaded: data and preferences are picked and made
 * ready first, then the assets are located, and a folder that cannot be used ends in an exception
 * rather than a half-filled result.
 */
#include "app/DataFolders.h"

#include <unistd.h>

#include <fmt/format.h>

#include "engine/Files.h"

namespace tallowfen::app {
namespace fs = std::filesystem;

DataFolders ResolveDataFolders(const std::string& dataDir, const std::string& assetsDir) {
  DataFolders f;
  if (!dataDir.empty()) {
    // Made absolute so that a later change of working directory cannot move it.
    f.data = fs::absolute(dataDir);
    f.config = f.data;
  } else {
    f.data = engine::Files::DefaultPersistentDir();
    f.config = engine::Files::DefaultConfigDir();
  }
  engine::Files::EnsureWritableDir(f.data);
  engine::Files::EnsureWritableDir(f.config);

  std::error_code ec;
  if (!assetsDir.empty()) {
    f.assets = fs::absolute(assetsDir);
    // With ec passed, a failed lookup returns false instead of throwing filesystem_error, so it
    // ends in the same FileError.
    if (!fs::is_directory(f.assets, ec))
      throw engine::FileError(fmt::format("assets folder \"{}\" does not exist", f.assets.string()));
  } else {
    const fs::path exeDir = engine::Files::ExecutableDir();
    f.assets = engine::Files::FindAssetsDir(exeDir);
    if (f.assets.empty())
      throw engine::FileError(fmt::format(
          "the game's assets are missing: looked in \"{}\", \"{}\" and beside the program; reinstall the "
          "game, or point --assets-dir at the assets folder",
          (exeDir / ".." / "share" / "tallowfen").lexically_normal().string(),
          (exeDir / ".." / "share" / "games" / "tallowfen").lexically_normal().string()));
  }
  return f;
}

}  // namespace tallowfen::app
