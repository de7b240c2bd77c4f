/*
 * Brings the local configuration database up to date in two stages, first from the package and
 * then from the server. BeginUpdateData starts RunUpdate, which installs the packaged data when
 * the local version is behind the program's, then asks the server and downloads only a higher
 * version. Both stages pass their packed bytes to InstallPacked, and the version file is written
 * only after that reports success. The routines suspend while they wait; running_ keeps runs from
 * overlapping, while serverVersion, serverVersionLoaded and updateFinished carry the outcome.
 */
#include "data/DataUpdater.h"

#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/ConfigChecker.h"
#include "data/ShippedConfig.h"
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
  limits.memoryBytes = ConfigInstallJob::kUnpackMemoryBytes;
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

// Each refusal throws a runtime_error whose text begins with source. {"dataversion":12} gives 12,
// while 12.0 or "12" is refused as not whole. The result fits an int but is not tested against the
// accepted data versions; GetLocalVersion and CheckServerVersion do that through IsDataVersion.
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

bool DataUpdater::IsDataVersion(int version) {
  return version >= UpdateConfig::MinDataVersion && version <= UpdateConfig::MaxDataVersion;
}

// Returns 0 when there is no file, its text cannot be used or its version is outside the accepted
// range. The file is read anew at each call, so a version stored by an earlier step is seen.
int DataUpdater::GetLocalVersion() const {
  const auto path = LocalVersionFile();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return 0;
  // A version file we cannot read says nothing about the database beside it: treat the data as
  // unknown, so the packaged database and version file are installed again.
  try {
    const int version = GetVersionFromFile(path);
    if (IsDataVersion(version)) return version;
    engine::Log::Warn("configuration update: local data version {} is outside {}..{}; local data taken as version 0",
                      version, UpdateConfig::MinDataVersion, UpdateConfig::MaxDataVersion);
  } catch (const std::exception& e) {
    engine::Log::Warn("configuration update: {}; local data taken as version 0", e.what());
  }
  return 0;
}

std::string DataUpdater::GetChanal() { return UpdateConfig::NativeHostName() == "android" ? "Google" : "ios"; }

// Both server requests use this address, and dataversion tells them apart: with local version 7
// and an offer of 9, the question carries 7 and the download carries 9.
std::string DataUpdater::BuildUrl(int dataVersion) {
  return engine::Web::BuildUrl(UpdateConfig::ServerAddress() + "/request.php",
                               {{"name", "tallowfen"},
                                {"packagename", UpdateConfig::PackageName},
                                {"chanal", GetChanal()},
                                {"versioncode", std::to_string(UpdateConfig::Version)},
                                {"dataversion", std::to_string(dataVersion)}});
}

std::string DataUpdater::GetUrl() const { return BuildUrl(GetLocalVersion()); }

// For an address the copy runs as a routine, so target may not exist yet on return; a local file
// is copied before returning. A missing source is only logged, but an error from CopyAtomic
// reaches the caller.
void DataUpdater::CopyFile(const std::string& source, const std::filesystem::path& target) {
  if (source.find("://") != std::string::npos) {
    StartRoutine(CopyFromUrl(source, target));
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) {
    engine::Log::Warn("configuration update: {} does not exist, nothing copied", source);
    return;
  }
  RunFiles().CopyAtomic(source, target);
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait. target is written only after a successful request,
// so a failed one leaves it alone.
engine::Routine DataUpdater::CopyFromUrl(std::string url, std::filesystem::path target) {
  auto request = engine::Web::Current().Get(url, engine::WebOptions{.timeoutSeconds = DownloadTimeoutSeconds,
                                                                    .maxBytes = MaxPackedBytes});
  while (!request->IsDone()) co_await engine::WaitSeconds(PollInterval);
  if (!request->Succeeded()) {
    engine::Log::Warn("configuration update: {} not read: {}", url, request->Error());
    co_return;
  }
  try {
    RunFiles().WriteAtomic(target, request->Bytes());
  } catch (const engine::FileError& e) {
    engine::Log::Warn("configuration update: {} not stored: {}", target.string(), e.what());
  }
}

// Does all its work before returning and throws on failure. Decoding finishes before WriteAtomic
// is entered, so packed data that cannot be decoded leaves outFile as it was.
void DataUpdater::DecompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile) {
  const std::string packed = engine::Files::ReadAll(inFile);
  if (packed.size() > MaxPackedBytes)
    throw engine::LzmaError(inFile.string() + ": packed database larger than " + std::to_string(MaxPackedBytes) +
                            " bytes");
  RunFiles().WriteAtomic(outFile, engine::Lzma::DecodeAlone(packed, UnpackLimits()));
}

