#pragma once
// Unpacks, proves and installs one packed configuration database on a worker thread of its own,
// so the frames go on while a large or hostile file is examined. The unpacked database is
// written beside the installed one, checked there by ConfigChecker, and only when it passes are
// the packed file and the database replaced (each atomically); otherwise nothing is replaced.
//
// The job reads no Runtime and logs nothing: the caller polls Done() once per frame and reports
// the Result. Destroying a job that is still running cancels it and waits for the worker, which
// a running check notices within a fraction of a second.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Files.h"

namespace tallowfen {

class ConfigInstallJob {
 public:
  // Caps on a packed database and on what it may unpack to.
  static constexpr std::size_t kMaxPackedBytes = 32u << 20;
  static constexpr std::size_t kMaxDatabaseBytes = 64u << 20;
  static constexpr std::uint64_t kUnpackMemoryBytes = 128ull << 20;

  struct Result {
    bool installed = false;
    std::string refusal;  // why it was refused, when it was
  };

  // Starts at once. packedTarget and databaseTarget are the files replaced on success.
  ConfigInstallJob(engine::Files files, std::string packed, std::filesystem::path packedTarget,
                   std::filesystem::path databaseTarget);
  ~ConfigInstallJob();
  ConfigInstallJob(const ConfigInstallJob&) = delete;
  ConfigInstallJob& operator=(const ConfigInstallJob&) = delete;

  bool Done() const { return done_.load(std::memory_order_acquire); }
  // Valid once Done().
  const Result& GetResult() const { return result_; }

  // A write-ahead-log database stands whole without its "-wal" file (there is none beside a
  // download); marked as a rollback-journal database it is read without SQLite ever creating
  // "-wal" or "-shm" files beside it. Other bytes are left alone.
  static void ToRollbackJournalMode(std::string& database);

 private:
  Result Run();

  engine::Files files_;
  std::string packed_;
  std::filesystem::path packedTarget_;
  std::filesystem::path databaseTarget_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  Result result_;
  std::thread worker_;
};

}  // namespace tallowfen
