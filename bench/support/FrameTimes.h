#pragma once
// Times of window frames in milliseconds, each frame waited for to its last pixel (glFinish), so a
// frame counts what it cost and not what was only queued. Needs a current GL context.

#include <epoxy/gl.h>
#include <SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace bench {

struct FrameTimes {
  double median = 0.0;
  double p95 = 0.0;  // the slow frames a player would notice as a stutter
  // Processor time of the whole process (every thread: the game's and the GL driver's) per
  // frame, in ms: on a shared machine it moves less than the wall-clock time does.
  double cpu = 0.0;
  // The slowest of the warm-up frames before the timed ones: the first frames of a view are where
  // a driver that builds its shaders on first use stalls.
  double first = 0.0;
};

inline double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

template <typename Frame>
FrameTimes TimeFrames(int frames, int warmup, Frame&& frame) {
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  double first = 0.0;
  for (int i = 0; i < warmup; ++i) {
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    frame();
    glFinish();
    first = std::max(first, static_cast<double>(SDL_GetPerformanceCounter() - t0) / ticks * 1000.0);
  }
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  const double cpu0 = ProcessCpuMs();
  for (int i = 0; i < frames; ++i) {
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    frame();
    glFinish();
    ms.push_back(static_cast<double>(SDL_GetPerformanceCounter() - t0) / ticks * 1000.0);
  }
  FrameTimes t;
  t.cpu = (ProcessCpuMs() - cpu0) / frames;
  t.first = first;
  std::sort(ms.begin(), ms.end());
  t.median = ms[ms.size() / 2];
  t.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  return t;
}

}  // namespace bench
