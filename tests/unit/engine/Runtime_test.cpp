// Process-wide objects belong to their Runtime.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PerRuntime.h"
#include "engine/Runtime.h"

namespace {

// The first runtime ends with the inner scope, so the second holds no counter: FindGlobal only
// looks, while Global creates one with value 0.
TEST(Runtime, GlobalsAreCreatedOnFirstUseAndBelongToTheirRuntime) {
  struct Counter {
    int value = 0;
  };
  {
    engine::Runtime rt;
    rt.Global<Counter>().value = 5;
    EXPECT_EQ(engine::Runtime::Current().Global<Counter>().value, 5);
  }
  engine::Runtime fresh;
  EXPECT_EQ(fresh.FindGlobal<Counter>(), nullptr);
  EXPECT_EQ(fresh.Global<Counter>().value, 0);
}

// A class-wide value seen through PerRuntime: each game starts from the initial value, one after
// the other on a thread, nested, or side by side on threads of their own.
struct Board {
  static engine::PerRuntime<int> page;
  static engine::PerRuntime<std::function<int()>> hook;
};
engine::PerRuntime<int> Board::page{7};
engine::PerRuntime<std::function<int()>> Board::hook;

TEST(Runtime, PerRuntimeValuesStartAfreshInEveryGame) {
  {
    engine::Runtime first;
    EXPECT_EQ(Board::page, 7);
    Board::page = 2;
    ++Board::page.Get();
    EXPECT_FALSE(Board::hook);
    Board::hook = [] { return 42; };
    {
      engine::Runtime inner;
      EXPECT_EQ(Board::page, 7);
      EXPECT_FALSE(Board::hook);
      Board::page = 9;
    }
    EXPECT_EQ(Board::page, 3);
    ASSERT_TRUE(Board::hook);
    EXPECT_EQ(Board::hook(), 42);
  }
  engine::Runtime next;
  EXPECT_EQ(Board::page, 7);
  EXPECT_FALSE(Board::hook);

  std::vector<int> seen(8, -1);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([i, &seen] {
      engine::Runtime own;
      for (int k = 0; k < 1000; ++k) Board::page = i * 1000 + k;
      seen[static_cast<std::size_t>(i)] = Board::page;
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i * 1000 + 999);
  EXPECT_EQ(Board::page, 7);
}

// A run without a data folder of its own makes a fresh one where it is told (a simulation puts
// them in memory), keeps its saves there, and leaves nothing behind.
TEST(Runtime, ATemporaryDataFolderGoesWhereItIsToldAndIsRemovedAtTheEnd) {
  const std::filesystem::path parent = std::filesystem::temp_directory_path() / "tallowfen-temp-parent-test";
  std::filesystem::remove_all(parent);
  std::filesystem::create_directories(parent);
  std::filesystem::path made;
  {
    engine::RuntimeOptions o;
    o.tempParent = parent;
    engine::Runtime runtime(o);
    made = runtime.GetFiles().PersistentDir();
    EXPECT_EQ(made.parent_path(), parent);
    runtime.GetFiles().WriteAtomic(made / "save.json", "{}");
    EXPECT_TRUE(std::filesystem::exists(made / "save.json"));
  }
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_TRUE(std::filesystem::is_empty(parent));
  std::filesystem::remove_all(parent);
}

TEST(Runtime, TheMemoryTempFolderIsAWritableFolderOrNone) {
  const std::filesystem::path dir = engine::Files::MemoryTempDir();
  if (dir.empty()) GTEST_SKIP() << "no folder in memory on this machine";
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  engine::RuntimeOptions o;
  o.tempParent = dir;
  engine::Runtime runtime(o);
  EXPECT_EQ(runtime.GetFiles().PersistentDir().parent_path(), dir);
}

// Runs what it is given in the update pass of every frame.
class EachUpdate : public engine::Component {
 public:
  std::function<void()> fn;

 protected:
  void Update() override {
    if (fn) fn();
  }
};

TEST(Runtime, TasksLeftForAFramesEndRunOnceItsPassesAreOverInTheOrderAsked) {
  engine::Runtime rt;
  std::vector<std::string> seen;
  auto* probe = engine::Node::Create("probe")->AddComponent<EachUpdate>();
  probe->fn = [&] {
    seen.push_back("update");
    EXPECT_TRUE(engine::Runtime::Current().InFrame());
    rt.AtFrameEnd([&] { seen.push_back("first"); });
    rt.AtFrameEnd([&] {
      seen.push_back("second");
      EXPECT_FALSE(engine::Runtime::Current().InFrame());
      throw std::runtime_error("a broken task");  // logged; the frame and the next task go on
    });
    rt.AtFrameEnd([&] { seen.push_back("third"); });
    seen.push_back("update ends");
  };
  engine::LogCapture log;
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"update", "update ends", "first", "second", "third"}));
  EXPECT_TRUE(log.Contains("a task left for the end of a frame failed: a broken task"));
  EXPECT_FALSE(rt.InFrame());

  // Outside a frame there is no end to wait for.
  probe->fn = nullptr;
  seen.clear();
  rt.AtFrameEnd([&] { seen.push_back("at once"); });
  EXPECT_EQ(seen, std::vector<std::string>{"at once"});
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(seen, std::vector<std::string>{"at once"}) << "a task runs once";
}

// A task left by an object that is gone when the frame ends does not run; one whose object
// lives on does.
TEST(Runtime, ATaskLeftForAFramesEndByAnObjectGoneByThenDoesNotRun) {
  engine::Runtime rt;
  std::vector<std::string> seen;
  auto* probe = engine::Node::Create("probe")->AddComponent<EachUpdate>();
  auto kept = std::make_shared<int>(1);
  probe->fn = [&] {
    auto gone = std::make_shared<int>(2);
    rt.AtFrameEnd(gone, [&seen, p = gone.get()] { seen.push_back("gone " + std::to_string(*p)); });
    rt.AtFrameEnd(kept, [&seen, p = kept.get()] { seen.push_back("kept " + std::to_string(*p)); });
    probe->fn = nullptr;
  };
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(seen, std::vector<std::string>{"kept 1"});
}

}  // namespace
