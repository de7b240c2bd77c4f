#include "engine/Files.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Errno() { return std::strerror(errno); }

// Closes a descriptor on scope exit unless released.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

FileTooLargeError TooLarge(const fs::path& path, std::size_t maxBytes) {
  return FileTooLargeError(fmt::format("\"{}\" is larger than the {} bytes it may hold", path.string(), maxBytes));
}

// ".<name>.<pid>-<count>-<random>.tmp": unique in this process by the count, between processes by
// the pid, and not guessable in advance by the random part.
std::string TempName(const std::string& name) {
  static std::atomic<unsigned> count{0};
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return fmt::format(".{}.{}-{}-{:016x}.tmp", name, static_cast<long>(::getpid()), count.fetch_add(1), random());
}

// Removes the temp files of earlier writes of name that a killed process left in dir. A temp
// file whose process still runs is left alone: it may be in the middle of its write.
void RemoveStaleTemps(const fs::path& dir, const std::string& name) {
  const std::string prefix = "." + name + ".";
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) continue;
    const std::string_view rest = std::string_view(entry).substr(prefix.size());
    long pid = 0;
    const auto [ptr, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (err != std::errc() || ptr == rest.data() || *ptr != '-' || pid <= 0) continue;
    if (pid == static_cast<long>(::getpid())) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);  // a link is removed itself, never what it points to
  }
}

std::function<void(const fs::path&)>& FolderSyncedHook() {
  static std::function<void(const fs::path&)> hook;
  return hook;
}

void SyncFolder(const fs::path& dir) {
  Fd folder;
  folder.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder.fd >= 0) ::fsync(folder.fd);  // best effort: some file systems refuse it
  if (const auto& hook = FolderSyncedHook()) hook(dir);
}

fs::path HomeBased(const char* xdgVar, const char* fallback) {
  if (const char* xdg = std::getenv(xdgVar); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "tallowfen";
  const char* home = std::getenv("HOME");
  if (!home || !*home || !fs::path(home).is_absolute())
    throw FileError(fmt::format("neither HOME nor {} is set to a folder, so there is no place for the game's files; "
                                "set HOME, or choose a folder with --data-dir DIR",
                                xdgVar));
  return fs::path(home) / fallback / "tallowfen";
}

}  // namespace

Files::Files(fs::path assetsDir, fs::path persistentDir, fs::path configDir)
    : assets_(std::move(assetsDir)),
      persistent_(std::move(persistentDir)),
      config_(std::move(configDir)) {}

std::string Files::ReadAll(const fs::path& path, std::size_t maxBytes) {
  auto bytes = Read(path, maxBytes, false);
  return std::move(*bytes);
}

std::optional<std::string> Files::TryReadAll(const fs::path& path, std::size_t maxBytes) {
  return Read(path, maxBytes, true);
}

std::optional<std::string> Files::Read(const fs::path& path, std::size_t maxBytes, bool noneWhenUnopened) {
  // Non-blocking, so that a FIFO planted at the path is reported instead of waited on forever.
  Fd file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file.fd < 0) {
    if (noneWhenUnopened) return std::nullopt;
    throw FileError(fmt::format("cannot read \"{}\": {}", path.string(), Errno()));
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) throw FileError(fmt::format("cannot read \"{}\": {}", path.string(), Errno()));
  if (!S_ISREG(st.st_mode)) throw UnusableFileError(fmt::format("\"{}\" is not a file", path.string()));
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw TooLarge(path, maxBytes);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(fmt::format("error while reading \"{}\": {}", path.string(), Errno()));
    }
    if (n == 0) break;
    // The file may grow while it is read; the cap holds for what is read, not for what stat said.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) throw TooLarge(path, maxBytes);
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void Files::CheckFileOrAbsent(const fs::path& path) { FileSize(path); }

std::optional<std::uintmax_t> Files::FileSize(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;  // nothing there, or a link to nothing
    if (errno == ENOTDIR) throw UnusableFileError(fmt::format("\"{}\" is not a file", path.string()));
    throw FileError(fmt::format("cannot look for \"{}\": {}", path.string(), Errno()));
  }
  if (!S_ISREG(st.st_mode)) throw UnusableFileError(fmt::format("\"{}\" is not a file", path.string()));
  return static_cast<std::uintmax_t>(st.st_size);
}

fs::path Files::SetAside(const fs::path& path, const std::string& suffix) {
  const std::string base = path.string() + suffix;
  for (int n = 0; n < 10000; ++n) {
    const fs::path aside = n == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(n));
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS)
      throw FileError(fmt::format("cannot move \"{}\" aside: {}", path.string(), Errno()));
