// Process-wide objects belong to their Runtime.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/PerRuntime.h"
#include "engine/Runtime.h"

namespace {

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

}  // namespace
