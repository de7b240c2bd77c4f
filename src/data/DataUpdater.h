#pragma once
// Replaces the configuration database with a newer one from the update server. A small version
// file ("manifest.json") beside the database in the persistent folder says which data version
// the database is; the server is asked for its current version and, when that is newer, for the
// packed database, which is unpacked over "Raroder_config.sqlite" and read from the next start.
//
// Nothing the server sends is trusted: replies are capped in size, a version reply must be a
// JSON object with an integer "dataversion", and a downloaded database must unpack within limits,
// open as SQLite and pass the configuration checker before it replaces the installed one. Every
// file is replaced atomically, so a failed or interrupted update leaves the old data whole.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/BaseAllSceneSingleton.h"
#include "engine/Routine.h"

namespace tallowfen {

class DataUpdater : public BaseAllSceneSingleton<DataUpdater> {
 public:
  // Caps on what the server may send and on what a packed database may unpack to.
  static constexpr std::size_t MaxVersionReplyBytes = 64u << 10;
  static constexpr std::size_t MaxPackedBytes = 32u << 20;
  static constexpr std::size_t MaxDatabaseBytes = 64u << 20;
  static constexpr double VersionTimeoutSeconds = 30.0;
  static constexpr double DownloadTimeoutSeconds = 120.0;
  static constexpr double PollInterval = 0.02;

  // The server's data version; the build's until the server has answered.
  int serverVersion;
  // Set once the version request has answered or failed.
  bool serverVersionLoaded = false;

  DataUpdater();

  // Installs the packaged database when the local data is older than the build's, then starts
  // the server check, which runs over the following frames.
  void BeginUpdateData();

  // "dataversion" of the local version file; 0 when there is none (or it cannot be read).
  int GetLocalVersion() const;
  static int GetClientVersion();
  // The "dataversion" member of the JSON file at path. Throws when the file cannot be read or
  // holds no integer "dataversion".
  static int GetVersionFromFile(const std::filesystem::path& path);
  // The same for JSON text; source names it in the error.
  static int GetVersionFromText(std::string_view text, const std::string& source);

  // The update request for the local data version.
  std::string GetUrl() const;
  // "Google" when the game runs on Android, "ios" everywhere else.
  static std::string GetChanal();

  // Copies source over target. A source with "://" is read as a URL (blocking until the read
  // ends) and written only when the read succeeded; a missing source file copies nothing.
  void CopyFile(const std::string& source, const std::filesystem::path& target);
  // Unpacks an LZMA "alone" file into outFile. Throws engine::LzmaError or engine::FileError.
  void DecompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile);

  // The request URL for the given data version.
  static std::string BuildUrl(int dataVersion);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine CheckServerVersion();
  engine::Routine DownloadData(int version, std::string manifest);

  void InstallPackaged();
  // Unpacks and checks packed, then replaces the packed file and the database. False (with a
  // log line) when it is refused; the installed files are then untouched.
  bool InstallPacked(const std::string& packed, const std::string& origin);
};

}  // namespace tallowfen
