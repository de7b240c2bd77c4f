// Process-wide objects belong to their Runtime.
#include <gtest/gtest.h>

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

}  // namespace
