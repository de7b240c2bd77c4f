// Reading the ten configuration tables into records: values, row order, lookups, conversions
// and the errors for cells, columns, tables and keys that are not as the game expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/ConfigProblem.h"
#include "data/ConfigTable.h"
#include "data/GameData.h"
#include "engine/SqliteException.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"
#include "unit/data/ConfigTestDb.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::ConfigDataError;
using tallowfen::ConfigKeyError;
using tallowfen::GameData;
using tallowfen::LevelConfig;

// A runtime whose packaged assets hold a database built from the given SQL.
class LoadedConfig {
 public:
  // Writes the database before building the runtime, which is given the folder holding it. rt_ is
  // an optional for that reason: a plain member would be built before this body runs.
  explicit LoadedConfig(const std::string& sql) {
    fs::create_directories(dir_.Path() / "assets");
    test::WriteDatabase(dir_.Path() / "assets" / "Raroder_config.sqlite", sql);
    engine::RuntimeOptions o;
    o.assetsDir = dir_.Path() / "assets";
    o.persistentDir = dir_.Path() / "data";
    rt_.emplace(o);
  }
  GameData& Data() { return GameData::GetInstance(); }

 private:
  // Members are destroyed in reverse order, so with dir_ declared first the runtime ends while its
  // folder still exists.
  test::TempDir dir_;
  std::optional<engine::Runtime> rt_;
};

TEST(GameDataLoad, EveryTableLandsInItsMapWithItsValues) {
  LoadedConfig config(test::SmallConfigSql());
  GameData& data = config.Data();
  data.GetData();

  ASSERT_EQ(data.SignData.size(), 7u);
  EXPECT_EQ(data.SignData[7].coin, 150);
  EXPECT_EQ(data.SignData[7].day, 7);
  for (const auto& [day, sign] : data.SignData) EXPECT_FALSE(sign.sign) << day;

  ASSERT_EQ(data.levelsData.size(), 2u);
  ASSERT_EQ(data.levelsData[1].size(), 4u);  // the repeated id 2 is kept
  // levelsData is keyed by chapter and then indexed by position, counted from 0 in row order, so
  // [1][1] is the second row of chapter 1. The position is not the id: this row has id 2.
  const LevelConfig& l = data.levelsData[1][1];
  EXPECT_EQ(l.id, 2);
  EXPECT_EQ(l.Chapter, 1);
  EXPECT_EQ(l.Level, 2);
  EXPECT_EQ(l.MetalScore, 33);
  EXPECT_EQ(l.TaskOneScore, 26);
  EXPECT_EQ(l.TaskTwoType, 2);
  EXPECT_EQ(l.TaskTwoNum, 1);
  EXPECT_EQ(l.TaskThreeType, 4);
  EXPECT_EQ(l.TaskThreeNum, 2);
  EXPECT_EQ(l.JianbaMode, 2);
  EXPECT_EQ(l.HandSpeed, 11);
  EXPECT_EQ(l.BreathSpeed, 12);
  EXPECT_EQ(l.MoveSpeed, 25);
  EXPECT_DOUBLE_EQ(l.WindMin, 0.5);
  EXPECT_DOUBLE_EQ(l.WindMax, 1.5);
  EXPECT_EQ(l.ArrowNum, 5);
  EXPECT_EQ(l.HitChance, 6);
  EXPECT_DOUBLE_EQ(l.JianBaX, -0.5);
  EXPECT_DOUBLE_EQ(l.JianBaDistance, 12.5);
  // A level without a tip holds no value here, which is not the same as the empty string that
  // level 3 gives in the next test.
  EXPECT_FALSE(l.Tip.has_value());
  EXPECT_EQ(l.ColorTime, 0);
  EXPECT_EQ(data.levelsData[2][0].id, 31);

  EXPECT_EQ(data.chapterData[2].Name, "Autumn Woods");
  EXPECT_EQ(data.chapterData[2].UnlockStarNum, 40);
  EXPECT_EQ(data.bowData[2].Name, "Ash Longbow");
  EXPECT_EQ(data.bowData[2].Power, 30);
  EXPECT_EQ(data.bowData[2].Price, 500);
  EXPECT_DOUBLE_EQ(data.arrowData[2].Defend, 1.5);
  EXPECT_EQ(data.arrowData[2].Price, 20);
  EXPECT_EQ(data.comData[2].Name, "Perfect Aim");
  EXPECT_EQ(data.quiverData[2].Price, 300);
  EXPECT_EQ(data.HeroData[2].name, "Wren");
  EXPECT_EQ(data.HeroData[2].price, 600);
  const auto& m = data.MissionData[1];
  EXPECT_EQ(m.desc, "Back in 5 minutes.");
  EXPECT_EQ(m.reward, 30);
  EXPECT_EQ(m.time, 300);
  EXPECT_EQ(m.pic, "mission1");
  const auto& p = data.pvpData[2];
  EXPECT_EQ(p.name, "River Ford");
  EXPECT_EQ(p.JianbaMode, 2);
  EXPECT_EQ(p.Level, 8);
  EXPECT_EQ(p.Fee, 100);
  EXPECT_DOUBLE_EQ(p.WindMax, 2.0);
  EXPECT_DOUBLE_EQ(p.JianBaDistance, 28.0);
}

