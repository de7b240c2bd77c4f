#include "data/ConfigSchema.h"

#include <fmt/format.h>

namespace tallowfen {

// The ranges below hold for every cell the game reads, whatever the rest of the configuration
// says; they keep the game's arithmetic (coins in a purse, scores, seconds) far from overflow and
// its geometry finite and on the range. The checker's own rules (a bow for every distance, wind
// at most 5, tasks a player can fulfil, ...) are stricter and come on top. content/config/README.md
// lists them for the people who write the content.
namespace {

using Range = ConfigRange;

constexpr Range kKey{0, 1'000'000};         // ids, days, chapters, a level's place
constexpr Range kCoins{0, 1'000'000};       // prices, fees, rewards, sign-in coins
constexpr Range kScore{0, 10'000};          // task and medal scores
constexpr Range kKind{0, 100};              // task types, target kinds, opponent strength
constexpr Range kCount{0, 1'000};           // shots, arrows, task numbers
constexpr Range kSpeed{0, 10'000};          // hand, breath and target speeds
constexpr Range kWind{0, 100};              // wind in either direction, a wind an arrow cancels
constexpr Range kDistance{0, 1'000};        // target distances, bow power
constexpr Range kOffset{-100, 100};         // a fixed target's sideways offset
constexpr Range kStars{0, 10'000};          // stars that open a chapter
constexpr Range kSeconds{0, 30 * 24 * 3600};  // a mission's duration: at most 30 days

}  // namespace

std::string FormatNumber(double value) { return fmt::format("{}", value); }

template <>
const RecordSchema<SignConfig>& SchemaOf<SignConfig>() {
  using R = SignConfig;
  static const RecordSchema<R> schema("signconfig", "day",
                                      {{"day", &R::day, kKey}, {"coin", &R::coin, kCoins}});
  return schema;
}

template <>
const RecordSchema<LevelConfig>& SchemaOf<LevelConfig>() {
  using R = LevelConfig;
  static const RecordSchema<R> schema("levelconfig", "id",
                                      {{"id", &R::id, kKey},
                                       {"chapter", &R::Chapter, kKey},
                                       {"level", &R::Level, kKey},
                                       {"metalscore", &R::MetalScore, kScore},
                                       {"taskonescore", &R::TaskOneScore, kScore},
                                       {"tasktwotype", &R::TaskTwoType, kKind},
                                       {"tasktwoscore", &R::TaskTwoNum, kCount},
                                       {"taskthreetype", &R::TaskThreeType, kKind},
                                       {"taskthreescore", &R::TaskThreeNum, kCount},
                                       {"jianbatype", &R::JianbaMode, kKind},
                                       {"handspeed", &R::HandSpeed, kSpeed},
                                       {"breathspeed", &R::BreathSpeed, kSpeed},
                                       {"movespeed", &R::MoveSpeed, kSpeed},
                                       {"windmin", &R::WindMin, kWind},
                                       {"windmax", &R::WindMax, kWind},
                                       {"arrownum", &R::ArrowNum, kCount},
                                       {"hitchance", &R::HitChance, kCount},
                                       {"jianbax", &R::JianBaX, kOffset},
                                       {"jianbadistance", &R::JianBaDistance, kDistance},
                                       {"tip", &R::Tip}});
  return schema;
}

template <>
const RecordSchema<ChapterConfig>& SchemaOf<ChapterConfig>() {
  using R = ChapterConfig;
  static const RecordSchema<R> schema(
      "chapterconfig", "chapter",
      {{"chapter", &R::Chapter, kKey}, {"name", &R::Name}, {"unlockstar", &R::UnlockStarNum, kStars}});
  return schema;
}

template <>
const RecordSchema<BowConfig>& SchemaOf<BowConfig>() {
  using R = BowConfig;
  static const RecordSchema<R> schema(
      "bowconfig", "id",
      {{"id", &R::id, kKey}, {"name", &R::Name}, {"power", &R::Power, kDistance}, {"price", &R::Price, kCoins}});
  return schema;
}

template <>
const RecordSchema<ArrowConfig>& SchemaOf<ArrowConfig>() {
  using R = ArrowConfig;
  static const RecordSchema<R> schema(
      "arrowconfig", "id",
      {{"id", &R::id, kKey}, {"name", &R::Name}, {"defend", &R::Defend, kWind}, {"price", &R::Price, kCoins}});
  return schema;
}

template <>
const RecordSchema<ComConfig>& SchemaOf<ComConfig>() {
  using R = ComConfig;
  static const RecordSchema<R> schema("comconfig", "id",
                                      {{"id", &R::id, kKey}, {"name", &R::Name}, {"price", &R::Price, kCoins}});
  return schema;
}

template <>
const RecordSchema<QuiverConfig>& SchemaOf<QuiverConfig>() {
  using R = QuiverConfig;
  static const RecordSchema<R> schema("quiverconfig", "id", {{"id", &R::id, kKey}, {"price", &R::Price, kCoins}});
  return schema;
}

template <>
const RecordSchema<HeroConfig>& SchemaOf<HeroConfig>() {
  using R = HeroConfig;
  static const RecordSchema<R> schema("heroconfig", "id",
                                      {{"id", &R::id, kKey}, {"name", &R::name}, {"price", &R::price, kCoins}});
  return schema;
}

template <>
const RecordSchema<MissionConfig>& SchemaOf<MissionConfig>() {
  using R = MissionConfig;
  static const RecordSchema<R> schema("missionconfig", "id",
                                      {{"id", &R::id, kKey},
                                       {"name", &R::name},
                                       {"desc", &R::desc},
                                       {"reward", &R::reward, kCoins},
                                       {"time", &R::time, kSeconds},
                                       {"pic", &R::pic}});
  return schema;
}

template <>
const RecordSchema<PvpLevelConfig>& SchemaOf<PvpLevelConfig>() {
  using R = PvpLevelConfig;
  static const RecordSchema<R> schema("pvpconfig", "id",
                                      {{"id", &R::id, kKey},
                                       {"name", &R::name},
                                       {"jianbatype", &R::JianbaMode, kKind},
                                       {"handspeed", &R::HandSpeed, kSpeed},
                                       {"breathspeed", &R::BreathSpeed, kSpeed},
                                       {"movespeed", &R::MoveSpeed, kSpeed},
                                       {"level", &R::Level, kKind},
                                       {"fee", &R::Fee, kCoins},
                                       {"windmin", &R::WindMin, kWind},
                                       {"windmax", &R::WindMax, kWind},
                                       {"jianbadistance", &R::JianBaDistance, kDistance}});
  return schema;
}

}  // namespace tallowfen
