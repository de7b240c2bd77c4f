// Atomic file replacement and its errors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A hook that throws stands in for a full disk at each stage of the write. At all three the target
// must still hold its old contents, as it is replaced only after them.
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
  // Adds 1 for each entry that is not part of the preferences database, so only userdata.data may
  // be left.
  for (auto& e : fs::directory_iterator(dir.Path())) entries += !e.path().filename().string().starts_with("preferences.sqlite");
  EXPECT_EQ(entries, 1);

  files.SetFaultHook(nullptr);
  files.WriteAtomic(target, "new");
  EXPECT_EQ(engine::Files::ReadAll(target), "new");
}

// A write into a missing folder must fail with the path in its message. For a missing file,
// TryReadAll returns an empty result while ReadAll throws.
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

std::string Slurp(const fs::path& p) { return engine::Files::ReadAll(p); }

// Follows the temp file through three writes: what it is called, that links already in the folder
// are not written through, and which leftovers are cleared.
TEST(Files, TheTempFileIsFreshAndExclusiveAndNeverFollowsALink) {
  test::TempDir dir;
  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  const fs::path target = dir.Path() / "userdata.data";
  const fs::path victim = dir.Path() / "victim";
  { std::ofstream(victim) << "not yours"; }
  // Links planted under the temp names a writer could guess: the old fixed name, and the
  // pattern with this process's id.
  fs::create_symlink(victim, dir.Path() / ".userdata.data.tmp");
  // The name carries the process id as its first number after the file name; the cleanup below
  // tells running writers from dead ones by it.
  fs::create_symlink(victim, dir.Path() / (".userdata.data." + std::to_string(::getpid()) + "-0-0.tmp"));

  std::vector<fs::path> temps;
  files.SetFaultHook([&](engine::Files::WriteStage s, const fs::path&) {
    // At the Opened stage the temp file exists but has not yet replaced the target, so this is the
    // moment to find it in the folder.
    if (s != engine::Files::WriteStage::Opened) return;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      const std::string name = e.path().filename().string();
      // symlink_status looks at the entry itself, so the planted links are left out. The leading
      // dot leaves out the target.
      if (name.starts_with(".userdata.data.") && !fs::is_symlink(e.symlink_status())) temps.push_back(e.path());
    }
  });
  files.WriteAtomic(target, "first");
  files.WriteAtomic(target, "second");
  EXPECT_EQ(Slurp(target), "second");
  EXPECT_EQ(Slurp(victim), "not yours");
  EXPECT_TRUE(fs::is_symlink(dir.Path() / ".userdata.data.tmp")) << "the planted link is left alone";
  ASSERT_EQ(temps.size(), 2u) << "one regular temp file per write";
  EXPECT_NE(temps[0], temps[1]) << "each write has its own temp name";
  EXPECT_TRUE(fs::is_regular_file(target) && !fs::is_symlink(target));

  // Temp files of a killed writer are cleared by the next write; one of a running process stays.
  const fs::path dead = dir.Path() / ".userdata.data.999999999-3-00ff.tmp";
  // Process 1 is there as long as the system runs, whereas 999999999 is above the highest id Linux
  // gives out.
  const fs::path running = dir.Path() / ".userdata.data.1-3-00ff.tmp";
  const fs::path deadLink = dir.Path() / ".userdata.data.999999998-0-0.tmp";
  { std::ofstream(dead) << "half a save"; }
  { std::ofstream(running) << "a save in flight"; }
  fs::create_symlink(victim, deadLink);
  files.WriteAtomic(target, "third");
  EXPECT_FALSE(fs::exists(dead));
  // A plain exists would follow the link; asking for its own status shows whether the link is
  // gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(deadLink)));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_EQ(Slurp(victim), "not yours") << "a link is removed, never what it points to";
}

// Reading and writing accept regular files only. FIFOs and directories raise UnusableFileError, a
// missing path counts as absent, and a size limit is checked on reading.
TEST(Files, ReadsRefuseWhatIsNotAFileAndWhatIsTooLarge) {
  test::TempDir dir;
  const fs::path fifo = dir.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Would block forever with a plain open: nobody writes into the FIFO.
  EXPECT_THROW(engine::Files::TryReadAll(fifo), engine::UnusableFileError);
  EXPECT_THROW(engine::Files::ReadAll(dir.Path()), engine::UnusableFileError);
  EXPECT_THROW(engine::Files::CheckFileOrAbsent(fifo), engine::UnusableFileError);
  EXPECT_THROW(engine::Files::CheckFileOrAbsent(dir.Path()), engine::UnusableFileError);
  EXPECT_NO_THROW(engine::Files::CheckFileOrAbsent(dir.Path() / "absent"));
  fs::create_symlink(dir.Path() / "absent", dir.Path() / "dangling");
  // The size is asked of what the link points to; with no file there the result is empty and not
  // an error.
  EXPECT_FALSE(engine::Files::FileSize(dir.Path() / "dangling"));

  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  // A bare rename would replace the FIFO without complaint, so the type of the target has to be
  // checked beforehand.
  EXPECT_THROW(files.WriteAtomic(fifo, "x"), engine::UnusableFileError) << "a FIFO is not replaced";
  EXPECT_TRUE(fs::is_fifo(fifo));

  const fs::path file = dir.Path() / "ten";
  files.WriteAtomic(file, "0123456789");
  EXPECT_EQ(engine::Files::ReadAll(file, 10), "0123456789");
  // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
  EXPECT_THROW(engine::Files::ReadAll(file, 9), engine::FileTooLargeError);
  EXPECT_EQ(engine::Files::FileSize(file), std::uintmax_t{10});
}

// Each round writes the file again and moves it away, so the names run .corrupt, .corrupt.1,
// .corrupt.2.
TEST(Files, SetAsideNumbersTheNameAndNeverOverwrites) {
  test::TempDir dir;
  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  const fs::path file = dir.Path() / "userdata.data";
  const std::vector<std::string> expected = {"userdata.data.corrupt", "userdata.data.corrupt.1", "userdata.data.corrupt.2"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    files.WriteAtomic(file, "copy " + std::to_string(i));
    EXPECT_EQ(engine::Files::SetAside(file, ".corrupt"), dir.Path() / expected[i]);
    EXPECT_FALSE(fs::exists(file));
  }
  // Read back only after all the moves, so a later one that overwrote an earlier copy would show.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Slurp(dir.Path() / expected[i]), "copy " + std::to_string(i));
  // The last round has already moved the file, so a missing source is an error here and not a
  // silent success.
  EXPECT_THROW(engine::Files::SetAside(file, ".corrupt"), engine::FileError) << "nothing to move";
}

}  // namespace
