#include "data/DataUpdater.h"

#include <chrono>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/ConfigChecker.h"
#include "data/UpdateConfig.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Lzma.h"
#include "engine/Runtime.h"
#include "engine/Web.h"

namespace tallowfen {

namespace {

engine::Files& RunFiles() { return engine::Runtime::Current().GetFiles(); }

std::filesystem::path LocalVersionFile() { return RunFiles().PersistentPath(UpdateConfig::VersionFile); }

engine::LzmaLimits UnpackLimits() {
  engine::LzmaLimits limits;
  limits.memoryBytes = 128ull << 20;
  limits.maxOutputBytes = DataUpdater::MaxDatabaseBytes;
  return limits;
}

// The version reply is written where the next start reads it; a failed write only means the
// next start asks again.
void StoreVersionFile(const std::string& bytes) {
  try {
    RunFiles().WriteAtomic(LocalVersionFile(), bytes);
  } catch (const engine::FileError& e) {
    engine::Log::Warn("configuration update: version file not stored: {}", e.what());
  }
}

}  // namespace

DataUpdater::DataUpdater() : serverVersion(UpdateConfig::Version) {}

void DataUpdater::Awake() { BaseAllSceneSingleton::Awake(); }

void DataUpdater::Start() {
  // The check may already be on its way when the first frame starts this component; its answer
  // comes later and must not be overwritten here.
  if (!serverVersionLoaded) serverVersion = UpdateConfig::Version;
}

int DataUpdater::GetClientVersion() { return UpdateConfig::Version; }

int DataUpdater::GetVersionFromText(std::string_view text, const std::string& source) {
  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object())
    throw std::runtime_error(source + ": not a JSON object");
  const auto found = json.find("dataversion");
  if (found == json.end() || !found->is_number_integer())
    throw std::runtime_error(source + ": no whole-number \"dataversion\"");
  // Unsigned members above the int range come back as a huge unsigned value; refuse both ends.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      throw std::runtime_error(source + ": \"dataversion\" out of range");
    return static_cast<int>(value);
  }
  const auto value = found->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw std::runtime_error(source + ": \"dataversion\" out of range");
  return static_cast<int>(value);
}

int DataUpdater::GetVersionFromFile(const std::filesystem::path& path) {
  return GetVersionFromText(engine::Files::ReadAll(path), path.string());
}

int DataUpdater::GetLocalVersion() const {
  const auto path = LocalVersionFile();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return 0;
  // A version file we cannot read says nothing about the database beside it: treat the data as
  // unknown, so the packaged database and version file are installed again.
  try {
    return GetVersionFromFile(path);
  } catch (const std::exception& e) {
    engine::Log::Warn("configuration update: {}; local data taken as version 0", e.what());
    return 0;
  }
}

std::string DataUpdater::GetChanal() { return UpdateConfig::NativeHostName() == "android" ? "Google" : "ios"; }

std::string DataUpdater::BuildUrl(int dataVersion) {
  return engine::Web::BuildUrl(UpdateConfig::ServerAddress() + "/request.php",
                               {{"name", "tallowfen"},
                                {"packagename", UpdateConfig::PackageName},
                                {"chanal", GetChanal()},
                                {"versioncode", std::to_string(UpdateConfig::Version)},
                                {"dataversion", std::to_string(dataVersion)}});
}

std::string DataUpdater::GetUrl() const { return BuildUrl(GetLocalVersion()); }

void DataUpdater::CopyFile(const std::string& source, const std::filesystem::path& target) {
  if (source.find("://") != std::string::npos) {
    auto& web = engine::Web::Current();
    auto request = web.Get(source);
    while (!request->IsDone()) {
      web.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (request->Succeeded()) RunFiles().WriteAtomic(target, request->Bytes());
    else engine::Log::Warn("configuration update: {} not read: {}", source, request->Error());
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) {
    engine::Log::Warn("configuration update: {} does not exist, nothing copied", source);
    return;
  }
  RunFiles().CopyAtomic(source, target);
}

void DataUpdater::DecompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile) {
  const std::string packed = engine::Files::ReadAll(inFile);
  if (packed.size() > MaxPackedBytes)
    throw engine::LzmaError(inFile.string() + ": packed database larger than " + std::to_string(MaxPackedBytes) +
                            " bytes");
  RunFiles().WriteAtomic(outFile, engine::Lzma::DecodeAlone(packed, UnpackLimits()));
}

