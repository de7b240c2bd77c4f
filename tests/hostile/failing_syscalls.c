// A failing-syscall shim (LD_PRELOAD) for the tests of this folder: makes one kind of system call
// fail for files whose path contains TALLOWFEN_FAIL_PATH, as a full disk or a broken device would.
//   TALLOWFEN_FAIL=open|write|fsync|rename   the call to fail (open: creating a file; write: also pwrite)
//   TALLOWFEN_FAIL_PATH=text                 only for paths that contain this text
//   TALLOWFEN_FAIL_ERRNO=n                   the error (default ENOSPC)
//   TALLOWFEN_FAIL_AFTER=n                   the first n such calls still succeed (a disk filling up)
// write and fsync look up the path of their descriptor in /proc/self/fd.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int Failing(const char* call, const char* path) {
  static long passed = 0;
  const char* which = getenv("TALLOWFEN_FAIL");
  const char* part = getenv("TALLOWFEN_FAIL_PATH");
  if (!which || strcmp(which, call) != 0 || !part || !path || !strstr(path, part)) return 0;
  const char* after = getenv("TALLOWFEN_FAIL_AFTER");
  if (after && passed < atol(after)) {
    ++passed;
    return 0;
  }
  const char* e = getenv("TALLOWFEN_FAIL_ERRNO");
  errno = e ? atoi(e) : ENOSPC;
  return 1;
}

static int FailingFd(const char* call, int fd) {
  const char* which = getenv("TALLOWFEN_FAIL");
  if (!which || strcmp(which, call) != 0) return 0;
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  return Failing(call, path);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static mode_t ModeOf(int flags, va_list ap) {
  return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = ModeOf(flags, ap);
  va_end(ap);
  if ((flags & O_CREAT) && Failing("open", path)) return -1;
  return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = ModeOf(flags, ap);
  va_end(ap);
  if ((flags & O_CREAT) && Failing("open", path)) return -1;
  return NEXT(open64)(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = ModeOf(flags, ap);
  va_end(ap);
  if ((flags & O_CREAT) && Failing("open", path)) return -1;
  return NEXT(openat)(dir, path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t count) {
  if (FailingFd("write", fd)) return -1;
  return NEXT(write)(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  if (FailingFd("write", fd)) return -1;
  return NEXT(pwrite)(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
  if (FailingFd("write", fd)) return -1;
  return NEXT(pwrite64)(fd, buf, count, offset);
}

int fsync(int fd) {
  if (FailingFd("fsync", fd)) return -1;
  return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
  if (FailingFd("fsync", fd)) return -1;
  return NEXT(fdatasync)(fd);
}

int rename(const char* from, const char* to) {
  if (Failing("rename", to)) return -1;
  return NEXT(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (Failing("rename", to)) return -1;
  return NEXT(renameat)(fromDir, from, toDir, to);
}
