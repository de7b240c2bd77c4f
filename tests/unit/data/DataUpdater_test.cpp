// The configuration update against a loopback update server: the request as sent, the version
// file, the download that replaces the database for the next start, and every way a server or
// its data can fail without harming the installed configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "configpack/ConfigPacker.h"
#include "data/DataUpdater.h"
#include "data/GameData.h"
#include "data/UpdateConfig.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Lzma.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Web.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace tallowfen {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using test::CannedServer;

fs::path ShippedAssets() { return fs::path(TALLOWFEN_BINARY_DIR) / "assets"; }

std::string Read(const fs::path& p) { return engine::Files::ReadAll(p); }

// Returns void because the ASSERT macros need it. A failed assertion leaves only this function:
// the test is marked as failed, but the caller carries on.
void RunSql(const fs::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before sqlite3_free releases it, and the result is asserted only after the
  // handle is closed, so an SQL error does not leave the database open.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(handle);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The shipped database with one change, packed as the update server hands it out.
std::string PackedVariant(const fs::path& work, const std::string& sql) {
  const fs::path db = work / "variant.sqlite";
  // Overwriting gives each variant the shipped content to start from; without it, a second call in
  // the same folder would fail on the existing file.
  fs::copy_file(ShippedAssets() / "Raroder_config.sqlite", db, fs::copy_options::overwrite_existing);
  RunSql(db, sql);
  // RunSql has closed the database by now, so the bytes read include the change. Lzma::DecodeAlone
  // is the way back from the packed form.
  return ConfigPacker::Pack(Read(db));
}

// The update server: answers its requests in turn from a script; a request past the end of the
// script gets a 404.
struct Script {
  struct Reply {
    int status;
    std::string body;
  };
  // Guards replies and next, which a test sets through Serve while the route handler reads and
  // advances them.
  std::mutex mutex;
  std::vector<Reply> replies;
  std::size_t next = 0;
};

// The version question and the download go to the same path and differ only in their query, so the
// order of the script decides which reply each one gets. The handler holds its own shared_ptr,
// which keeps the script alive as long as the route exists.
std::map<std::string, CannedServer::Route> UpdateRoutes(std::shared_ptr<Script> script) {
  return {{"/request.php", [script](CannedServer&, int fd, const std::string&) {
             std::lock_guard lock(script->mutex);
             if (script->next >= script->replies.size()) return CannedServer::Respond(fd, 404, "Not Found", "none");
             const auto reply = script->replies[script->next++];
             CannedServer::Respond(fd, reply.status, reply.status == 200 ? "OK" : "Error", reply.body);
           }}};
}

// The request up to the data version, which each test appends for itself. The versioncode of 100
// is the value of GetClientVersion.
const char* kQuery = "/request.php?name=tallowfen&packagename=com.brackwell.tallowfen.free&chanal=ios&versioncode=100";

class DataUpdaterTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the folders and the server already exist when
  // Start uses them.
  DataUpdaterTest() {
    // Keeps loopback requests away from a proxy set in the environment. HTTP clients differ in
    // which spelling they read, so both are set.
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
    // Tests work on a copy of the packaged files, so one of them can delete some without touching
    // the build's own.
    for (const char* name : {"Raroder_config.sqlite", "Raroder_config.db", "manifest.json"})
      fs::copy_file(ShippedAssets() / name, assets.Path() / name);
    Start();
  }

  // A start of the game on this device (the persistent folder stays).
  void Start() {
    // The backend was built on a reference to the runtime, so it has to go first. Both old objects
    // are gone before their replacements are made.
    backend.reset();
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.assetsDir = assets.Path(), .persistentDir = data.Path()});
    backend = std::make_unique<engine::headless::HeadlessBackend>(*runtime);
    // Each start points back to the test's server, so a test that wants another address sets it
    // after calling Start.
    UpdateConfig::SetServerAddress(server.Url(""));
  }

  // Replaces the whole script and rewinds it, so unused replies from an earlier round cannot leak
  // into the next. For a full update, the version text comes first and the packed database second.
  void Serve(std::vector<Script::Reply> replies) {
    std::lock_guard lock(script->mutex);
    script->replies = std::move(replies);
    script->next = 0;
  }

  // Runs BeginUpdateData and the frames until the whole update (check, download, install) ended.
  DataUpdater& Update(std::size_t requests) {
    DataUpdater& updater = DataUpdater::GetInstance();
    updater.BeginUpdateData();
    const std::size_t before = server.Targets().size();
    // All three conditions are needed. Between the version reply and the start of the download
    // nothing may be in flight for a moment, and the expected number of requests keeps the wait
    // from ending there.
    const bool settled = backend->RunUntil(
        [&] {
          // Gives the server and the network real time between frames; otherwise the frames could
          // run out before a reply arrives.
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return updater.updateFinished && engine::Web::Current().InFlight() == 0 &&
                 server.Targets().size() - before >= requests;
        },
        3000);
    // Not an ASSERT, because those cannot be used in a function that returns a value.
    EXPECT_TRUE(settled);
    return updater;
  }

  // The server's list grows over the whole test, also across Start, so callers note its size
  // before an update and pass it here. It must not exceed the present size.
  std::vector<std::string> NewTargets(std::size_t from) const {
    auto all = server.Targets();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }

  fs::path Local(const char* name) const { return data.Path() / name; }

  // The persistent folder as a fresh install of version 100 leaves it.
  void InstallShipped() {
    // The three belong together: the unpacked database, its packed form and the file that states
    // their version.
    for (const char* name : {"Raroder_config.sqlite", "Raroder_config.db", "manifest.json"})
      fs::copy_file(assets.Path() / name, Local(name), fs::copy_options::overwrite_existing);
  }

  // The order of declaration matters. The server is built from the script, and destruction runs
  // backwards: backend, runtime, server, script, and the folders last, once nothing uses them.
  test::TempDir assets, data, work;
  std::shared_ptr<Script> script = std::make_shared<Script>();
  CannedServer server{UpdateRoutes(script)};
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::headless::HeadlessBackend> backend;
};