TEST(GameDataLoad, GetLevelInfoTakesTheFirstMatchingRowOrAnAllZeroRecord) {
  LoadedConfig config(test::SmallConfigSql());
  GameData& data = config.Data();
  data.GetData();

  const LevelConfig dup = data.GetLevelInfo(1, 2);
  EXPECT_EQ(dup.MetalScore, 33);  // the earlier of the two rows with id 2

  EXPECT_EQ(data.GetLevelInfo(1, 1).Tip, std::optional<std::string>("Hold to draw."));
  EXPECT_EQ(data.GetLevelInfo(1, 3).Tip, std::optional<std::string>(""));  // empty, not absent
  EXPECT_EQ(data.GetLevelInfo(2, 31).id, 31);

  // Id 31 belongs to chapter 2 and id 1 to chapter 1, so a match in another chapter does not
  // count. Both chapters exist; an unknown chapter throws instead of giving this zero record. A
  // caller can tell a miss by its id of 0.
  for (const auto& [chapter, id] : {std::pair{1, 31}, std::pair{2, 1}, std::pair{1, 0}}) {
    const LevelConfig none = data.GetLevelInfo(chapter, id);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.Chapter, 0);
    EXPECT_EQ(none.TaskOneScore, 0);
    EXPECT_EQ(none.JianBaDistance, 0.0);
    EXPECT_FALSE(none.Tip.has_value());
  }
}

TEST(GameDataLoad, ALaterRowWithTheSameKeyReplacesTheEarlierOne) {
  LoadedConfig config(test::SmallConfigSql() +
                      "INSERT INTO bowconfig VALUES (2, 'Ash Longbow II', 32, 550);");
  GameData& data = config.Data();
  data.GetData();
  // Key 2 was there already, so the count stays 2. This differs from levelsData, which keeps both
  // rows of a repeated id.
  EXPECT_EQ(data.bowData.size(), 2u);
  EXPECT_EQ(data.bowData[2].Name, "Ash Longbow II");
}

TEST(GameDataLoad, CellsOfAnotherStorageClassAreConvertedWhenNothingIsLost) {
  LoadedConfig config(test::SmallConfigSql() + R"sql(
    UPDATE levelconfig SET windmin = 2, windmax = 3, jianbadistance = 15 WHERE id = 1;
    UPDATE levelconfig SET hitchance = 7.0 WHERE id = 1;
    UPDATE bowconfig SET name = 7 WHERE id = 1;
    UPDATE chapterconfig SET name = NULL WHERE chapter = 1;
  )sql");
  GameData& data = config.Data();
  data.GetData();
  const LevelConfig l = data.GetLevelInfo(1, 1);
  EXPECT_DOUBLE_EQ(l.WindMin, 2.0);
  EXPECT_DOUBLE_EQ(l.WindMax, 3.0);
  EXPECT_DOUBLE_EQ(l.JianBaDistance, 15.0);
  EXPECT_EQ(l.HitChance, 7);
  // A whole number becomes its digits in a TEXT column, and NULL becomes an empty string. The next
  // test shows the limits: 1.5 is refused as a name, and NULL is refused in a REAL column.
  EXPECT_EQ(data.bowData[1].Name, "7");
  EXPECT_EQ(data.chapterData[1].Name, "");
}

