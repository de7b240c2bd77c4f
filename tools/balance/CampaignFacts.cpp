/*
 * Loads the game's configuration through a short-lived Runtime and copies it into a plain Campaign
 * that outlives it. Bows are gathered and ordered first, because each level and duel stage is
 * given the first bow in that list that reaches its target. Levels end up sorted by id, while duel
 * stages keep the order of their source container.
 */
#include "balance/CampaignFacts.h"

#include <algorithm>

#include "data/BowConfig.h"
#include "data/GameData.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"

namespace tallowfen::balance {
namespace {

int BowFor(const std::vector<BowFacts>& bows, double distance) {
  for (const BowFacts& bow : bows)  // in power order, then price: the first that reaches is the cheapest
    if (BowReaches(bow.power, distance)) return bow.id;
  return 0;
}

}  // namespace

Campaign ReadCampaign(const std::filesystem::path& assetsDir) {
  engine::RuntimeOptions options;
  options.assetsDir = assetsDir;
  engine::Runtime runtime(options);
  GameData& data = GameData::GetInstance();
  data.GetData();

  Campaign campaign;
  campaign.startCoins = GameData::test ? 1000000 : 400;
  for (const auto& [id, bow] : data.bowData) campaign.bows.push_back({bow.id, bow.Name, bow.Power, bow.Price});
  // Price breaks ties: of two bows with equal power priced 300 and 200, the one at 200 is tried
  // first.
  std::sort(campaign.bows.begin(), campaign.bows.end(), [](const BowFacts& a, const BowFacts& b) {
    return a.power != b.power ? a.power < b.power : a.price < b.price;
  });
  // Every new player owns bow 1, whatever its power: it goes first.
  std::stable_partition(campaign.bows.begin(), campaign.bows.end(), [](const BowFacts& b) { return b.id == 1; });

  for (const auto& [chapter, levels] : data.levelsData)
    for (const LevelConfig& level : levels) {
      LevelFacts facts;
      facts.id = level.id;
      facts.chapter = level.Chapter;
      facts.level = level.Level;
      // Multiples of 5 are bonus levels unless they are also multiples of LevelNum: if that is 30,
      // id 25 counts and id 30 does not.
      facts.bonus = level.id % 5 == 0 && level.id % GameConfig::LevelNum != 0;
      facts.distance = level.JianBaDistance;
      facts.bowNeeded = BowFor(campaign.bows, level.JianBaDistance);
      campaign.levels.push_back(facts);
    }
  std::sort(campaign.levels.begin(), campaign.levels.end(),
            [](const LevelFacts& a, const LevelFacts& b) { return a.id < b.id; });
  for (const auto& [id, stage] : data.pvpData)
    campaign.duels.push_back({stage.id, stage.name, stage.Fee, stage.JianBaDistance,
                              BowFor(campaign.bows, stage.JianBaDistance)});
  return campaign;
}

}  // namespace tallowfen::balance
