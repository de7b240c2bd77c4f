// The balance report and the rules of a fair campaign, over synthetic rounds: a small campaign of
// two chapters whose results are made up so that each rule is met or broken on purpose.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "balance/BalanceCheck.h"
#include "balance/BalanceReport.h"
#include "balance/ParallelRunner.h"
#include "balance/ProgressBar.h"

namespace tallowfen::balance {
namespace {

// Two chapters of four levels, the fourth of chapter 1 (id 4) a bonus level; bow 2 needed from
// level 7 on.
Campaign SmallCampaign() {
  Campaign c;
  c.startCoins = 100;
  c.bows = {{1, "Hunter", 20, 0}, {2, "Ash", 30, 300}};
  for (int id = 1; id <= 8; ++id) {
    LevelFacts l;
    l.id = id;
    l.chapter = id <= 4 ? 1 : 2;
    l.level = (id - 1) % 4 + 1;
    l.bonus = id == 4;
    l.distance = id >= 7 ? 25.0 : 15.0;
    l.bowNeeded = id >= 7 ? 2 : 1;
    c.levels.push_back(l);
  }
  c.duels = {{1, "Green", 50, 18, 1}};
  return c;
}

const std::vector<float> kSkills{0.5f, 1.0f};
constexpr int kSeeds = 4;

// Every round of the campaign; `wins(level, skill)` says how many of the four seeds win, each
// win paying `coins`.
std::vector<RoundResult> Rounds(const Campaign& c, const std::function<int(int, float)>& wins, int coins = 100) {
  std::vector<RoundResult> out;
  for (const Job& job : CampaignJobs(c, kSkills, kSeeds)) {
    RoundResult r;
    r.job = job;
    r.finished = true;
    r.won = static_cast<int>(job.seed) <= wins(job.id, job.skill);
    r.score = r.won ? 50 : 20;
    r.stars = r.won ? 2 : 0;
    r.medal = r.won && job.seed == 1;
    r.coins = r.won ? coins : 0;
    r.arrowsBack = 1;
    out.push_back(r);
  }
  return out;
}

// Chapter 2 a little harder than chapter 1 at both skills, everything winnable, coins plenty.
int FairWins(int level, float skill) { return (skill > 0.9f ? 4 : 3) - (level > 4 ? 1 : 0); }

TEST(BalanceReport, SumsRoundsPerLevelSkillChapterAndDuel) {
  const Campaign c = SmallCampaign();
  const Report r = BuildReport(c, kSkills, kSeeds, Rounds(c, FairWins));
  EXPECT_EQ(r.rounds, (8 + 1) * 2 * kSeeds);
  const LevelStats* l = r.Level(2, 0.5f);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->rounds, 4);
  EXPECT_EQ(l->wins, 3);
  EXPECT_DOUBLE_EQ(l->winRate, 0.75);
  EXPECT_DOUBLE_EQ(l->meanScore, (3 * 50 + 20) / 4.0);
  EXPECT_DOUBLE_EQ(l->meanStars, 2.0);  // over the wins only
  EXPECT_DOUBLE_EQ(l->medalRate, 0.25);
  EXPECT_DOUBLE_EQ(l->meanCoins, 100.0);
  EXPECT_DOUBLE_EQ(l->meanArrowsBack, 1.0);
  // Chapter 1's curve leaves its bonus level out: levels 1 to 3 at 3 of 4.
  EXPECT_DOUBLE_EQ(r.Chapter(1, 0.5f)->winRate, 0.75);
  EXPECT_DOUBLE_EQ(r.Chapter(2, 1.0f)->winRate, 0.75);
  ASSERT_EQ(r.duels.size(), 2u);
  EXPECT_EQ(r.duels[0].rounds, kSeeds);
  // Economy: coins before level 7 are the start plus one win's pay for each of levels 1 to 6.
  for (const EconomyStep& e : r.economy)
    if (e.levelId == 7 && e.skill == 1.0f) {
      EXPECT_TRUE(e.reached);
      EXPECT_DOUBLE_EQ(e.coinsBefore, 100 + 6 * 100);
      EXPECT_EQ(e.bowsCost, 300);
    }
}

TEST(BalanceCheck, AFairCampaignPasses) {
  const Campaign c = SmallCampaign();
  const Report r = BuildReport(c, kSkills, kSeeds, Rounds(c, FairWins));
  EXPECT_TRUE(CheckCampaign(r).empty());
}

TEST(BalanceCheck, EachRuleBrokenIsNamed) {
  const Campaign c = SmallCampaign();
  struct Case {
    const char* name;
    std::function<int(int, float)> wins;
    int coins;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a level nobody wins", [](int level, float s) { return level == 6 ? 0 : FairWins(level, s); }, 100,
       "level 6 is never won at skill 1"},
      {"a later chapter easier",
       [](int level, float s) { return level > 4 ? 4 : (s > 0.9f ? 3 : 2); }, 100,
       "chapter 2 is easier than chapter 1 at skill 0.5"},
      {"a bow no one can afford", FairWins, 10, "level 7 needs bow 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto problems = CheckCampaign(BuildReport(c, kSkills, kSeeds, Rounds(c, k.wins, k.coins)));
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(k.expected) != std::string::npos;
    EXPECT_TRUE(found) << (problems.empty() ? "no problem" : problems.front());
  }
}

TEST(BalanceCheck, ToleranceAndReachBoundTheRules) {
  const Campaign c = SmallCampaign();
  // Chapter 2 one seed in four better at skill 0.5: 25 points, beyond 5 but within 30.
  auto wins = [](int level, float s) { return s > 0.9f ? 4 : (level > 4 ? 3 : 2); };
  const Report r = BuildReport(c, kSkills, kSeeds, Rounds(c, wins));
  EXPECT_FALSE(CheckCampaign(r).empty());
  EXPECT_TRUE(CheckCampaign(r, CheckOptions{0.3}).empty());
  // A player who never wins level 2 never reaches the bow of level 7: that is not the economy's fault.
  auto stuck = [](int level, float s) { return s < 0.9f && level == 2 ? 0 : (s > 0.9f ? 4 : 3) - (level > 4); };
  const auto problems = CheckCampaign(BuildReport(c, kSkills, kSeeds, Rounds(c, stuck, 40)));
  for (const std::string& p : problems) EXPECT_EQ(p.find("skill 0.5 has earned"), std::string::npos) << p;
}

TEST(BalanceReport, WritesCsvSvgAndOneJsonLine) {
  const Campaign c = SmallCampaign();
  const Report r = BuildReport(c, kSkills, kSeeds, Rounds(c, FairWins));
  std::ostringstream levels, duels, chapters, svg;
  WriteLevelsCsv(r, levels);
  WriteDuelsCsv(r, duels);
  WriteChapterCsv(r, chapters);
  WriteSvg(r, svg);
  std::istringstream lines(levels.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("level,chapter,chapter_level,bonus,distance,skill,rounds,wins", 0), 0u);
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("1,1,1,0,15.0,0.5,4,3,0,0.750,", 0), 0u) << line;
  int rows = 1;
  while (std::getline(lines, line)) ++rows;
  EXPECT_EQ(rows, 8 * 2);
  EXPECT_NE(duels.str().find("\n1,1,4,4,1.000,"), std::string::npos) << duels.str();
  EXPECT_NE(chapters.str().find("\n2,0.5,0.500,"), std::string::npos) << chapters.str();
  EXPECT_EQ(svg.str().rfind("<svg", 0), 0u);
  EXPECT_NE(svg.str().find("</svg>"), std::string::npos);
  EXPECT_NE(svg.str().find("Chapter 2"), std::string::npos);
  const std::string json = JsonSummary(r).dump();
  EXPECT_EQ(json.find('\n'), std::string::npos);
  const auto parsed = nlohmann::json::parse(json);
  EXPECT_EQ(parsed["rounds"], r.rounds);
  EXPECT_DOUBLE_EQ(parsed["skills"]["1"]["chapters"][1].get<double>(), 0.75);
}

