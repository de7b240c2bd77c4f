// tallowfen-balance: the built-in player plays every level of the campaign at several skills
// and seeds, in parallel over the machine's cores (each round in a Runtime of its own), and the
// report goes to a folder as CSV and an SVG chart, with a one-line JSON summary on stdout.
//
//   tallowfen-balance                       # the default sample, into ./balance-report
//   tallowfen-balance --seeds 2 --check     # a small sample; exit 1 when the campaign is unfair

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "balance/BalanceCheck.h"
#include "balance/BalanceReport.h"
#include "balance/CampaignFacts.h"
#include "balance/GameRound.h"
#include "balance/ParallelRunner.h"
#include "balance/ProgressBar.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

using namespace tallowfen::balance;

// Truncates the file, lets the callback fill the stream and throws if opening or writing fails.
// The parent folder must already exist, so main creates it before the first call. A throw from
// here ends in main's catch and exit code 2.
void Write(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  write(out);
  // Flushes before testing the state, because buffered output may fail only when it reaches the
  // disk, and the stream's destructor would swallow that error. A failure set earlier, inside the
  // callback, is caught by the same test.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Exits 1 only when --check is given and problems were found, and 2 for a bad flag, an empty level
// range or an exception. The report and the summary are written before the 1 is returned, so a
// failed check still leaves them to look at.
int main(int argc, char** argv) {
  CLI::App cli{"Plays the whole campaign with the built-in player and reports its balance", "tallowfen-balance"};
  cli.set_version_flag("--version", std::string("tallowfen-balance ") + TALLOWFEN_VERSION);
  // Rounds per level are skills times seeds: the defaults give 4 x 4 = 16.
  std::vector<float> skills{0.25f, 0.5f, 0.75f, 1.0f};
  int seeds = 4;
  unsigned threads = 0;
  std::string out = "balance-report";
  std::string assets;
  bool check = false;
  bool quiet = false;
  bool duels = true;
  // The upper default stands in for "no limit". The filter below still applies it, so it has to
  // stay above the highest level id.
  int firstLevel = 1, lastLevel = 1000000;
  // Only chapterTolerance can be set from the command line; the other rules keep the defaults of
  // CheckOptions.
  CheckOptions rules;
  cli.add_option("--skills", skills, "Skills of the built-in player, 0 … 1 (default 0.25 0.5 0.75 1)")
      ->check(CLI::Range(0.0f, 1.0f))
      ->expected(1, 16);
  cli.add_option("--seeds", seeds, "Rounds per level and skill, under seeds 1 … N (default 4)")->check(CLI::Range(1, 1000));
  cli.add_option("-j,--jobs", threads, "Threads (default: one per core)")->check(CLI::Range(0u, 1024u));
  cli.add_option("--out", out, "Folder for levels.csv, chapters.csv, duels.csv and balance.svg");
  cli.add_option("--assets-dir", assets, "Folder of the packaged assets (default: beside the program)");
  cli.add_option("--from", firstLevel, "First level to play (default: the first)")->check(CLI::PositiveNumber);
  cli.add_option("--to", lastLevel, "Last level to play (default: the last)")->check(CLI::PositiveNumber);
  cli.add_option("--tolerance", rules.chapterTolerance,
                 "How far a chapter's win rate may rise over the previous one's (default 0.05)")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_flag("--check", check, "Exit 1 when the campaign breaks a rule of a fair campaign");
  cli.add_flag("-q,--quiet", quiet, "No progress bar");
  // The leading "!" makes this a negative flag: giving --no-duels stores false in duels.
  cli.add_flag("!--no-duels", duels, "Leave out the duel stages (a --from/--to range leaves them out too)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; a bad flag exits 2, as the game's own command line does.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  engine::Log::SetEcho(false);
  try {
    const std::filesystem::path assetsDir =
        assets.empty() ? engine::Files::FindAssetsDir(engine::Files::ExecutableDir()) : std::filesystem::path(assets);
    Campaign campaign = ReadCampaign(assetsDir);
    // Both ends are inclusive. Filtering the campaign itself, before the jobs are made, keeps the
    // jobs and the report on the same set of levels.
    std::erase_if(campaign.levels, [&](const LevelFacts& l) { return l.id < firstLevel || l.id > lastLevel; });
    if (campaign.levels.empty()) {
      std::fprintf(stderr, "tallowfen-balance: no level between %d and %d\n", firstLevel, lastLevel);
      return 2;
    }
    // A range of levels is a look at those levels: the duels come with the whole campaign.
    if (!duels || cli.count("--from") != 0 || cli.count("--to") != 0) campaign.duels.clear();

    const std::vector<Job> jobs = CampaignJobs(campaign, skills, seeds);
    RoundSetup setup;
    setup.assetsDir = assetsDir;
    // The bar draws on stderr, which keeps stdout to the single JSON line for a program reading
    // it.
    ProgressBar bar(quiet ? nullptr : stderr, isatty(STDERR_FILENO) != 0, "balance");
    const auto t0 = std::chrono::steady_clock::now();
    // The worker threads share campaign and setup by reference, so neither may change until
    // RunJobs returns. The timing around the call covers the rounds alone, not reading the
    // campaign or writing the report.
    const std::vector<RoundResult> results = RunJobs(
        jobs, [&](const Job& job) { return PlayRound(job, campaign, setup); }, threads,
        [&](std::size_t done, std::size_t total) { bar.Show(done, total); });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    const Report report = BuildReport(campaign, skills, seeds, results);
    const std::filesystem::path dir(out);
    std::filesystem::create_directories(dir);
    Write(dir / "levels.csv", [&](std::ostream& o) { WriteLevelsCsv(report, o); });
    Write(dir / "chapters.csv", [&](std::ostream& o) { WriteChapterCsv(report, o); });
    Write(dir / "duels.csv", [&](std::ostream& o) { WriteDuelsCsv(report, o); });
    Write(dir / "balance.svg", [&](std::ostream& o) { WriteSvg(report, o); });

    std::vector<std::string> problems = CheckCampaign(report, rules);
    for (const RoundResult& r : results) {
      // A job that threw also comes back unfinished, so the error is tested first and the time
      // limit only otherwise; each round adds at most one problem.
      if (!r.error.empty()) problems.push_back(fmt::format("level {} (skill {}, seed {}): {}", r.job.id, SkillName(r.job.skill), r.job.seed, r.error));
      else if (!r.finished)
        problems.push_back(fmt::format("level {} (skill {}, seed {}) did not end within {:.0f} game seconds", r.job.id,
                                       SkillName(r.job.skill), r.job.seed, setup.maxGameSeconds));
    }
    // Works out the thread count again for the summary, with 0 meaning one per core.
    // hardware_concurrency may return 0 when it can't tell, hence the floor of 1.
    const unsigned cores = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    nlohmann::ordered_json summary = JsonSummary(report);
    summary["tolerance"] = rules.chapterTolerance;
    summary["problems"] = problems.size();
    summary["wall_seconds"] = std::round(wall * 100.0) / 100.0;
    // No more threads can be busy than there are jobs: 16 cores with 8 jobs count as 8.
    summary["threads"] = std::min<std::size_t>(cores, jobs.size());
    // For example, 400 rounds in 20 seconds on 8 threads give 400 / 20 / 8 = 2.5, kept to one
    // decimal.
    summary["rounds_per_second_per_thread"] =
        std::round(static_cast<double>(results.size()) / wall / std::min<std::size_t>(cores, jobs.size()) * 10.0) / 10.0;
    summary["report"] = dir.string();
    std::printf("%s\n", summary.dump().c_str());
    for (const std::string& p : problems) std::fprintf(stderr, "tallowfen-balance: %s\n", p.c_str());
    if (check && !problems.empty()) {
      std::fprintf(stderr, "tallowfen-balance: %zu problem%s with the campaign\n", problems.size(),
                   problems.size() == 1 ? "" : "s");
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tallowfen-balance: %s\n", e.what());
    return 2;
  }
  return 0;
}
