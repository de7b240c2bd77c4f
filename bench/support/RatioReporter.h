#pragma once
// Every benchmark here pits the code under test against a baseline measured in the same run and
// reports the ratio, which does not depend on how busy the shared machine is.
//
//   int main(int argc, char** argv) {
//     return bench::RunWithRatio(argc, argv, "BM_Bare", "BM_Game", [](double bare, double game) {
//       std::printf("ratio (game / bare): %.2f\n", game / bare);
//     });
//   }
//
// With --benchmark_repetitions the median of the repetitions is used; without, the one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The time (nanoseconds) that stands for one benchmark among the rows the library reports: its median
// aggregate when it has one, else the median of its plain runs. Stddev, cv and mean rows, and
// failed runs, never stand for a time.
class RunTimes {
 public:
  void Add(const benchmark::BenchmarkReporter::Run& r) {
    if (r.error_occurred) return;
    Entry& e = entries_[r.run_name.function_name];
    // Rows come in the benchmark's own time unit.
    const double ns = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
    if (r.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
      if (r.aggregate_name == "median") e.median = ns;
    } else {
      e.runs.push_back(ns);
    }
  }

  // 0 when the benchmark did not run.
  double Of(const std::string& function) const {
    auto it = entries_.find(function);
    if (it == entries_.end()) return 0.0;
    if (it->second.median > 0.0) return it->second.median;
    std::vector<double> runs = it->second.runs;
    if (runs.empty()) return 0.0;
    std::sort(runs.begin(), runs.end());
    const std::size_t n = runs.size();
    return n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2.0;
  }

 private:
  struct Entry {
    double median = 0.0;
    std::vector<double> runs;
  };
  std::map<std::string, Entry> entries_;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Called with the two adjusted real times in nanoseconds once both have run.
  using Printer = std::function<void(double baselineNs, double subjectNs)>;

  RatioReporter(std::string baseline, std::string subject, Printer print)
      : baseline_(std::move(baseline)), subject_(std::move(subject)), print_(std::move(print)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) times_.Add(r);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const double baseline = times_.Of(baseline_), subject = times_.Of(subject_);
    if (baseline > 0 && subject > 0 && print_) print_(baseline, subject);
  }

  const RunTimes& Times() const { return times_; }

 private:
  std::string baseline_, subject_;
  Printer print_;
  RunTimes times_;
};

inline int RunWithRatio(int argc, char** argv, std::string baseline, std::string subject,
                        RatioReporter::Printer print) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(baseline), std::move(subject), std::move(print));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
