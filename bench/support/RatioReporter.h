#pragma once
// Every benchmark here pits the code under test against a baseline measured in the same run and
// reports the ratio, which does not depend on how busy the shared machine is.
//
//   int main(int argc, char** argv) {
//     return bench::RunWithRatio(argc, argv, "BM_Bare", "BM_Game", [](double bare, double game) {
//       std::printf("ratio (game / bare): %.2f\n", game / bare);
//     });
//   }

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Called with the two adjusted real times in nanoseconds once both have run.
  using Printer = std::function<void(double baselineNs, double subjectNs)>;

  RatioReporter(std::string baseline, std::string subject, Printer print)
      : baseline_(std::move(baseline)), subject_(std::move(subject)), print_(std::move(print)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      const std::string name = r.benchmark_name();
      if (name.rfind(baseline_, 0) == 0) baselineNs_ = r.GetAdjustedRealTime();
      if (name.rfind(subject_, 0) == 0) subjectNs_ = r.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    if (baselineNs_ > 0 && subjectNs_ > 0 && print_) print_(baselineNs_, subjectNs_);
  }

 private:
  std::string baseline_, subject_;
  Printer print_;
  double baselineNs_ = 0, subjectNs_ = 0;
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
