#include "app/DataFolders.h"

#include <unistd.h>

#include <fmt/format.h>

#include "engine/Files.h"

namespace tallowfen::app {
namespace fs = std::filesystem;

namespace {

fs::path ExecutableDir(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0 ? argv0 : ".", ec);
  return self.parent_path();
}

}  // namespace

DataFolders ResolveDataFolders(const std::string& dataDir, const std::string& assetsDir, const char* argv0) {
  DataFolders f;
  if (!dataDir.empty()) {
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
  } else if (fs::is_directory(ExecutableDir(argv0) / "assets", ec)) {
    f.assets = ExecutableDir(argv0) / "assets";
  } else {
    f.assets = TALLOWFEN_DEFAULT_ASSETS_DIR;
  }
  if (!fs::is_directory(f.assets, ec))
    throw engine::FileError(fmt::format("assets folder \"{}\" does not exist", f.assets.string()));
  return f;
}

}  // namespace tallowfen::app
