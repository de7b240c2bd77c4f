// The program itself started against an update server on the loopback interface, the way a
// player's install would run with --update-server: the address is remembered for later starts,
// a newer database is installed and read at the next start, the same version is not fetched
// twice, a broken download leaves the installed database in use, and forgetting the address
// leaves the game offline.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "configpack/ConfigPacker.h"
#include "data/GameData.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "unit/data/ConfigTestDb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test::CannedServer;

struct Replies {
  std::mutex mutex;
  std::vector<std::pair<int, std::string>> queue;
  std::size_t next = 0;
};

class ProgramUpdate : public ::testing::Test {
 protected:
  ProgramUpdate() {
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
  }

  void Serve(std::vector<std::pair<int, std::string>> replies) {
    std::lock_guard lock(replies_->mutex);
    replies_->queue = std::move(replies);
    replies_->next = 0;
    served_ = server.Targets().size();
  }
  // The queries the server was sent since the last Serve.
  std::vector<std::string> Asked() const {
    auto all = server.Targets();
    return {all.begin() + static_cast<std::ptrdiff_t>(served_), all.end()};
  }

  // One start of the program, headless; its exit status, its output in out_.
  int Start(std::vector<std::string> extra) {
    std::vector<std::string> args = {TALLOWFEN_PROGRAM, "--headless", "--frames", "60", "--data-dir", data.Path().string(),
                                     "--assets-dir", (fs::path(TALLOWFEN_BINARY_DIR) / "assets").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path outFile = work.Path() / "out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    out_ = engine::Files::ReadAll(outFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // The sign-in coins of day 1 as the game reads them at a start on the data folder.
  int DayOneCoins() {
    engine::Runtime rt(engine::RuntimeOptions{.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets", .persistentDir = data.Path(),
                                              .configDir = data.Path()});
    tallowfen::GameData::GetInstance().GetData();
    return tallowfen::GameData::GetInstance().SignData[1].coin;
  }
  std::string Local(const char* name) const { return engine::Files::ReadAll(data.Path() / name); }

  test::TempDir data, work;
  std::shared_ptr<Replies> replies_ = std::make_shared<Replies>();
  CannedServer server{{{"/request.php", [r = replies_](CannedServer&, int fd, const std::string&) {
                          std::lock_guard lock(r->mutex);
                          if (r->next >= r->queue.size()) return CannedServer::Respond(fd, 404, "Not Found", "none");
                          const auto [status, body] = r->queue[r->next++];
                          CannedServer::Respond(fd, status, "Reply", body);
                        }}}};
  std::size_t served_ = 0;
  std::string out_;
};

TEST_F(ProgramUpdate, ANewerDatabaseComesOnceIsReadNextStartAndABrokenOneIsRefused) {
  const int shipped = DayOneCoins();
  test::WriteShippedWith(work.Path() / "v101.sqlite", "UPDATE signconfig SET coin = 777 WHERE day = 1;");
  const std::string packed = tallowfen::ConfigPacker::Pack(engine::Files::ReadAll(work.Path() / "v101.sqlite"));

  // First start, told the server: the check and the download.
  Serve({{200, "{\"dataversion\":101}"}, {200, packed}});
  ASSERT_EQ(Start({"--update-server", server.Url("")}), 0) << out_;
  EXPECT_EQ(Asked().size(), 2u) << out_;
  EXPECT_NE(out_.find("\"dataversion\":101"), std::string::npos) << out_;
  EXPECT_EQ(Local("manifest.json"), "{\"dataversion\":101}");
  EXPECT_EQ(DayOneCoins(), 777) << "the next start reads the new database";

  // Second start, the address remembered: the same version is not fetched again.
  Serve({{200, "{\"dataversion\":101}"}, {200, packed}});
  ASSERT_EQ(Start({}), 0) << out_;
  ASSERT_EQ(Asked().size(), 1u) << out_;
  EXPECT_NE(Asked()[0].find("dataversion=101"), std::string::npos) << Asked()[0];

  // A newer version whose download is broken: refused, the installed database stays in use.
  Serve({{200, "{\"dataversion\":102}"}, {200, std::string("\x5d\x00\x00\x80\x00garbage", 12)}});
  ASSERT_EQ(Start({}), 0) << out_;
  EXPECT_EQ(Asked().size(), 2u);
  EXPECT_EQ(Local("manifest.json"), "{\"dataversion\":101}");
  EXPECT_EQ(DayOneCoins(), 777);

  // Forgotten: no request at all, the installed data as it was.
  Serve({{200, "{\"dataversion\":103}"}});
  ASSERT_EQ(Start({"--update-server", ""}), 0) << out_;
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(DayOneCoins(), 777);
  EXPECT_NE(shipped, 777);
}

TEST_F(ProgramUpdate, ADefaultInstallNeverTouchesTheNetworkAndABadAddressIsRefused) {
  Serve({{200, "{\"dataversion\":101}"}});
  ASSERT_EQ(Start({}), 0) << out_;
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(Start({"--update-server", "file:///etc/passwd"}), 2);
  EXPECT_EQ(Start({"--update-server", "http://127.0.0.1:1/x?name=evil"}), 2);
  ASSERT_EQ(Start({}), 0) << out_;
  EXPECT_TRUE(Asked().empty()) << "nothing stored by a refused address";
}

}  // namespace

namespace {

TEST_F(ProgramUpdate, AnotherBuildsShippedDatabaseReplacesADownloadTogetherWithItsVersionFile) {
  test::WriteShippedWith(work.Path() / "v101.sqlite", "UPDATE signconfig SET coin = 777 WHERE day = 1;");
  const std::string packed = tallowfen::ConfigPacker::Pack(engine::Files::ReadAll(work.Path() / "v101.sqlite"));
  Serve({{200, "{\"dataversion\":101}"}, {200, packed}});
  ASSERT_EQ(Start({"--update-server", server.Url("")}), 0) << out_;
  ASSERT_EQ(DayOneCoins(), 777);

  // The progress of an earlier build: this build installs its shipped database at start, and
  // with it the version file, so the update asks for the download again instead of believing it
  // still installed.
  {
    engine::Runtime rt(engine::RuntimeOptions{.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets", .persistentDir = data.Path(),
                                              .configDir = data.Path()});
    rt.Prefs().SetInt("version", 3);
  }
  Serve({{200, "{\"dataversion\":101}"}, {200, packed}});
  ASSERT_EQ(Start({}), 0) << out_;
  ASSERT_EQ(Asked().size(), 2u) << out_;
  EXPECT_NE(Asked()[0].find("dataversion=100"), std::string::npos) << Asked()[0];
  EXPECT_EQ(Local("manifest.json"), "{\"dataversion\":101}");
  EXPECT_EQ(DayOneCoins(), 777);
}

}  // namespace