// installed must point to a variable that lives until this routine ends; both callers keep it in
// their own coroutine frame while they wait. A refusal is logged here and reaches them as false.
engine::Routine DataUpdater::InstallPacked(std::string packed, std::string origin, bool* installed) {
  auto& files = RunFiles();
  ConfigInstallJob job(files, std::move(packed), files.PersistentPath(UpdateConfig::PackedFileName()),
                       files.PersistentPath(UpdateConfig::DatabaseFileName()));
  while (!job.Done()) co_await engine::NextFrame();
  const auto& result = job.GetResult();
  *installed = result.installed;
  if (!result.installed) engine::Log::Warn("configuration update from {} refused: {}", origin, result.refusal);
}

// Reading the packed data comes first, so that a missing asset ends the routine before
// ForgetVersionFile is called.
engine::Routine DataUpdater::InstallPackaged() {
  auto& files = RunFiles();
  const auto packedSource = files.AssetPath(UpdateConfig::PackedFileName());
  auto packed = engine::Files::TryReadAll(packedSource);
  if (!packed) {
    engine::Log::Warn("configuration update: {} does not exist, packaged data not installed", packedSource.string());
    co_return;
  }
  // The version file is copied only with its database, so it never names data that is not there.
  try {
    ShippedConfig::ForgetVersionFile();
  } catch (const engine::FileError& e) {
    engine::Log::Warn("configuration update: packaged data not installed: {}", e.what());
    co_return;
  }
  bool installed = false;
  co_await InstallPacked(std::move(*packed), packedSource.string(), &installed);
  if (installed) ShippedConfig::InstallVersionFile();
}

// The flags are set before the routine starts, so a second call made while it waits is turned away
// and updateFinished does not show the previous run's end.
void DataUpdater::BeginUpdateData() {
  if (running_) {
    engine::Log::Info("configuration update: already running");
    return;
  }
  running_ = true;
  updateFinished = false;
  StartRoutine(RunUpdate());
}

// The packaged install has to end before the check, because CheckServerVersion reads the local
// version again and sends it. updateFinished says that the attempt is over, not that new data was
// installed: a failed download sets it too.
engine::Routine DataUpdater::RunUpdate() {
  if (GetLocalVersion() < UpdateConfig::Version) co_await InstallPackaged();
  co_await CheckServerVersion();
  updateFinished = true;
  running_ = false;
}

// Asks which version is offered and fetches the data if it is higher. With local version 7, an
// offer of 9 is downloaded, 7 ends quietly and 5 is logged and passed over.
engine::Routine DataUpdater::CheckServerVersion() {
  const int earlier = GetLocalVersion();
  const std::string url = BuildUrl(earlier);
  auto request = engine::Web::Current().Get(
      url, engine::WebOptions{.timeoutSeconds = VersionTimeoutSeconds, .maxBytes = MaxVersionReplyBytes});
  while (!request->IsDone()) co_await engine::WaitSeconds(PollInterval);

  bool answered = false;
  if (request->Succeeded()) {
    try {
      const int version = GetVersionFromText(request->Bytes(), "update server reply");
      if (!IsDataVersion(version))
        throw std::runtime_error(fmt::format("update server reply: data version {} is outside {}..{}", version,
                                             UpdateConfig::MinDataVersion, UpdateConfig::MaxDataVersion));
      // Assigned only after the range check, so a refused reply never shows up in serverVersion.
      serverVersion = version;
      answered = true;
    } catch (const std::exception& e) {
      engine::Log::Warn("configuration update: {}", e.what());
    }
  } else {
    engine::Log::Info("configuration update: no answer from the server ({})", request->Error());
  }

  if (!answered) serverVersion = UpdateConfig::Version;
  // Set even without an answer, since the fallback is final too and Start must not replace it. The
  // download comes later, so the flag does not mean that the data has arrived.
  serverVersionLoaded = true;
  if (!answered) co_return;
  if (serverVersion <= earlier) {
    // Forward only: an older or equal version changes nothing here, so an answer can never
    // take the device back to older data or make the next start reinstall the packaged one.
    if (serverVersion < earlier)
      engine::Log::Info("configuration update: server offers data version {}, older than the installed {}; kept",
                        serverVersion, earlier);
    co_return;
  }
  // The new version file is stored with the new database, not before it: a download that fails
  // must leave the local version as it was, so the next start asks again.
  co_await DownloadData(serverVersion, request->Bytes());
}

// manifest is the server's version reply, stored unchanged so that GetLocalVersion later reads the
// same dataversion from it. version itself serves only the URL and the log.
engine::Routine DataUpdater::DownloadData(int version, std::string manifest) {
  const std::string url = BuildUrl(version);
  auto request = engine::Web::Current().Get(
      url, engine::WebOptions{.timeoutSeconds = DownloadTimeoutSeconds, .maxBytes = MaxPackedBytes});
  while (!request->IsDone()) co_await engine::WaitSeconds(PollInterval);
  if (!request->Succeeded()) {
    engine::Log::Info("configuration update: download failed ({})", request->Error());
    co_return;
  }
  bool installed = false;
  co_await InstallPacked(request->Bytes(), "the update server", &installed);
  if (installed) {
    StoreVersionFile(manifest);
    engine::Log::Info("configuration update: data version {} installed, used from the next start", version);
  }
}

}  // namespace tallowfen
