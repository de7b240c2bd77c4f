// The configuration checker: whatever file it is given, CheckFile ends with a verdict (a list of
// problems, empty for a sound database) and never throws, crashes or hangs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/ConfigChecker.h"

namespace {

std::filesystem::path g_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The checker reads a file; one per process, rewritten for each input (the tmpfs when there is one).
  const std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (dir / "tallowfen-fuzz-config-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) std::abort();
  ::close(fd);
  g_file = pattern;
  std::atexit([] { std::filesystem::remove(g_file); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(g_file.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  // Any exception escaping here is a finding: libFuzzer reports it as a crash.
  const auto problems = tallowfen::ConfigChecker::CheckFile(g_file);
  (void)problems;
  return 0;
}
