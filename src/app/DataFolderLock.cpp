/*
 * Opens a lock file in the data folder and puts an exclusive flock on it, which lasts as long as
 * the object keeps the descriptor open.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace tallowfen::app {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
  // A browser tab owns its storage: there is no second copy to keep out.
  (void)dataDir;
#else
  const std::filesystem::path path = dataDir / FileName;
  // O_CLOEXEC keeps a program started through exec from inheriting the descriptor and holding the
  // lock on after the game ends.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0)
    throw std::runtime_error(fmt::format("cannot open the lock file \"{}\": {}", path.string(), std::strerror(errno)));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno and the choice of exception below depends on
    // it.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK)
      throw AlreadyRunning(fmt::format(
          "the game is already running with the data folder \"{}\"; close that copy first, or give this one "
          "another folder with --data-dir DIR",
          dataDir.string()));
    throw std::runtime_error(fmt::format("cannot lock \"{}\": {}", path.string(), std::strerror(error)));
  }
#endif
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tallowfen::app