bool DataUpdater::InstallPacked(const std::string& packed, const std::string& origin) {
  auto& files = RunFiles();
  const auto candidate = files.PersistentPath(UpdateConfig::DatabaseFileName() + ".incoming");
  std::error_code ec;
  try {
    if (packed.size() > MaxPackedBytes) throw engine::LzmaError("packed database too large");
    const std::string database = engine::Lzma::DecodeAlone(packed, UnpackLimits());
    // Checked as a file of its own, beside the installed one, which stays untouched until the
    // new one has passed.
    files.WriteAtomic(candidate, database);
    const auto problems = ConfigChecker::CheckFile(candidate);
    std::filesystem::remove(candidate, ec);
    if (!problems.empty()) {
      engine::Log::Warn("configuration update from {} refused: {} ({} problem{})", origin, problems.front().ToString(),
                        problems.size(), problems.size() == 1 ? "" : "s");
      return false;
    }
    files.WriteAtomic(files.PersistentPath(UpdateConfig::PackedFileName()), packed);
    files.WriteAtomic(files.PersistentPath(UpdateConfig::DatabaseFileName()), database);
    return true;
  } catch (const std::exception& e) {
    std::filesystem::remove(candidate, ec);
    engine::Log::Warn("configuration update from {} refused: {}", origin, e.what());
    return false;
  }
}

void DataUpdater::InstallPackaged() {
  auto& files = RunFiles();
  const auto packedSource = files.AssetPath(UpdateConfig::PackedFileName());
  const auto packed = engine::Files::TryReadAll(packedSource);
  if (!packed) {
    engine::Log::Warn("configuration update: {} does not exist, packaged data not installed", packedSource.string());
    return;
  }
  // The version file is copied only with its database, so it never names data that is not there.
  if (!InstallPacked(*packed, packedSource.string())) return;
  CopyFile(files.AssetPath(UpdateConfig::VersionFile).string(), LocalVersionFile());
}

void DataUpdater::BeginUpdateData() {
  if (GetLocalVersion() < UpdateConfig::Version) InstallPackaged();
  StartRoutine(CheckServerVersion());
}

engine::Routine DataUpdater::CheckServerVersion() {
  const int earlier = GetLocalVersion();
  const std::string url = BuildUrl(earlier);
  auto request = engine::Web::Current().Get(
      url, engine::WebOptions{.timeoutSeconds = VersionTimeoutSeconds, .maxBytes = MaxVersionReplyBytes});
  while (!request->IsDone()) co_await engine::WaitSeconds(PollInterval);

  bool answered = false;
  if (request->Succeeded()) {
    try {
      serverVersion = GetVersionFromText(request->Bytes(), "update server reply");
      answered = true;
    } catch (const std::exception& e) {
      engine::Log::Warn("configuration update: {}", e.what());
    }
  } else {
    engine::Log::Info("configuration update: no answer from the server ({})", request->Error());
  }

  if (!answered) {
    serverVersion = UpdateConfig::Version;
  } else if (serverVersion > earlier) {
    // The new version file is stored with the new database, not before it: a download that
    // fails must leave the local version as it was, so the next start asks again.
    StartRoutine(DownloadData(serverVersion, request->Bytes()));
  } else {
    StoreVersionFile(request->Bytes());
  }
  serverVersionLoaded = true;
}

engine::Routine DataUpdater::DownloadData(int version, std::string manifest) {
  const std::string url = BuildUrl(version);
  auto request = engine::Web::Current().Get(
      url, engine::WebOptions{.timeoutSeconds = DownloadTimeoutSeconds, .maxBytes = MaxPackedBytes});
  while (!request->IsDone()) co_await engine::WaitSeconds(PollInterval);
  if (!request->Succeeded()) {
    engine::Log::Info("configuration update: download failed ({})", request->Error());
    co_return;
  }
  if (InstallPacked(request->Bytes(), "the update server")) {
    StoreVersionFile(manifest);
    engine::Log::Info("configuration update: data version {} installed, used from the next start", version);
  }
}

}  // namespace tallowfen
