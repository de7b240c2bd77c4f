#pragma once
// The two folders the game touches: the packaged read-only assets and the persistent data
// folder. Every file the game writes is replaced atomically, so a crash never leaves half a file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Something other than a file (a folder, a FIFO, a device) stands where the game keeps a file:
// the folder cannot be used as it is, and the player has to clear it up.
class UnusableFileError : public FileError {
 public:
  using FileError::FileError;
};

// A file larger than its reader accepts; nothing of it was kept in memory.
class FileTooLargeError : public FileError {
 public:
  using FileError::FileError;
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

  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // Whole file as bytes; throws FileError naming the path when it cannot be read,
  // UnusableFileError when the path holds no regular file (a FIFO is never waited on) and
  // FileTooLargeError when the file holds more than maxBytes.
  static std::string ReadAll(const std::filesystem::path& path, std::size_t maxBytes = kNoLimit);
  // Same, but no result instead of an error when the file cannot be opened (it does not exist).
  static std::optional<std::string> TryReadAll(const std::filesystem::path& path, std::size_t maxBytes = kNoLimit);

  // Throws UnusableFileError when something that is not a regular file (after links) stands at
  // path; nothing there, or a dangling link, is fine.
  static void CheckFileOrAbsent(const std::filesystem::path& path);
  // Size of the regular file at path; none when there is nothing there.
  static std::optional<std::uintmax_t> FileSize(const std::filesystem::path& path);

  // Renames path to path + suffix, or path + suffix + ".1", ".2", ... when that name is taken:
  // a file set aside is never overwritten, not even by a second one set aside at the same time.
  // Returns the new name; throws FileError when the file cannot be moved.
  static std::filesystem::path SetAside(const std::filesystem::path& path, const std::string& suffix);

  // How much a write has to outlive a power cut. Either way a reader (or the next start after a
  // crash) finds the old file or the new one whole, never half of one.
  enum class Durability {
    // The file holds what exists nowhere else (the player's progress): synced before it replaces
    // the old one, and its folder synced after.
    Durable,
    // The file is a copy the game makes again when it finds it missing or damaged (the shipped
    // configuration): no syncs, so a power cut may lose it but the game rebuilds it.
    Rebuildable,
  };

  // Replaces path with bytes: temp file beside it, write, fsync, rename over, fsync the folder
  // (no syncs under the scratch folder, nor for a Rebuildable file; while folder syncs are held,
  // the folder's sync waits for SyncHeldFolders).
  // The temp file has a fresh name and is created exclusively, so nothing planted in the folder
  // (a link to another file, a file of the same name) is ever followed or written into.
  // On any failure the old file stays whole, the temp file is removed and FileError is thrown.
  void WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                   Durability durability = Durability::Durable) const;
  // Atomic copy of one file (through WriteAtomic).
  void CopyAtomic(const std::filesystem::path& from, const std::filesystem::path& to,
                  Durability durability = Durability::Durable) const;

  // A frame's saves share one sync of their folder: from HoldFolderSyncs on, a durable write
  // still syncs its own bytes before its rename (so what the folder names is always whole), but
  // the folder that records the rename is synced once, by SyncHeldFolders (which also ends the
  // hold), for every write into it since. A crash in between is no loss: the rename is the
  // system's the moment it returns; only a power cut within the frame can take the folder back
  // to the previous whole file. A copy of Files holds nothing; a Files that ends syncs what it
  // held.
  void HoldFolderSyncs() const { held_.holding = true; }
  // Called after each sync of a folder that makes replacements in it durable (the web build
  // copies the folder to the browser's storage then). One for the whole process; null for none.
  static void SetFolderSyncedHook(std::function<void(const std::filesystem::path& dir)> hook);
  void SyncHeldFolders() const { held_.Sync(); }

  void SetFaultHook(FaultHook hook) { fault_ = std::move(hook); }

  // A folder that is removed when the run ends (a run's own temporary data folder): what is
  // written under it cannot outlive the run, so WriteAtomic spares it the syncs to disk (still
  // through a temp file and a rename, so a reader never sees half a file).
  void SetScratchDir(std::filesystem::path dir) { scratch_ = std::move(dir); }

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
  // A folder in memory for runs' temporary data (/dev/shm where it is a writable folder), or
  // nothing: many short runs one after another (a simulation) spend more time making, renaming
  // and removing files on a disk's file system than in the game itself.
  static std::filesystem::path MemoryTempDir();
  // The packaged assets found from the program's own place: installed (../share/tallowfen, or
  // ../share/games/tallowfen under /usr, where the game is in /usr/games and the tools in
  // /usr/bin), beside it (assets/, the build folder) or one up (../assets, the build folder's
  // tests and tools).
  // Empty when none exists.
  static std::filesystem::path FindAssetsDir(const std::filesystem::path& executableDir);

 private:
  static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                         bool noneWhenUnopened);

  std::filesystem::path assets_;
  std::filesystem::path persistent_;
  std::filesystem::path config_;
  // The folders whose renames wait for their sync while folder syncs are held.
  struct HeldFolders {
    bool holding = false;
    std::vector<std::filesystem::path> dirs;
    HeldFolders() = default;
    HeldFolders(const HeldFolders&) {}
    HeldFolders& operator=(const HeldFolders&) {
      Sync();
      return *this;
    }
    ~HeldFolders() { Sync(); }
    void Sync();
  };

  std::filesystem::path scratch_;
  FaultHook fault_;
  mutable HeldFolders held_;
};

}  // namespace engine
