/*
 * Formats the progress of a run and decides when it is worth printing. Show drops calls that would
 * not change the displayed step, and Line turns the counts and the elapsed time into text without
 * touching any state.
 */
#include "balance/ProgressBar.h"

#include <fmt/format.h>

namespace tallowfen::balance {

ProgressBar::ProgressBar(std::FILE* out, bool terminal, std::string label)
    : out_(out), terminal_(terminal), label_(std::move(label)), start_(std::chrono::steady_clock::now()) {}

// Needs done to be at most total. For 15 of 60 after 10 seconds at width 30, part is 0.25, 7
// places are filled, and the estimate is 10 / 15 * 45 = 30 s left.
std::string ProgressBar::Line(const std::string& label, std::size_t done, std::size_t total, double seconds,
                              int width) {
  const double part = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  const int filled = static_cast<int>(part * width);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(width - filled), '-');
  std::string eta;
  if (done > 0 && done < total)
    eta = fmt::format(", {:.0f} s left", seconds / static_cast<double>(done) * static_cast<double>(total - done));
  return fmt::format("{} [{}] {:3.0f}% {}/{} rounds, {:.0f} s{}", label, bar, part * 100.0, done, total, seconds,
                     eta);
}

void ProgressBar::Show(std::size_t done, std::size_t total) {
  if (!out_ || ended_) return;
  const int percent = total ? static_cast<int>(100 * done / total) : 100;
  // Off a terminal 37 becomes 30, so the next line waits for 40.
  const int step = terminal_ ? percent : percent / 10 * 10;
  if (step == shown_ && done < total) return;
  shown_ = step;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const std::string line = Line(label_, done, total, seconds);
  std::fprintf(out_, terminal_ ? "\r%s\033[K" : "%s\n", line.c_str());
  // The finishing line is printed once; ended_ mutes a repeated last call, which RunJobs can make.
  if (done >= total) {
    if (terminal_) std::fputc('\n', out_);
    ended_ = true;
  }
  std::fflush(out_);
}

}  // namespace tallowfen::balance
