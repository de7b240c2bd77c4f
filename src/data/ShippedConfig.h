#pragma once
// The one way the shipped configuration gets installed into the persistent folder, by the
// configuration holder at start (a new install, another build's data, an unreadable database)
// and by the update (no usable version file): the database and the version file that names its
// data version go in as a pair. The old version file is removed first and the shipped one
// copied last, so at no moment does a version file name data that is not beside it; a version
// file left naming a download the shipped database replaced would keep the update from ever
// fetching that download again. A folder or a FIFO standing where the database goes is moved
// aside first.

#include <filesystem>

namespace tallowfen {

class ShippedConfig {
 public:
  // False (with a log line) when the shipped database is missing; nothing is changed then.
  // Throws engine::FileError when the persistent folder cannot be written.
  static bool Install();

  // The pair rule for an installer that brings its own database bytes (the update unpacks the
  // shipped packed copy): forget the version file before the database changes, and put the
  // shipped one beside it once the database is in.
  static void ForgetVersionFile();
  static void InstallVersionFile();

 private:
  // Something other than a file (a folder, a FIFO) at the installed database's place is set aside
  // as ".corrupt" with a log line; throws engine::FileError when it cannot be moved.
  static void SetAsideWhatIsNoFile(const std::filesystem::path& installed);
};

}  // namespace tallowfen
