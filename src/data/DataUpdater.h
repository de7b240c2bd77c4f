#pragma once
// Replaces the configuration database with a newer one from the update server. A small version
// file ("manifest.json") beside the database in the persistent folder says which data version
// the database is; the server is asked for its current version and, when that is newer, for the
// packed database, which is unpacked over "Raroder_config.sqlite" and read from the next start.
//
// Nothing the server sends is trusted: replies are capped in size, a version reply must be a
// JSON object with an integer "dataversion" within UpdateConfig's range, and a downloaded
// database must unpack within limits and pass the configuration checker before it replaces the
// installed one. Updates only move forward: a reply that is not newer than the installed data
// changes nothing on disk. Every file is replaced atomically, so a failed or interrupted update
// leaves the old data whole.
//
// Nothing here blocks a frame: the requests are polled once per frame, and unpacking and
// checking a database runs on a worker (ConfigInstallJob) that the routine waits for.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/BaseAllSceneSingleton.h"
#include "data/ConfigInstallJob.h"
#include "engine/Routine.h"

namespace tallowfen {

class DataUpdater : public BaseAllSceneSingleton<DataUpdater> {
 public:
  // Caps on what the server may send and on what a packed database may unpack to.
  static constexpr std::size_t MaxVersionReplyBytes = 64u << 10;
  static constexpr std::size_t MaxPackedBytes = ConfigInstallJob::kMaxPackedBytes;
  static constexpr std::size_t MaxDatabaseBytes = ConfigInstallJob::kMaxDatabaseBytes;
  static constexpr double VersionTimeoutSeconds = 30.0;
  static constexpr double DownloadTimeoutSeconds = 120.0;
  static constexpr double PollInterval = 0.02;

  // The server's data version; the build's until the server has answered.
  int serverVersion;
  // Set once the version request has answered or failed.
  bool serverVersionLoaded = false;
  // Set once the whole update has ended: the check and, when one started, the download.
  bool updateFinished = false;
  // An update was begun and has not ended yet.
  bool Running() const { return running_; }

  DataUpdater();

  // Installs the packaged database when the local data is older than the build's, then runs the
  // server check; both over the following frames. A call while an update runs is ignored.
  void BeginUpdateData();

  // "dataversion" of the local version file; 0 when there is none, or when it cannot be read or
  // names a version outside UpdateConfig's range (the data beside it is then of unknown age).
  int GetLocalVersion() const;
  static int GetClientVersion();
  // The "dataversion" member of the JSON file at path. Throws when the file cannot be read or
  // holds no integer "dataversion" (whether it lies in UpdateConfig's range is the caller's
  // question: see IsDataVersion).
  static int GetVersionFromFile(const std::filesystem::path& path);
  // The same for JSON text; source names it in the error.
  static int GetVersionFromText(std::string_view text, const std::string& source);

  // True for a version in UpdateConfig::MinDataVersion..MaxDataVersion.
  static bool IsDataVersion(int version);

  // The update request for the local data version.
  std::string GetUrl() const;
  // "Google" when the game runs on Android, "ios" everywhere else.
  static std::string GetChanal();

  // Copies source over target. A source with "://" is read as a URL: the request runs over the
  // following frames and its reply is written when it has arrived whole (nothing on failure). A
  // missing source file copies nothing.
  void CopyFile(const std::string& source, const std::filesystem::path& target);
  // Unpacks an LZMA "alone" file into outFile, at once (a tool's helper; the update itself
  // unpacks off the frame). Throws engine::LzmaError or engine::FileError.
  void DecompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile);

  // The request URL for the given data version.
  static std::string BuildUrl(int dataVersion);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine RunUpdate();
  engine::Routine InstallPackaged();
  engine::Routine CheckServerVersion();
  engine::Routine DownloadData(int version, std::string manifest);
  engine::Routine CopyFromUrl(std::string url, std::filesystem::path target);
  // Unpacks and checks packed off the frame, then replaces the packed file and the database;
  // *installed tells whether it did. A refusal is one log line; the installed files then stay.
  engine::Routine InstallPacked(std::string packed, std::string origin, bool* installed);

  bool running_ = false;
};

}  // namespace tallowfen
