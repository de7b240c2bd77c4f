// A shim (LD_PRELOAD) that records, for the tests of this folder, every sync to disk and every
// rename in one folder: one line per call, "sync PATH" or "rename TARGET", appended to a log.
//   TALLOWFEN_COUNT_DIR=dir    the folder watched (itself and the files in it)
//   TALLOWFEN_COUNT_LOG=file   where the lines go (outside the folder)
// Whole-disk syncs (sync, syncfs) are recorded as "sync *" whatever they reach.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int Watched(const char* path) {
  const char* dir = getenv("TALLOWFEN_COUNT_DIR");
  if (!dir || !*dir || !path) return 0;
  const size_t n = strlen(dir);
  return strncmp(path, dir, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

static void Record(const char* what, const char* path) {
  const char* log = getenv("TALLOWFEN_COUNT_LOG");
  if (!log) return;
  char line[4200];
  const int n = snprintf(line, sizeof line, "%s %s\n", what, path);
  if (n <= 0 || (size_t)n >= sizeof line) return;
  // One write of the whole line on an appending descriptor: threads never interleave lines.
  const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (write(fd, line, (size_t)n) < 0) { /* nothing to do: the test then misses a line and fails */ }
  close(fd);
}

static void RecordFd(int fd) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return;
  path[n] = '\0';
  if (Watched(path)) Record("sync", path);
}

int fsync(int fd) {
  RecordFd(fd);
  return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
  RecordFd(fd);
  return NEXT(fdatasync)(fd);
}

int sync_file_range(int fd, off64_t offset, off64_t nbytes, unsigned int flags) {
  RecordFd(fd);
  return NEXT(sync_file_range)(fd, offset, nbytes, flags);
}

int syncfs(int fd) {
  Record("sync", "*");
  return NEXT(syncfs)(fd);
}

void sync(void) {
  Record("sync", "*");
  NEXT(sync)();
}

int rename(const char* from, const char* to) {
  if (Watched(to)) Record("rename", to);
  return NEXT(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (Watched(to)) Record("rename", to);
  return NEXT(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  if (Watched(to)) Record("rename", to);
  return NEXT(renameat2)(fromDir, from, toDir, to, flags);
}
