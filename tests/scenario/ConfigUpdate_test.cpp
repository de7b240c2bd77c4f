// The configuration update inside the running game, against a hostile update server on the
// loopback interface: every kind of bad answer is refused with one log line while the frames go
// on, the installed configuration stays in use (and is what the next start reads), and only a
// newer, sound database is ever installed.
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
#include <vector>

#include "configpack/ConfigPacker.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/DataUpdater.h"
#include "data/GameData.h"
#include "data/UpdateConfig.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Web.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/GameInstall.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "unit/data/ConfigTestDb.h"

namespace {

namespace fs = std::filesystem;
using test::CannedServer;
using tallowfen::DataUpdater;
using tallowfen::GameData;

std::string Read(const fs::path& p) { return engine::Files::ReadAll(p); }

// The shipped database with sql applied, packed as the update server hands it out.
std::string PackedVariant(const fs::path& work, const std::string& sql) {
  const fs::path db = work / "variant.sqlite";
  test::WriteShippedWith(db, sql);
  return tallowfen::ConfigPacker::Pack(Read(db));
}

// The update server: answers "/request.php" in turn from a script (404 past its end).
struct Script {
  struct Reply {
    int status = 200;
    std::string body;
    std::string headers;
  };
  std::mutex mutex;
  std::vector<Reply> replies;
  std::size_t next = 0;
};

std::map<std::string, CannedServer::Route> UpdateRoutes(const std::shared_ptr<Script>& script) {
  return {{"/request.php", [script](CannedServer&, int fd, const std::string&) {
             std::lock_guard lock(script->mutex);
             if (script->next >= script->replies.size()) return CannedServer::Respond(fd, 404, "Not Found", "none");
             const auto reply = script->replies[script->next++];
             CannedServer::Respond(fd, reply.status, "Reply", reply.body, reply.headers);
           }}};
}

// One start of the game on the data folder, headless, frame by frame.
struct GameRun {
  GameRun(const fs::path& data, const std::string& server)
      : runtime(engine::RuntimeOptions{.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets", .persistentDir = data}),
        backend(runtime) {
    tallowfen::UpdateConfig::SetServerAddress(server);
    tallowfen::MSGCenter::GetInstance().Register(tallowfen::MsgDefine::Msg_LoadDone, &loadDoneKey, "test",
                                                 [this](const std::any&) { ++loadDone; });
    tallowfen::InstallGame();
  }

  // Frames until the start view is up and the update has ended; false if that never happens.
  bool RunUntilSettled() {
    return backend.RunUntil(
        [this] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the server thread answer
          const DataUpdater* updater = DataUpdater::FindInstance();
          if (updater && !updater->updateFinished) ++framesWhileUpdating;
          return loadDone > 0 && updater && updater->updateFinished && engine::Web::Current().InFlight() == 0;
        },
        5000);
  }

  int loadDoneKey = 0;
  int loadDone = 0;
  int framesWhileUpdating = 0;
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
};

class ConfigUpdateScenario : public ::testing::Test {
 protected:
  ConfigUpdateScenario() {
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
    // A first start with an update that finds nothing newer: the player's progress, the packaged
    // database and its version file are in place, as on every device that has played once.
    Serve({{200, "{\"dataversion\":100}"}});
    GameRun first(data.Path(), server.Url(""));
    EXPECT_TRUE(first.RunUntilSettled());
  }

  void Serve(std::vector<Script::Reply> replies) {
    std::lock_guard lock(script->mutex);
    script->replies = std::move(replies);
    script->next = 0;
  }

  fs::path Local(const char* name) const { return data.Path() / name; }

  // The names of the persistent folder's files, with a digest of each configuration file's bytes
  // (the progress and preferences change with every start and are not the update's business).
  std::map<std::string, std::size_t> Snapshot() const {
    std::map<std::string, std::size_t> files;
    for (const auto& entry : fs::directory_iterator(data.Path())) {
      const std::string name = entry.path().filename().string();
      const bool configuration = name.rfind("Raroder_config", 0) == 0 || name == "manifest.json";
      files[name] = configuration ? std::hash<std::string>{}(Read(entry.path())) : 0;
    }
    return files;
  }