TEST_F(DataUpdaterTest, AFreshInstallGetsThePackagedDataThenAsksWithItsVersion) {
  // The persistent folder is still empty, which counts as version 0. BeginUpdateData then installs
  // the packaged files before it asks, so the request that is sent carries 100.
  EXPECT_EQ(DataUpdater::GetInstance().GetLocalVersion(), 0);
  EXPECT_EQ(DataUpdater::GetInstance().GetUrl(), server.Url(kQuery) + "&dataversion=0");
  // The extra field makes this reply differ from the packaged version file, so the comparison
  // below would notice if the reply had been saved.
  Serve({{200, "{\"dataversion\":100,\"note\":\"same\"}"}});

  DataUpdater& updater = Update(1);

  EXPECT_EQ(NewTargets(0), std::vector<std::string>{std::string(kQuery) + "&dataversion=100"});
  EXPECT_EQ(Read(Local("Raroder_config.sqlite")), Read(assets.Path() / "Raroder_config.sqlite"));
  EXPECT_EQ(Read(Local("Raroder_config.db")), Read(assets.Path() / "Raroder_config.db"));
  // Same version: no download, and nothing on disk changes (the version file is the packaged one).
  EXPECT_EQ(Read(Local("manifest.json")), Read(assets.Path() / "manifest.json"));
  EXPECT_EQ(updater.serverVersion, 100);
  EXPECT_TRUE(updater.serverVersionLoaded);
  EXPECT_EQ(updater.GetLocalVersion(), 100);
}

TEST_F(DataUpdaterTest, ANewerVersionIsDownloadedCheckedAndReadAtTheNextStart) {
  InstallShipped();
  const std::string packed = PackedVariant(work.Path(), "UPDATE signconfig SET coin = 777 WHERE day = 1;");
  const std::string manifest = "{\"dataversion\":101}";
  Serve({{200, manifest}, {200, packed}});
  runtime->Prefs().SetInt("version", GameData::GetClientVersion());  // progress saved by an earlier start

  DataUpdater& updater = Update(2);

  // The check sends the installed version, 100, and the download then asks with the version the
  // server named, 101.
  EXPECT_EQ(NewTargets(0), (std::vector<std::string>{std::string(kQuery) + "&dataversion=100",
                                                      std::string(kQuery) + "&dataversion=101"}));
  EXPECT_EQ(updater.serverVersion, 101);
  EXPECT_EQ(Read(Local("Raroder_config.db")), packed);
  EXPECT_EQ(Read(Local("manifest.json")), manifest);
  // Each file is compared with its own source: the packed file and the version file hold the
  // replies byte for byte, and the database holds the unpacked reply.
  EXPECT_EQ(Read(Local("Raroder_config.sqlite")), engine::Lzma::DecodeAlone(packed));
  // The new database is staged under this name and must not remain after the install.
  EXPECT_FALSE(fs::exists(Local("Raroder_config.sqlite.incoming")));

  Start();
  GameData& config = GameData::GetInstance();
  config.GetData();
  EXPECT_EQ(config.SignData.at(1).coin, 777);

  // And the next check carries the new version; the server has nothing newer.
  Serve({{200, manifest}});
  // Two requests are already on the list. Only a version reply is scripted this time, so an
  // unwanted download would show up as a second new target.
  const std::size_t before = server.Targets().size();
  Update(1);
  EXPECT_EQ(NewTargets(before), std::vector<std::string>{std::string(kQuery) + "&dataversion=101"});
  EXPECT_EQ(Read(Local("Raroder_config.db")), packed);
}

