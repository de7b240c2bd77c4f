#pragma once
// The two folders the game touches: the packaged read-only assets and the persistent data
// folder. Every file the game writes is replaced atomically, so a crash never leaves half a file.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Files {
 public:
  // The stages of an atomic write, for fault injection in tests.
  enum class WriteStage { Opened, Written, Flushed, Renamed };
  // Called at every stage of every WriteAtomic; throwing from it aborts the write there.
  using FaultHook = std::function<void(WriteStage, const std::filesystem::path& target)>;

  Files() = default;
  Files(std::filesystem::path assetsDir, std::filesystem::path persistentDir,
        std::filesystem::path configDir);

  const std::filesystem::path& AssetsDir() const { return assets_; }
  const std::filesystem::path& PersistentDir() const { return persistent_; }
  const std::filesystem::path& ConfigDir() const { return config_; }

  std::filesystem::path AssetPath(std::string_view relative) const { return assets_ / relative; }
  std::filesystem::path PersistentPath(std::string_view relative) const {
    return persistent_ / relative;
  }

  // Whole file as bytes; throws FileError naming the path when it cannot be read.
  static std::string ReadAll(const std::filesystem::path& path);
  // Same, but no result instead of an error when the file does not exist.
  static std::optional<std::string> TryReadAll(const std::filesystem::path& path);

  // Replaces path with bytes: temp file beside it, write, fsync, rename over, fsync the folder.
  // On any failure the old file stays whole, the temp file is removed and FileError is thrown.
  void WriteAtomic(const std::filesystem::path& path, std::string_view bytes) const;
  // Atomic copy of one file (through WriteAtomic).
  void CopyAtomic(const std::filesystem::path& from, const std::filesystem::path& to) const;

  void SetFaultHook(FaultHook hook) { fault_ = std::move(hook); }

  // Creates the folder (and parents) and checks it can be written; throws FileError otherwise.
  static void EnsureWritableDir(const std::filesystem::path& dir);

  // $XDG_DATA_HOME/tallowfen (or ~/.local/share/tallowfen) and its config twin.
  // $XDG_DATA_HOME/tallowfen and $XDG_CONFIG_HOME/tallowfen, else under $HOME. Relative XDG values
  // are ignored, as the base-directory rules say; with neither an absolute XDG value nor HOME there
  // is no place for the player's files: FileError.
  static std::filesystem::path DefaultPersistentDir();
  static std::filesystem::path DefaultConfigDir();
  // The folder of the running program.
  static std::filesystem::path ExecutableDir();
  // The packaged assets found from the program's own place: installed (../share/tallowfen), beside
  // it (assets/, the build folder) or one up (../assets, the build folder's tests and tools).
  // Empty when none exists.
  static std::filesystem::path FindAssetsDir(const std::filesystem::path& executableDir);

 private:
  std::filesystem::path assets_;
  std::filesystem::path persistent_;
  std::filesystem::path config_;
  FaultHook fault_;
};

}  // namespace engine