  test::TempDir data, work;
  std::shared_ptr<Script> script = std::make_shared<Script>();
  CannedServer server{UpdateRoutes(script)};
};

TEST_F(ConfigUpdateScenario, EveryHostileAnswerIsRefusedAndTheInstalledConfigurationStaysInUse) {
  const std::string version101 = "{\"dataversion\":101}";
  // The same machine under another name: a server nobody configured.
  std::string elsewhere = server.Url("/request.php");
  elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");

  struct Case {
    const char* what;
    std::vector<Script::Reply> replies;
    std::size_t requests;  // the server sees this many
    const char* log;       // the refusal's log line holds this
  };
  const std::vector<Case> cases = {
      {"a table replaced by a view that recurses without end",
       {{200, version101},
        {200, PackedVariant(work.Path(), "DROP TABLE signconfig; CREATE VIEW signconfig AS WITH RECURSIVE "
                                         "c(day, coin) AS (SELECT 1, 20 UNION ALL SELECT day + 1, coin FROM c) "
                                         "SELECT day, coin FROM c")}},
       2, "signconfig: is a view, not a plain table"},
      {"a table replaced by a view that pads every row with a huge blob",
       {{200, version101},
        {200, PackedVariant(work.Path(), "ALTER TABLE levelconfig RENAME TO l2; CREATE VIEW levelconfig AS "
                                         "SELECT *, zeroblob(1000000000) AS pad FROM l2")}},
       2, "levelconfig: is a view, not a plain table"},
      {"an arrow that cancels an infinite wind",
       {{200, version101}, {200, PackedVariant(work.Path(), "UPDATE arrowconfig SET defend = 9e999 WHERE id = 4")}},
       2, "REAL inf is not a finite number"},
      {"a mission that pays more than a purse can hold",
       {{200, version101},
        {200, PackedVariant(work.Path(), "UPDATE missionconfig SET reward = 2147483647 WHERE id = 2")}},
       2, "above the greatest allowed value"},
      {"a lower version", {{200, "{\"dataversion\":99}"}}, 1, "older than the installed 100"},
      {"a negative version", {{200, "{\"dataversion\":-100}"}}, 1, "data version -100 is outside 1..999999"},
      {"a version at the int limit", {{200, "{\"dataversion\":2147483647}"}}, 1,
       "data version 2147483647 is outside 1..999999"},
      {"the download redirected to another server",
       {{200, version101}, {302, "", "Location: " + elsewhere + "\r\n"}}, 2, "not on the server asked"},
      {"the version reply redirected to another server",
       {{301, "", "Location: " + elsewhere + "\r\n"}}, 1, "not on the server asked"},
  };

  const auto before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve(c.replies);
    const std::size_t asked = server.Targets().size();
    engine::LogCapture log;
    {
      GameRun run(data.Path(), server.Url(""));
      ASSERT_TRUE(run.RunUntilSettled());
      EXPECT_TRUE(log.Contains(c.log));
      // The game kept running while the answer was examined, and keeps running after it.
      EXPECT_GT(run.framesWhileUpdating, 1);
      const auto frame = run.backend.Frame();
      run.backend.RunSeconds(0.5);
      EXPECT_EQ(run.backend.Frame(), frame + 30);
    }
    EXPECT_EQ(server.Targets().size() - asked, c.requests);
    // Nothing on disk changed: no new database, no version file naming data that is not there,
    // nothing left beside the database.
    EXPECT_EQ(Snapshot(), before);
  }

  // The next start reads the configuration that was installed before all this.
  Serve({});
  GameRun next(data.Path(), "");
  ASSERT_TRUE(next.backend.RunUntil([&] { return next.loadDone > 0; }, 600));
  EXPECT_DOUBLE_EQ(GameData::GetInstance().arrowData.at(4).Defend, 3.0);
  EXPECT_EQ(GameData::GetInstance().MissionData.at(2).reward, 80);
  EXPECT_EQ(GameData::GetInstance().SignData.at(1).coin, 20);
}

TEST_F(ConfigUpdateScenario, ASoundNewerDatabaseInWalModeIsInstalledWithoutFilesBesideItAndReadNextStart) {
  const fs::path wal = work.Path() / "wal.sqlite";
  test::WriteShippedWith(wal, "UPDATE signconfig SET coin = 25 WHERE day = 1; PRAGMA journal_mode=WAL;");
  const std::string packed = tallowfen::ConfigPacker::Pack(Read(wal));
  Serve({{200, "{\"dataversion\":101}"}, {200, packed}});
  {
    engine::LogCapture log;
    GameRun run(data.Path(), server.Url(""));
    ASSERT_TRUE(run.RunUntilSettled());
    EXPECT_TRUE(log.Contains("data version 101 installed"));
    EXPECT_EQ(DataUpdater::GetInstance().GetLocalVersion(), 101);
  }
  EXPECT_EQ(Read(Local("Raroder_config.db")), packed);

  // The next start reads it (and asks with its version; the server has nothing newer).
  Serve({{200, "{\"dataversion\":101}"}});
  GameRun next(data.Path(), server.Url(""));
  ASSERT_TRUE(next.RunUntilSettled());
  EXPECT_EQ(GameData::GetInstance().SignData.at(1).coin, 25);
  EXPECT_NE(server.Targets().back().find("dataversion=101"), std::string::npos);
  for (const char* beside : {"Raroder_config.sqlite-wal", "Raroder_config.sqlite-shm", "Raroder_config.sqlite-journal",
                             "Raroder_config.sqlite.incoming"})
    EXPECT_FALSE(fs::exists(Local(beside))) << beside;
}

}  // namespace

namespace {

TEST_F(ConfigUpdateScenario, AnInstalledDatabaseThatCannotBeReadIsReplacedByTheShippedOne) {
  // As an earlier build could have installed it: a table that is a view without end.
  test::WriteShippedWith(Local("Raroder_config.sqlite"),
                         "DROP TABLE bowconfig; CREATE VIEW bowconfig AS WITH RECURSIVE c(id, name, power, price) AS "
                         "(SELECT 1, 'b', 20, 100 UNION ALL SELECT id + 1, name, power, price FROM c) SELECT * FROM c");
  engine::Files(data.Path(), data.Path(), data.Path()).WriteAtomic(Local("manifest.json"), "{\"dataversion\":101}");
  engine::LogCapture log;
  Serve({{200, "{\"dataversion\":100}"}});
  GameRun run(data.Path(), server.Url(""));
  ASSERT_TRUE(run.RunUntilSettled());
  EXPECT_TRUE(log.Contains("installed configuration unusable (bowconfig: is a view, not a plain table)"));
  EXPECT_EQ(GameData::GetInstance().bowData.at(4).Power, 50);
  EXPECT_EQ(Read(Local("Raroder_config.sqlite")), Read(test::ShippedDatabase()));
  // The version file names the shipped data again, so the update asked with it.
  EXPECT_EQ(DataUpdater::GetInstance().GetLocalVersion(), 100);
  EXPECT_NE(server.Targets().back().find("dataversion=100"), std::string::npos);
}

}  // namespace
