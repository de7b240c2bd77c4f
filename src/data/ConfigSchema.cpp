#include "data/ConfigSchema.h"

namespace tallowfen {

template <>
const RecordSchema<SignConfig>& SchemaOf<SignConfig>() {
  using R = SignConfig;
  static const RecordSchema<R> schema("signconfig", "day", {{"day", &R::day}, {"coin", &R::coin}});
  return schema;
}

template <>
const RecordSchema<LevelConfig>& SchemaOf<LevelConfig>() {
  using R = LevelConfig;
  static const RecordSchema<R> schema("levelconfig", "id",
                                      {{"id", &R::id},
                                       {"chapter", &R::Chapter},
                                       {"level", &R::Level},
                                       {"metalscore", &R::MetalScore},
                                       {"taskonescore", &R::TaskOneScore},
                                       {"tasktwotype", &R::TaskTwoType},
                                       {"tasktwoscore", &R::TaskTwoNum},
                                       {"taskthreetype", &R::TaskThreeType},
                                       {"taskthreescore", &R::TaskThreeNum},
                                       {"jianbatype", &R::JianbaMode},
                                       {"handspeed", &R::HandSpeed},
                                       {"breathspeed", &R::BreathSpeed},
                                       {"movespeed", &R::MoveSpeed},
                                       {"windmin", &R::WindMin},
                                       {"windmax", &R::WindMax},
                                       {"arrownum", &R::ArrowNum},
                                       {"hitchance", &R::HitChance},
                                       {"jianbax", &R::JianBaX},
                                       {"jianbadistance", &R::JianBaDistance},
                                       {"tip", &R::Tip}});
  return schema;
}

template <>
const RecordSchema<ChapterConfig>& SchemaOf<ChapterConfig>() {
  using R = ChapterConfig;
  static const RecordSchema<R> schema(
      "chapterconfig", "chapter",
      {{"chapter", &R::Chapter}, {"name", &R::Name}, {"unlockstar", &R::UnlockStarNum}});
  return schema;
}

template <>
const RecordSchema<BowConfig>& SchemaOf<BowConfig>() {
  using R = BowConfig;
  static const RecordSchema<R> schema(
      "bowconfig", "id",
      {{"id", &R::id}, {"name", &R::Name}, {"power", &R::Power}, {"price", &R::Price}});
  return schema;
}

template <>
const RecordSchema<ArrowConfig>& SchemaOf<ArrowConfig>() {
  using R = ArrowConfig;
  static const RecordSchema<R> schema(
      "arrowconfig", "id",
      {{"id", &R::id}, {"name", &R::Name}, {"defend", &R::Defend}, {"price", &R::Price}});
  return schema;
}

template <>
const RecordSchema<ComConfig>& SchemaOf<ComConfig>() {
  using R = ComConfig;
  static const RecordSchema<R> schema("comconfig", "id",
                                      {{"id", &R::id}, {"name", &R::Name}, {"price", &R::Price}});
  return schema;
}

template <>
const RecordSchema<QuiverConfig>& SchemaOf<QuiverConfig>() {
  using R = QuiverConfig;
  static const RecordSchema<R> schema("quiverconfig", "id", {{"id", &R::id}, {"price", &R::Price}});
  return schema;
}

template <>
const RecordSchema<HeroConfig>& SchemaOf<HeroConfig>() {
  using R = HeroConfig;
  static const RecordSchema<R> schema("heroconfig", "id",
                                      {{"id", &R::id}, {"name", &R::name}, {"price", &R::price}});
  return schema;
}

template <>
const RecordSchema<MissionConfig>& SchemaOf<MissionConfig>() {
  using R = MissionConfig;
  static const RecordSchema<R> schema("missionconfig", "id",
                                      {{"id", &R::id},
                                       {"name", &R::name},
                                       {"desc", &R::desc},
                                       {"reward", &R::reward},
                                       {"time", &R::time},
                                       {"pic", &R::pic}});
  return schema;
}

template <>
const RecordSchema<PvpLevelConfig>& SchemaOf<PvpLevelConfig>() {
  using R = PvpLevelConfig;
  static const RecordSchema<R> schema("pvpconfig", "id",
                                      {{"id", &R::id},
                                       {"name", &R::name},
                                       {"jianbatype", &R::JianbaMode},
                                       {"handspeed", &R::HandSpeed},
                                       {"breathspeed", &R::BreathSpeed},
                                       {"movespeed", &R::MoveSpeed},
                                       {"level", &R::Level},
                                       {"fee", &R::Fee},
                                       {"windmin", &R::WindMin},
                                       {"windmax", &R::WindMax},
                                       {"jianbadistance", &R::JianBaDistance}});
  return schema;
}

}  // namespace tallowfen
