#include "data/ConfigInstallJob.h"

#include <fmt/format.h>

#include <exception>
#include <system_error>
#include <utility>

#include "data/ConfigChecker.h"
#include "engine/Lzma.h"

namespace tallowfen {

ConfigInstallJob::ConfigInstallJob(engine::Files files, std::string packed, std::filesystem::path packedTarget,
                                   std::filesystem::path databaseTarget)
    : files_(std::move(files)),
      packed_(std::move(packed)),
      packedTarget_(std::move(packedTarget)),
      databaseTarget_(std::move(databaseTarget)) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser tab without threads: the job runs to its end here, in the frame that started it.
  result_ = Run();
  done_.store(true, std::memory_order_release);
#else
  worker_ = std::thread([this] {
    result_ = Run();
    done_.store(true, std::memory_order_release);
  });
#endif
}

ConfigInstallJob::~ConfigInstallJob() {
  cancel_.store(true);
  if (worker_.joinable()) worker_.join();
}

void ConfigInstallJob::ToRollbackJournalMode(std::string& database) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
  // The size test keeps bytes 18 and 19 in bounds: a 99-byte string returns unchanged.
  if (database.size() < 100 || database.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) return;
  // Bytes 18 and 19 of the header: file format write and read versions, 2 for WAL, 1 for legacy.
  if (database[18] == 2 || database[19] == 2) database[18] = database[19] = 1;
}

ConfigInstallJob::Result ConfigInstallJob::Run() {
  const std::filesystem::path candidate = databaseTarget_.string() + ".incoming";
  std::error_code ec;
  try {
    if (packed_.size() > kMaxPackedBytes)
      return {false, fmt::format("the packed database is larger than {} bytes", kMaxPackedBytes)};
    engine::LzmaLimits limits;
    limits.memoryBytes = kUnpackMemoryBytes;
    limits.maxOutputBytes = kMaxDatabaseBytes;
    std::string database = engine::Lzma::DecodeAlone(packed_, limits);
    ToRollbackJournalMode(database);

    // Checked as a file of its own beside the installed one, which stays untouched until the
    // new one has passed.
    files_.WriteAtomic(candidate, database);
    auto checkLimits = ConfigChecker::CheckLimits();
    checkLimits.cancel = &cancel_;
    const auto problems = ConfigChecker::CheckFile(candidate, checkLimits);
    std::filesystem::remove(candidate, ec);
    if (!problems.empty())
      return {false, fmt::format("{} ({} problem{})", problems.front().ToString(), problems.size(),
                                 problems.size() == 1 ? "" : "s")};
    // Last look at cancel_: a cancel that arrives after this no longer stops the two writes.
    if (cancel_.load()) return {false, "cancelled"};
    files_.WriteAtomic(packedTarget_, packed_);
    files_.WriteAtomic(databaseTarget_, database);
    return {true, {}};
  } catch (const std::exception& e) {
    // The error_code overload reports failure without throwing, so the original exception's text
    // still becomes the refusal.
    std::filesystem::remove(candidate, ec);
    return {false, e.what()};
  }
}

}  // namespace tallowfen
