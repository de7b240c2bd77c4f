/*
 * Builds the list of rounds to play and plays it on a pool of threads. Workers draw job indexes
 * from a shared atomic counter and write into the result slot of the same index, while the calling
 * thread sleeps on a condition variable and reports progress. The mutex guards the count of
 * finished jobs.
 */
#include "balance/ParallelRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace tallowfen::balance {

std::vector<RoundResult> RunJobs(const std::vector<Job>& jobs, const PlayJob& play, unsigned threads,
                                 const Progress& progress) {
  std::vector<RoundResult> results(jobs.size());
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Eight threads for three jobs become three; with no jobs one thread starts, finds nothing and
  // ends.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(jobs.size(), 1)));
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t done = 0;

  auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      RoundResult r;
      // An exception leaving a thread's function would terminate the program, so it becomes an
      // error result.
      try {
        r = play(jobs[i]);
      } catch (const std::exception& e) {
        r = RoundResult{};
        r.error = e.what();
      } catch (...) {
        r = RoundResult{};
        r.error = "unknown error";
      }
      r.job = jobs[i];
      // Needs no lock: no two workers hold the same index, and the vector is never resized.
      results[i] = std::move(r);
      {
        std::lock_guard lock(mutex);
        ++done;
      }
      changed.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    std::size_t shown = static_cast<std::size_t>(-1);
    while (done < jobs.size()) {
      changed.wait_for(lock, std::chrono::milliseconds(200));
      if (progress && done != shown) {
        shown = done;
        const std::size_t now = done;
        // Unlocked so that workers can go on counting during a slow callback.
        lock.unlock();
        progress(now, jobs.size());
        lock.lock();
      }
    }
  }
  for (std::thread& t : pool) t.join();
  if (progress) progress(jobs.size(), jobs.size());
  return results;
}

// Two levels at four skills with three seeds give 24 jobs, the seed changing fastest.
std::vector<Job> CampaignJobs(const Campaign& campaign, const std::vector<float>& skills, int seeds) {
  std::vector<Job> jobs;
  for (const LevelFacts& level : campaign.levels)
    for (float skill : skills)
      for (int s = 1; s <= seeds; ++s) jobs.push_back({JobKind::Level, level.id, skill, static_cast<std::uint64_t>(s)});
  for (const DuelFacts& duel : campaign.duels)
    for (float skill : skills)
      for (int s = 1; s <= seeds; ++s) jobs.push_back({JobKind::Duel, duel.id, skill, static_cast<std::uint64_t>(s)});
  return jobs;
}

}  // namespace tallowfen::balance
