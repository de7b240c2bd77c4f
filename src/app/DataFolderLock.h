#pragma once
// One copy of the game at a time per data folder: an advisory lock on a file in the folder, held
// for the whole run and released by the system however the program ends.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tallowfen::app {

class DataFolderLock {
 public:
  // Takes the lock or throws AlreadyRunning (another copy holds it) or std::runtime_error.
  explicit DataFolderLock(const std::filesystem::path& dataDir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* FileName = "tallowfen.lock";

  class AlreadyRunning : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

 private:
  int fd_ = -1;
};

}  // namespace tallowfen::app