TEST_F(DataUpdaterTest, ADownloadThatIsNotAFitDatabaseIsRefusedAndAskedForAgainNextTime) {
  InstallShipped();
  const std::string packedShipped = Read(assets.Path() / "Raroder_config.db");
  struct Case {
    const char* what;
    std::string body;
    const char* log;
  };
  // The first two are no usable packed stream. The third unpacks properly but holds no database.
  // The others are valid databases that are refused for their content: a missing table or row, or
  // a trigger, view or table that does not belong there.
  const Case cases[] = {
      {"garbage", std::string(4000, 'x'), "refused"},
      {"truncated", packedShipped.substr(0, packedShipped.size() / 2), "refused"},
      {"not SQLite", ConfigPacker::Pack("just some text, not a database"), "refused"},
      {"a table missing", PackedVariant(work.Path(), "DROP TABLE pvpconfig;"), "pvpconfig"},
      {"a sign-in day missing", PackedVariant(work.Path(), "DELETE FROM signconfig WHERE day = 7;"), "signconfig"},
      {"a trigger", PackedVariant(work.Path(), "CREATE TRIGGER t AFTER UPDATE ON bowconfig BEGIN SELECT 1; END;"),
       "trigger \"t\""},
      {"a view", PackedVariant(work.Path(), "CREATE VIEW v AS SELECT id FROM bowconfig;"), "view \"v\""},
      {"a table the game does not know", PackedVariant(work.Path(), "CREATE TABLE extra (id INTEGER);"),
       "table \"extra\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The persistent folder outlives the restart, so each case also shows that the refusal before
    // it left the device able to ask again.
    Start();
    // Created inside the loop, so a message from an earlier case cannot satisfy the check at the
    // end.
    engine::LogCapture log;
    const std::string before = Read(Local("Raroder_config.sqlite"));
    Serve({{200, "{\"dataversion\":101}"}, {200, c.body}});
    const std::size_t from = server.Targets().size();

    DataUpdater& updater = Update(2);

    EXPECT_EQ(NewTargets(from).size(), 2u);
    // The server's version was accepted and only the data was refused, so this says 101 while the
    // local version stays at 100.
    EXPECT_EQ(updater.serverVersion, 101);
    EXPECT_EQ(Read(Local("Raroder_config.sqlite")), before);
    EXPECT_EQ(Read(Local("Raroder_config.db")), packedShipped);
    // The version file still names the database beside it, so the next start asks again.
    EXPECT_EQ(updater.GetLocalVersion(), 100);
    EXPECT_FALSE(fs::exists(Local("Raroder_config.sqlite.incoming")));
    EXPECT_TRUE(log.Contains(c.log));
  }
}

TEST_F(DataUpdaterTest, AServerThatFailsOrAnswersNonsenseIsIgnored) {
  InstallShipped();
  struct Case {
    const char* what;
    std::optional<std::string> address;  // a server other than the test's
    std::vector<Script::Reply> replies;
  };
  // Several bodies would be a valid version 101 but for one flaw: the status, the text around it,
  // or its size. The large number is 2^32 + 101, so cutting it to 32 bits would also give 101 and
  // look like an update.
  const std::vector<Case> cases = {
      {"404", std::nullopt, {{404, "{\"dataversion\":101}"}}},
      {"500", std::nullopt, {{500, "oops"}}},
      {"HTML", std::nullopt, {{200, "<html>{\"dataversion\":101}</html>"}}},
      {"version as text", std::nullopt, {{200, "{\"dataversion\":\"101\"}"}}},
      {"fraction", std::nullopt, {{200, "{\"dataversion\":101.5}"}}},
      {"too large", std::nullopt, {{200, "{\"dataversion\":4294967397}"}}},
      {"array", std::nullopt, {{200, "[101]"}}},
      {"oversized reply", std::nullopt, {{200, "{\"dataversion\":101,\"x\":\"" + std::string(100000, 'p') + "\"}"}}},
      {"nobody listening", "http://127.0.0.1:1", {}},
      {"no server configured", "", {}},
  };
  const std::string database = Read(Local("Raroder_config.sqlite"));
  const std::string manifest = Read(Local("manifest.json"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    // This has to follow Start, which sets the address back to the test's server.
    if (c.address) UpdateConfig::SetServerAddress(*c.address);
    Serve(c.replies);
    const std::size_t from = server.Targets().size();

    // With another address no request reaches this server, so there is none to wait for.
    DataUpdater& updater = Update(c.address ? 0 : 1);

    // A single request means the bad answer led to no download.
    EXPECT_EQ(NewTargets(from).size(), c.address ? 0u : 1u);
    // The check counts as done even when it failed, and the server version falls back to the
    // installed 100, so nothing looks newer.
    EXPECT_TRUE(updater.serverVersionLoaded);
    EXPECT_EQ(updater.serverVersion, 100);
    EXPECT_EQ(Read(Local("manifest.json")), manifest);
    EXPECT_EQ(Read(Local("Raroder_config.sqlite")), database);
  }
}

TEST_F(DataUpdaterTest, WithoutPackagedFilesTheRequestCarriesZeroAndTheServerFillsIn) {
  const std::string packed = Read(assets.Path() / "Raroder_config.db");
  // The unpacked database stays in the folder, where it serves below as the expected result of
  // unpacking the download.
  for (const char* name : {"Raroder_config.db", "manifest.json"}) fs::remove(assets.Path() / name);
  engine::LogCapture log;
  Serve({{200, "{\"dataversion\":100}"}, {200, packed}});

  DataUpdater& updater = Update(2);

  EXPECT_TRUE(log.Contains("Raroder_config.db does not exist"));
  // Without a version file the local data counts as 0, so the server's 100 is newer and the second
  // request fetches it.
  EXPECT_EQ(NewTargets(0), (std::vector<std::string>{std::string(kQuery) + "&dataversion=0",
                                                      std::string(kQuery) + "&dataversion=100"}));
  EXPECT_EQ(Read(Local("Raroder_config.db")), packed);
  EXPECT_EQ(Read(Local("Raroder_config.sqlite")), Read(assets.Path() / "Raroder_config.sqlite"));
  EXPECT_EQ(updater.GetLocalVersion(), 100);
}

TEST_F(DataUpdaterTest, AnUnreadableLocalVersionFileCountsAsNoDataAndIsInstalledAfresh) {
  engine::Files files = runtime->GetFiles();
  // An empty file, broken JSON, a null version and a missing field are treated alike.
  // GetLocalVersion logs the trouble and returns 0, while GetVersionFromFile throws for the same
  // file.
  for (const char* text : {"", "{", "{\"dataversion\":null}", "{\"other\":1}"}) {
    SCOPED_TRACE(text);
    files.WriteAtomic(Local("manifest.json"), text);
    engine::LogCapture log;
    EXPECT_EQ(DataUpdater::GetInstance().GetLocalVersion(), 0);
    EXPECT_TRUE(log.Contains("local data taken as version 0"));
    EXPECT_THROW(DataUpdater::GetVersionFromFile(Local("manifest.json")), std::runtime_error);
  }
  // A version outside the range (as an older build could store from a server's reply) names
  // data of unknown age too; reading it again brings the device back to updatable data.
  for (const char* text : {"{\"dataversion\":2147483647}", "{\"dataversion\":-3}", "{\"dataversion\":0}"}) {
    SCOPED_TRACE(text);
    files.WriteAtomic(Local("manifest.json"), text);
    engine::LogCapture log;
    EXPECT_EQ(DataUpdater::GetInstance().GetLocalVersion(), 0);
    EXPECT_TRUE(log.Contains("is outside 1..999999"));
  }
  // The last file written above names version 0, so the update installs the packaged data over it,
  // and the server's equal version then needs no download.
  Serve({{200, "{\"dataversion\":100}"}});
  Update(1);
  EXPECT_EQ(Read(Local("Raroder_config.sqlite")), Read(assets.Path() / "Raroder_config.sqlite"));
  EXPECT_EQ(DataUpdater::GetVersionFromFile(Local("manifest.json")), 100);
}

// The parser takes any whole number that fits an int, 0 and negatives included. The limit of
// 1..999999 is applied by GetLocalVersion, as the test above shows.
TEST_F(DataUpdaterTest, VersionFilesReadTheirWholeNumberVersion) {
  struct Case {
    const char* text;
    int version;
  };
  const Case cases[] = {
      {"{\"dataversion\":100}", 100},
      {"{\"name\":\"x\",\"dataversion\":0,\"extra\":[1,2]}", 0},
      {"{\"dataversion\":-3}", -3},
      {"{\"dataversion\":2147483647}", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(DataUpdater::GetVersionFromText(c.text, "t"), c.version) << c.text;
  // The first two lie one step beyond either end of the int range. The others are a value of the
  // wrong type, a bare number instead of an object, and text after a complete object.
  for (const char* bad : {"{\"dataversion\":2147483648}", "{\"dataversion\":-2147483649}", "{\"dataversion\":true}",
                          "100", "{\"dataversion\":100} trailing"})
    EXPECT_THROW(DataUpdater::GetVersionFromText(bad, "t"), std::runtime_error) << bad;
  EXPECT_EQ(DataUpdater::GetClientVersion(), 100);
}

TEST_F(DataUpdaterTest, OnAndroidTheChannelIsGoogleAndTheQueryIsEncoded) {
  EXPECT_EQ(DataUpdater::GetChanal(), "ios");
  // Replaces the source of the host name, which is what GetChanal goes by; without it the channel
  // is ios.
  UpdateConfig::SetNativeHostNameSource([] { return std::string("android"); });
  EXPECT_EQ(DataUpdater::GetChanal(), "Google");
  InstallShipped();
  Serve({{200, "{\"dataversion\":100}"}});
  Update(1);
  // Written out in full because kQuery names the other channel.
  EXPECT_EQ(NewTargets(0), std::vector<std::string>{
                               "/request.php?name=tallowfen&packagename=com.brackwell.tallowfen.free&chanal=Google"
                               "&versioncode=100&dataversion=100"});
  // The address is the run's setting; the query after it is built, never pasted.
  UpdateConfig::SetServerAddress("https://up.example/base");
  // The address keeps its own path in front of /request.php, and the version is written as given,
  // even a negative one.
  EXPECT_EQ(DataUpdater::BuildUrl(-5), "https://up.example/base/request.php?name=tallowfen&packagename="
                                       "com.brackwell.tallowfen.free&chanal=Google&versioncode=100&dataversion=-5");
}

TEST_F(DataUpdaterTest, CopyAndUnpackOfFiles) {
  DataUpdater& updater = DataUpdater::GetInstance();
  updater.DecompressFileLZMA(assets.Path() / "Raroder_config.db", Local("unpacked.sqlite"));
  EXPECT_EQ(Read(Local("unpacked.sqlite")), Read(assets.Path() / "Raroder_config.sqlite"));

  engine::Files files = runtime->GetFiles();
  files.WriteAtomic(Local("bad.db"), "not lzma at all");
  // Both failing calls aim at the file unpacked above, so the comparison after them shows that a
  // failed unpack leaves an existing target as it was. Bad data and an absent file raise different
  // errors.
  EXPECT_THROW(updater.DecompressFileLZMA(Local("bad.db"), Local("unpacked.sqlite")), engine::LzmaError);
  EXPECT_THROW(updater.DecompressFileLZMA(Local("absent.db"), Local("unpacked.sqlite")), engine::FileError);
  EXPECT_EQ(Read(Local("unpacked.sqlite")), Read(assets.Path() / "Raroder_config.sqlite"));

  files.WriteAtomic(Local("target"), "old");
  // Unlike unpacking, copying from an absent file does not throw; the target simply keeps its
  // content.
  updater.CopyFile((assets.Path() / "absent").string(), Local("target"));
  EXPECT_EQ(Read(Local("target")), "old");
  updater.CopyFile((assets.Path() / "manifest.json").string(), Local("target"));
  EXPECT_EQ(Read(Local("target")), "{\"dataversion\":100}\n");
  // A URL source is read through a web request over the next frames, never inside the call; a
  // failed read writes nothing.
  auto settle = [&] {
    ASSERT_TRUE(backend->RunUntil(
        [] {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return engine::Web::Current().InFlight() == 0;
        },
        3000));
    backend->RunSeconds(0.1);  // the routine sees its finished request at its next poll
  };
  Serve({{200, "{\"dataversion\":7}"}});
  updater.CopyFile(server.Url("/request.php"), Local("target"));
  // Still the content of the previous copy, which shows that the call itself did not wait for the
  // server.
  EXPECT_EQ(Read(Local("target")), "{\"dataversion\":100}\n");
  settle();
  EXPECT_EQ(Read(Local("target")), "{\"dataversion\":7}");
  // The server has no route for this path, so the read fails and the target keeps the text of the
  // last good copy.
  updater.CopyFile(server.Url("/nothing-here"), Local("target"));
  settle();
  EXPECT_EQ(Read(Local("target")), "{\"dataversion\":7}");
}

}  // namespace
}  // namespace tallowfen
