#include "data/ShippedConfig.h"

#include <filesystem>
#include <system_error>

#include "data/UpdateConfig.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace tallowfen {

bool ShippedConfig::Install() {
  const auto& files = engine::Runtime::Current().GetFiles();
  const std::filesystem::path database = files.AssetPath(UpdateConfig::DatabaseFileName());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(database, ec)) {
    engine::Log::Error("the configuration database \"{}\" is missing from the game's assets; reinstall the game, "
                       "or point --assets-dir at a complete assets folder",
                       database.string());
    return false;
  }
  SetAsideWhatIsNoFile(files.PersistentPath(UpdateConfig::DatabaseFileName()));
  ForgetVersionFile();
  // Atomic, so a crash mid-copy leaves the previous database whole (and no version file, which
  // makes the next start install this pair again). Not synced: a copy that a power cut leaves
  // missing, empty or damaged fails the next start's reading and is put back from the assets.
  files.CopyAtomic(database, files.PersistentPath(UpdateConfig::DatabaseFileName()),
                   engine::Files::Durability::Rebuildable);
  InstallVersionFile();
  return true;
}

void ShippedConfig::SetAsideWhatIsNoFile(const std::filesystem::path& installed) {
  // A folder or a FIFO where the installed copy belongs holds nothing of the player's: it is
  // moved out of the way (never deleted, never read) so that the copy can go in.
  std::error_code ec;
  const auto status = std::filesystem::status(installed, ec);
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return;
  const std::filesystem::path aside = engine::Files::SetAside(installed, ".corrupt");
  engine::Log::Error("\"{}\" is not a file; it was moved to \"{}\" and the shipped configuration is put in its place",
                     installed.string(), aside.string());
}

void ShippedConfig::ForgetVersionFile() {
  const std::filesystem::path local = engine::Runtime::Current().GetFiles().PersistentPath(UpdateConfig::VersionFile);
  std::error_code ec;
  std::filesystem::remove(local, ec);
  // Removing an absent file sets no error, so a first install passes; a real failure stops Install
  // before the database changes.
  if (ec) throw engine::FileError(local.string() + ": not removed: " + ec.message());
}

void ShippedConfig::InstallVersionFile() {
  const auto& files = engine::Runtime::Current().GetFiles();
  const std::filesystem::path manifest = files.AssetPath(UpdateConfig::VersionFile);
  std::error_code ec;
  if (std::filesystem::is_regular_file(manifest, ec))
    files.CopyAtomic(manifest, files.PersistentPath(UpdateConfig::VersionFile), engine::Files::Durability::Rebuildable);
}

}  // namespace tallowfen