TEST(GameDataLoad, ACellThatCannotBeReadNamesTableRowAndColumn) {
  struct Case {
    const char* change;
    const char* table;
    // Counted from 1 in the order of the rows, not by id; 0, with an empty column name, means the
    // problem concerns the table as a whole.
    int row;
    const char* column;
    const char* message;
  };
  // The levelconfig rows have ids 1, 2, 2, 3 and 31, so the repeated id puts id 3 in row 4 and id
  // 31 in row 5. 4294967296 is 2^32, which a cast to 32 bits would turn into 0. The coin value 1e9
  // is converted to a whole number first and then compared with its limit. The view yields rows
  // without end, so its kind has to be checked before its rows are read.
  const Case cases[] = {
      {"UPDATE levelconfig SET hitchance = 'five' WHERE id = 3", "levelconfig", 4, "hitchance",
       "expected INTEGER, found TEXT \"five\""},
      {"UPDATE levelconfig SET arrownum = 5.5 WHERE id = 31", "levelconfig", 5, "arrownum",
       "REAL 5.5 is not a whole number"},
      {"UPDATE levelconfig SET windmax = NULL WHERE id = 1", "levelconfig", 1, "windmax",
       "expected REAL, found NULL"},
      {"UPDATE bowconfig SET price = 4294967296 WHERE id = 2", "bowconfig", 2, "price",
       "INTEGER 4294967296 does not fit a 32-bit int"},
      {"UPDATE arrowconfig SET defend = x'00ff' WHERE id = 2", "arrowconfig", 2, "defend",
       "expected REAL, found BLOB of 2 bytes"},
      {"UPDATE missionconfig SET name = 1.5 WHERE id = 1", "missionconfig", 1, "name",
       "expected TEXT, found REAL 1.5"},
      // Numbers the game could not use: a save holding one could never be written again.
      {"UPDATE arrowconfig SET defend = 9e999 WHERE id = 2", "arrowconfig", 2, "defend",
       "REAL inf is not a finite number"},
      {"UPDATE signconfig SET coin = 1e9 WHERE day = 3", "signconfig", 3, "coin",
       "1000000000 is above the greatest allowed value 1000000"},
      // A table that is not stored data at all.
      {"ALTER TABLE comconfig RENAME TO c2; CREATE VIEW comconfig AS WITH RECURSIVE n(id, name, price) AS "
       "(SELECT 1, 'x', 1 UNION ALL SELECT id + 1, name, price FROM n) SELECT * FROM n",
       "comconfig", 0, "", "is a view, not a plain table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new folder, database and runtime for each case keep one change from reaching the next. The
    // added semicolon ends the last statement of the change.
    LoadedConfig config(test::SmallConfigSql() + c.change + ";");
    GameData& data = config.Data();
    try {
      data.GetData();
      // FAIL() returns from the test, so the cases after this one would not run.
      FAIL() << "the bad cell was not reported";
    } catch (const ConfigDataError& e) {
      EXPECT_EQ(e.Problem().table, c.table);
      EXPECT_EQ(e.Problem().row, c.row);
      EXPECT_EQ(e.Problem().column, c.column);
      EXPECT_EQ(e.Problem().message, c.message);
      if (c.row > 0) {
        EXPECT_NE(std::string(e.what()).find(std::string(", row ") + std::to_string(c.row)), std::string::npos);
      }
    }
    // Nothing half-read is left behind.
    EXPECT_TRUE(data.SignData.empty());
    EXPECT_TRUE(data.levelsData.empty());
  }
}

TEST(GameDataLoad, MissingColumnsAndTablesAreReported) {
  {
    LoadedConfig config(test::SmallConfigSql() + "ALTER TABLE heroconfig DROP COLUMN price;");
    try {
      config.Data().GetData();
      FAIL();
    } catch (const ConfigDataError& e) {
      EXPECT_EQ(std::string(e.what()), "heroconfig, column price: column is missing");
    }
  }
  {
    LoadedConfig config(test::SmallConfigSql() + "DROP TABLE pvpconfig;");
    try {
      config.Data().GetData();
      FAIL();
    } catch (const engine::SqliteException& e) {
      // A missing table surfaces as the database's own error and text, not as a ConfigDataError,
      // so code that handles a failed load must expect both types.
      EXPECT_EQ(std::string(e.what()), "no such table: pvpconfig");
    }
    EXPECT_TRUE(config.Data().bowData.empty());
  }
}

TEST(GameDataLoad, AMissingKeyIsAnErrorNamingTableAndKey) {
  LoadedConfig config(test::SmallConfigSql());
  GameData& data = config.Data();
  data.GetData();

  // Indexing these maps throws for a missing key, where std::map would add an empty entry.
  // contains() and Find() ask without throwing.
  try {
    (void)data.bowData[9];
    FAIL();
  } catch (const ConfigKeyError& e) {
    EXPECT_EQ(std::string(e.what()), "configuration table \"bowconfig\" has no row with id 9");
    EXPECT_EQ(e.Table(), "bowconfig");
    EXPECT_EQ(e.Key(), 9);
  }
  EXPECT_THROW((void)data.SignData[8], ConfigKeyError);
  EXPECT_THROW((void)data.MissionData[2], ConfigKeyError);
  EXPECT_FALSE(data.MissionData.contains(2));
  EXPECT_EQ(data.MissionData.Find(2), nullptr);
  // Chapter 3 is missing as a whole, so the error names the chapter and not the id 61. A missing
  // id in a known chapter does not throw.
  try {
    (void)data.GetLevelInfo(3, 61);
    FAIL();
  } catch (const ConfigKeyError& e) {
    EXPECT_EQ(std::string(e.what()),
              "configuration table \"levelconfig\" has no row with chapter 3");
  }
}

// The call is static and needs no runtime or loaded table. Types 1 to 5 have a text whose spacing
// is part of the result; 0, 6 and -1 give an empty string instead of an error.
TEST(GameDataLoad, TaskDescriptionsByType) {
  EXPECT_EQ(GameData::GetTaskDesc(1), "Require score   :   ");
  EXPECT_EQ(GameData::GetTaskDesc(2), "More than 9 rings   :   ");
  EXPECT_EQ(GameData::GetTaskDesc(3), "More than 10 rings   :   ");
  EXPECT_EQ(GameData::GetTaskDesc(4), "Missing Arrows less than   :   ");
  EXPECT_EQ(GameData::GetTaskDesc(5), "Hit the bull's eye   :   ");
  EXPECT_EQ(GameData::GetTaskDesc(0), "");
  EXPECT_EQ(GameData::GetTaskDesc(6), "");
  EXPECT_EQ(GameData::GetTaskDesc(-1), "");
}

TEST(GameDataLoad, TheShippedDatabaseHoldsEverythingTheGameLooksUp) {
  test::TempDir dir;
  engine::RuntimeOptions o;
  o.assetsDir = test::ShippedDatabase().parent_path();
  o.persistentDir = dir.Path();
  engine::Runtime rt(o);
  GameData& data = GameData::GetInstance();
  data.GetData();

  ASSERT_EQ(data.levelsData.size(), 4u);
  for (int chapter = 1; chapter <= 4; ++chapter) {
    ASSERT_EQ(data.levelsData[chapter].size(), 30u) << chapter;
    EXPECT_TRUE(data.chapterData.contains(chapter));
    for (int k = 1; k <= 30; ++k) {
      // Ids run on across the chapters while Level starts again at 1: chapter 2 with k = 1 gives
      // id 31 and Level 1. A missing id would come back as the zero record, whose Level 0 never
      // equals k, so the next check also proves that the row exists.
      const LevelConfig l = data.GetLevelInfo(chapter, (chapter - 1) * 30 + k);
      EXPECT_EQ(l.Level, k);
      EXPECT_LE(l.JianBaDistance, data.bowData[4].Power);
    }
  }
  // A new player's bow reaches the first level; the tutorial shoots it twice.
  EXPECT_LE(data.GetLevelInfo(1, 1).JianBaDistance, data.bowData[1].Power);
  EXPECT_GE(data.GetLevelInfo(1, 1).HitChance, 2);
  EXPECT_EQ(data.bowData[4].Power, 50);
  EXPECT_EQ(data.arrowData[1].Defend, 0.0);
  // These lookups throw on a missing key, so the loops check the ids as well as the values.
  for (int day = 1; day <= 7; ++day) EXPECT_GT(data.SignData[day].coin, 0);
  for (int id = 1; id <= 4; ++id) EXPECT_GT(data.pvpData[id].Fee, 0);
  for (int id = 1; id <= 5; ++id) EXPECT_GT(data.quiverData[id].Price, 0);
  EXPECT_LT(data.MissionData[1].time, data.MissionData[4].time);
}

}  // namespace