#endif
    // A file system (or C library) without no-replace renames: look first (a race here is a window of
    // microseconds between two copies of the game, which share nothing else either).
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    throw FileError(fmt::format("cannot move \"{}\" aside: {}", path.string(), Errno()));
  }
  throw FileError(fmt::format("cannot move \"{}\" aside: every name \"{}.N\" is taken", path.string(), base));
}

void Files::SetFolderSyncedHook(std::function<void(const fs::path& dir)> hook) {
  FolderSyncedHook() = std::move(hook);
}

void Files::HeldFolders::Sync() {
  holding = false;
  std::vector<fs::path> pending = std::move(dirs);
  dirs.clear();
  for (const fs::path& dir : pending) SyncFolder(dir);
}

void Files::WriteAtomic(const fs::path& path, std::string_view bytes, Durability durability) const {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const bool durable = durability == Durability::Durable &&
                       (scratch_.empty() || !path.lexically_normal().string().starts_with(scratch_.string() + "/"));
  // Renaming over a folder fails anyway, but over a FIFO or a device it would quietly replace it.
  CheckFileOrAbsent(path);
  fs::path temp;
  bool created = false;
  bool renamed = false;
  try {
    Fd file;
    // A fresh name each time, created exclusively and never through a link: whatever is planted
    // under a temp name (a link to a file elsewhere, a stale temp file) is left alone.
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
      temp = dir / TempName(path.filename().string());
      file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (file.fd < 0 && errno != EEXIST)
        throw FileError(fmt::format("cannot create \"{}\": {}", temp.string(), Errno()));
    }
    if (file.fd < 0) throw FileError(fmt::format("cannot create a temp file beside \"{}\"", path.string()));
    created = true;
    if (fault_) fault_(WriteStage::Opened, path);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(file.fd, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileError(fmt::format("cannot write \"{}\": {}", temp.string(), Errno()));
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    if (fault_) fault_(WriteStage::Written, path);

    // A failed fsync leaves the page cache in an unknown state; retrying on the same
    // descriptor could report success for lost data, so the whole write fails instead.
    if (durable && ::fsync(file.fd) != 0)
      throw FileError(fmt::format("cannot flush \"{}\": {}", temp.string(), Errno()));
    if (fault_) fault_(WriteStage::Flushed, path);
    if (::close(file.fd) != 0) {
      file.fd = -1;
      throw FileError(fmt::format("cannot close \"{}\": {}", temp.string(), Errno()));
    }
    file.fd = -1;

    if (::rename(temp.c_str(), path.c_str()) != 0)
      throw FileError(fmt::format("cannot replace \"{}\": {}", path.string(), Errno()));
    renamed = true;

    if (durable && held_.holding) {
      if (std::find(held_.dirs.begin(), held_.dirs.end(), dir) == held_.dirs.end()) held_.dirs.push_back(dir);
    } else if (durable) {
      SyncFolder(dir);
    }
    RemoveStaleTemps(dir, path.filename().string());
    if (fault_) fault_(WriteStage::Renamed, path);
  } catch (...) {
    if (created && !renamed) {
      std::error_code ec;
      fs::remove(temp, ec);
    }
    throw;
  }
}

void Files::CopyAtomic(const fs::path& from, const fs::path& to, Durability durability) const {
  WriteAtomic(to, ReadAll(from), durability);
}

void Files::EnsureWritableDir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw FileError(fmt::format("cannot create folder \"{}\": {}", dir.string(), ec.message()));
  if (!fs::is_directory(dir)) throw FileError(fmt::format("\"{}\" is not a folder", dir.string()));
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    throw FileError(fmt::format("folder \"{}\" is not writable: {}", dir.string(), Errno()));
}

fs::path Files::DefaultPersistentDir() { return HomeBased("XDG_DATA_HOME", ".local/share"); }
fs::path Files::DefaultConfigDir() { return HomeBased("XDG_CONFIG_HOME", ".config"); }

fs::path Files::MemoryTempDir() {
  const fs::path shm = "/dev/shm";
  std::error_code ec;
  if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK | X_OK) == 0) return shm;
  return {};
}

fs::path Files::ExecutableDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : self.parent_path();
}

fs::path Files::FindAssetsDir(const fs::path& executableDir) {
  for (const fs::path& candidate : {executableDir / ".." / "share" / "tallowfen",
                                    executableDir / ".." / "share" / "games" / "tallowfen", executableDir / "assets",
                                    executableDir / ".." / "assets"}) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
  }
  return {};
}

}  // namespace engine
