#pragma once
// Where a run keeps its files: the packaged assets, the player's data and the preferences.

#include <filesystem>
#include <string>

namespace tallowfen::app {

struct DataFolders {
  std::filesystem::path assets;
  std::filesystem::path data;
  std::filesystem::path config;
};

// --data-dir DIR puts data and preferences in DIR; otherwise the XDG folders. The assets come
// from --assets-dir, else "assets" beside the executable, else the build's assets folder.
// Throws engine::FileError with a message for the player when a folder cannot be used.
DataFolders ResolveDataFolders(const std::string& dataDir, const std::string& assetsDir);

}  // namespace tallowfen::app