TEST(ParallelRunner, EveryJobOnceInJobOrderOnManyThreadsWithErrorsKept) {
  const std::vector<Job> jobs = CampaignJobs(SmallCampaign(), kSkills, kSeeds);
  std::atomic<int> calls{0};
  std::mutex m;
  std::set<std::thread::id> threads;
  std::size_t lastDone = 0;
  const auto results = RunJobs(
      jobs,
      [&](const Job& job) {
        ++calls;
        {
          std::lock_guard lock(m);
          threads.insert(std::this_thread::get_id());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (job.id == 3 && job.seed == 2) throw std::runtime_error("no such level");
        RoundResult r;
        r.finished = true;
        r.score = job.id * 10 + static_cast<int>(job.seed);
        return r;
      },
      4, [&](std::size_t done, std::size_t total) {
        EXPECT_GE(done, lastDone);
        EXPECT_EQ(total, jobs.size());
        lastDone = done;
      });
  EXPECT_EQ(calls, static_cast<int>(jobs.size()));
  EXPECT_EQ(lastDone, jobs.size());
  EXPECT_GT(threads.size(), 1u);
  ASSERT_EQ(results.size(), jobs.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_EQ(results[i].job.id, jobs[i].id);
    EXPECT_EQ(results[i].job.seed, jobs[i].seed);
    if (jobs[i].id == 3 && jobs[i].seed == 2) {
      EXPECT_EQ(results[i].error, "no such level");
      EXPECT_FALSE(results[i].finished);
    } else {
      EXPECT_EQ(results[i].score, jobs[i].id * 10 + static_cast<int>(jobs[i].seed));
    }
  }
}

TEST(ProgressBar, LineShowsShareCountAndTimeLeft) {
  EXPECT_EQ(ProgressBar::Line("balance", 25, 100, 10.0, 10), "balance [##--------]  25% 25/100 rounds, 10 s, 30 s left");
  EXPECT_EQ(ProgressBar::Line("balance", 4, 4, 2.0, 4), "balance [####] 100% 4/4 rounds, 2 s");
}

}  // namespace
}  // namespace tallowfen::balance
