// The seedable random source.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "engine/Runtime.h"

namespace {

TEST(Random, IntRangeExcludesTheUpperBoundAndFloatRangeIncludesBothEnds) {
  engine::Random r(42);
  std::set<int> seen;
  // With 2000 draws over five values, each one turns up; the fixed seed makes the run repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 6);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
  // An empty or reversed range gives its first argument: (3, 3) gives 3 and (5, 2) gives 5.
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(-2, -1), -2);
  for (int i = 0; i < 2000; ++i) {
    const float f = r.Range(-4.0f, 4.0f);
    ASSERT_GE(f, -4.0f);
    ASSERT_LE(f, 4.0f);
  }
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  engine::Random a(7), b(7), c(8);
  std::vector<int> va, vb, vc;
  for (int i = 0; i < 20; ++i) {
    // Drawing in turns also shows that the generators share no state: `a` and `b` would drift
    // apart if they did.
    va.push_back(a.Range(0, 1000));
    vb.push_back(b.Range(0, 1000));
    vc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);
}

}  // namespace
