// Atomic file replacement and its errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, AtomicReplaceThatFailsMidwayLeavesTheOldFileWhole) {
  test::TempDir dir;
  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  const fs::path target = dir.Path() / "userdata.data";
  files.WriteAtomic(target, "old contents");
  for (auto stage : {engine::Files::WriteStage::Opened, engine::Files::WriteStage::Written,
                     engine::Files::WriteStage::Flushed}) {
    files.SetFaultHook([stage](engine::Files::WriteStage s, const fs::path&) {
      if (s == stage) throw engine::FileError("disk full (simulated)");
    });
    EXPECT_THROW(files.WriteAtomic(target, "new contents that never land"), engine::FileError);
    EXPECT_EQ(engine::Files::ReadAll(target), "old contents");
  }
  // No temp file is left behind.
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir.Path())) entries += !e.path().filename().string().starts_with("preferences.sqlite");
  EXPECT_EQ(entries, 1);

  files.SetFaultHook(nullptr);
  files.WriteAtomic(target, "new");
  EXPECT_EQ(engine::Files::ReadAll(target), "new");
}

TEST(Files, ErrorsNameThePath) {
  test::TempDir dir;
  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  try {
    files.WriteAtomic(dir.Path() / "no-such-folder" / "x.data", "bytes");
    FAIL() << "expected an error";
  } catch (const engine::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos);
  }
  EXPECT_FALSE(engine::Files::TryReadAll(dir.Path() / "absent"));
  EXPECT_THROW(engine::Files::ReadAll(dir.Path() / "absent"), engine::FileError);
}

}  // namespace
