#pragma once
// Plays jobs on a pool of threads, one job at a time per thread, and hands back their results in
// the order of the jobs, whatever order they finished in. `play` must be safe to call from several
// threads at once (each call making its own Runtime is).

#include <functional>
#include <vector>

#include "balance/BalanceTypes.h"

namespace tallowfen::balance {

using PlayJob = std::function<RoundResult(const Job&)>;
// Called on the calling thread as jobs finish: (done, total).
using Progress = std::function<void(std::size_t, std::size_t)>;

// threads 0: one per core. A job whose `play` throws comes back with the error and unfinished.
std::vector<RoundResult> RunJobs(const std::vector<Job>& jobs, const PlayJob& play, unsigned threads,
                                 const Progress& progress = {});

// Every level of the campaign and every duel stage, at every skill, under seeds 1 … seeds.
std::vector<Job> CampaignJobs(const Campaign& campaign, const std::vector<float>& skills, int seeds);

}  // namespace tallowfen::balance
