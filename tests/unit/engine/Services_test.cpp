// Random, preferences and atomic files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// With 2000 draws over five possible integers, each value should turn up, and the fixed seed makes
// the outcome repeatable.
TEST(Random, IntRangeExcludesTheUpperBoundAndFloatRangeIncludesBothEnds) {
  engine::Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 6);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
  // An empty or reversed range gives back its first argument, so (3, 3) yields 3 and (5, 2) yields
  // 5. The range from -2 to -1 holds only -2, because the upper bound is excluded.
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
    va.push_back(a.Range(0, 1000));
    vb.push_back(b.Range(0, 1000));
    vc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);
}

// Each scope ends its runtime before the next one opens the same directory, so the values read
// back must come from storage. The third runtime shows that the deletion was stored too.
TEST(Preferences, ValuesSurviveARestartOfTheRuntimeAndDeleteAllClearsThem) {
  test::TempDir dir;
  engine::RuntimeOptions options;
  options.persistentDir = dir.Path();
  {
    engine::Runtime rt(options);
    rt.Prefs().SetInt("music", 0);
    rt.Prefs().SetString("signlast", "1766448000");
    rt.Prefs().SetInt("music", 1);  // overwrite
  }
  {
    engine::Runtime rt(options);
    EXPECT_TRUE(rt.Prefs().HasKey("music"));
    // The fallback of 7 differs from both values written, so 1 can only be the stored overwrite.
    EXPECT_EQ(rt.Prefs().GetInt("music", 7), 1);
    EXPECT_EQ(rt.Prefs().GetString("signlast"), "1766448000");
    EXPECT_EQ(rt.Prefs().GetInt("missing", 5), 5);
    EXPECT_EQ(rt.Prefs().GetInt("signlast", -1), -1) << "a string is not read as an int";
    rt.Prefs().DeleteAll();
    EXPECT_FALSE(rt.Prefs().HasKey("music"));
  }
  engine::Runtime rt(options);
  EXPECT_FALSE(rt.Prefs().HasKey("signlast"));
}

// The key contains a quote and a complete SQL statement, so it reads back correctly only if it is
// handled as a plain value. The second write shows that the table is still there.
TEST(Preferences, KeysAreDataNotSql) {
  engine::Preferences prefs;
  const std::string key = "x'); DROP TABLE prefs; --";
  prefs.SetString(key, "v");
  EXPECT_EQ(prefs.GetString(key), "v");
  prefs.SetInt("other", 3);
  EXPECT_EQ(prefs.GetInt("other"), 3);
}

TEST(Files, AtomicReplaceThatFailsMidwayLeavesTheOldFileWhole) {
  test::TempDir dir;
  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  const fs::path target = dir.Path() / "userdata.data";
  files.WriteAtomic(target, "old contents");
  for (auto stage : {engine::Files::WriteStage::Opened, engine::Files::WriteStage::Written,
                     engine::Files::WriteStage::Flushed}) {
    // The hook throws at one chosen stage per pass, and setting it again replaces the one from the
    // pass before.
    files.SetFaultHook([stage](engine::Files::WriteStage s, const fs::path&) {
      if (s == stage) throw engine::FileError("disk full (simulated)");
    });
    EXPECT_THROW(files.WriteAtomic(target, "new contents that never land"), engine::FileError);
    EXPECT_EQ(engine::Files::ReadAll(target), "old contents");
  }
  // No temp file is left behind.
  int entries = 0;
  // Each comparison adds 0 or 1, so this counts every entry except the preferences database, and a
  // total of 1 means the target is alone.
  for (auto& e : fs::directory_iterator(dir.Path())) entries += e.path().filename() != "preferences.sqlite";
  EXPECT_EQ(entries, 1);

  // Clearing the hook lets the same write run to its end, which shows that the earlier failures
  // did not block later ones.
  files.SetFaultHook(nullptr);
  files.WriteAtomic(target, "new");
  EXPECT_EQ(engine::Files::ReadAll(target), "new");
}

TEST(Files, ErrorsNameThePath) {
  test::TempDir dir;
  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  try {
    files.WriteAtomic(dir.Path() / "no-such-folder" / "x.data", "bytes");
    // Reached only if the write succeeds, which it must not: a missing parent folder is an error
    // and is not created.
    FAIL() << "expected an error";
  } catch (const engine::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos);
  }
  // An absent file gives an empty result from TryReadAll but an exception from ReadAll.
  EXPECT_FALSE(engine::Files::TryReadAll(dir.Path() / "absent"));
  EXPECT_THROW(engine::Files::ReadAll(dir.Path() / "absent"), engine::FileError);
}

// Globals are found by type, so reading through Current reaches the counter set through rt. A new
// runtime has none until Global creates it.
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
