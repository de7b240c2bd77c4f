#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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

std::string Files::ReadAll(const fs::path& path) {
  auto bytes = TryReadAll(path);
  if (!bytes) throw FileError(fmt::format("cannot read \"{}\": {}", path.string(), Errno()));
  return *bytes;
}

std::optional<std::string> Files::TryReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) throw FileError(fmt::format("error while reading \"{}\"", path.string()));
  return std::move(out).str();
}

void Files::WriteAtomic(const fs::path& path, std::string_view bytes) const {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const fs::path temp = dir / ("." + path.filename().string() + ".tmp");
  bool renamed = false;
  try {
    Fd file;
    file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) throw FileError(fmt::format("cannot create \"{}\": {}", temp.string(), Errno()));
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
    if (::fsync(file.fd) != 0)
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

    Fd folder;
    folder.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd >= 0) ::fsync(folder.fd);  // best effort: some file systems refuse it
    if (fault_) fault_(WriteStage::Renamed, path);
  } catch (...) {
    if (!renamed) {
      std::error_code ec;
      fs::remove(temp, ec);
    }
    throw;
  }
}

void Files::CopyAtomic(const fs::path& from, const fs::path& to) const {
  WriteAtomic(to, ReadAll(from));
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

fs::path Files::ExecutableDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : self.parent_path();
}

fs::path Files::FindAssetsDir(const fs::path& executableDir) {
  for (const fs::path& candidate : {executableDir / ".." / "share" / "tallowfen", executableDir / "assets",
                                    executableDir / ".." / "assets"}) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
  }
  return {};
}

}  // namespace engine
