/*
 * Checks how a DataDefine record is written as JSON text and read back, and how that text is
 * stored in a file. The first tests stay in memory: WriteJsonText produces text that is compared
 * or searched, and ReadJsonText fills a record or throws a DataStoreError that names the place of
 * the trouble. The fixture tests go through DataStoreProcessor's Save and Load on a file in a
 * temporary folder. A fault hook set on the Runtime's Files reaches the writes made by Save, so
 * one test can break a save at a chosen stage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "data/DataDefine.h"
#include "data/DataDefineJson.h"
#include "data/DataStoreProcessor.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace {

using tallowfen::DataDefine;
using tallowfen::DataStoreError;
using tallowfen::DataStoreProcessor;

// Each awkward form appears here at least once: a negative number, quotes and a line break in a
// name, a non-ASCII letter, whole and fractional reals, and two empty maps (OwnCom and the levels
// of chapter 2). The exact-form test spells out the resulting text, so a changed value here needs
// the same change there.
DataDefine SampleProgress() {
  DataDefine d;
  d.Coin = -10;
  d.EquipBow = 2;
  d.JianDaiNum = 3;
  d.EquipArrow = 4;
  d.EquipEffect = 3;
  d.Miaozhun = true;
  d.EquipHero = 2;
  d.OwnGong[1] = {1, "Short Bow", 40, 0};
  d.OwnGong[2] = {2, "Long \"Yew\" Bow\n", 60, 800};
  d.OwnArrow[1] = {1, "Arrow", 1.0, 0};
  d.OwnArrow[4] = {4, "Pfeil \xc3\xa4", 0.75, 80};
  d.Chapters[1] = tallowfen::ChapterData(1, "Green Meadow");
  // The arguments come out in the JSON as id 1, Level 1, Star 3, Score 27 and Metal true; the
  // completion flags and lastTime are set separately.
  tallowfen::LevelData played(1, 1, 3, 27, true);
  played.OneComplete = true;
  played.ThreeComplete = true;
  played.lastTime = "1686830400";
  d.Chapters[1].Levels[1] = played;
  d.Chapters[1].Levels[2] = tallowfen::LevelData(2, 2, 0, 0, false);
  d.Chapters[2] = tallowfen::ChapterData(2, "Stone Bridge");
  d.SignData[1] = {1, true, 10};
  d.SignData[2] = {2, false, 20};
  d.HeroData[2] = {2, "Marian", 500};
  return d;
}

TEST(DataDefineJsonTest, WritesTheExactFileForm) {
  // A filled map is written as an array of Key/Value pairs, but an empty one as {}. The piece with
  // the non-ASCII name is an ordinary literal because a raw one would keep \xc3\xa4 as typed
  // characters instead of two bytes.
  const std::string expected =
      R"({"Coin":-10,"EquipBow":2,"JianDaiNum":3,"EquipArrow":4,"EquipEffect":3,"Miaozhun":true,"EquipHero":2,)"
      R"("OwnGong":[{"Key":1,"Value":{"id":1,"Name":"Short Bow","Power":40,"Price":0}},)"
      R"({"Key":2,"Value":{"id":2,"Name":"Long \"Yew\" Bow\n","Power":60,"Price":800}}],)"
      R"("OwnArrow":[{"Key":1,"Value":{"id":1,"Name":"Arrow","Defend":1.0,"Price":0}},)"
      "{\"Key\":4,\"Value\":{\"id\":4,\"Name\":\"Pfeil \xc3\xa4\",\"Defend\":0.75,\"Price\":80}}],"
      R"("OwnCom":{},)"
      R"("Chapters":[{"Key":1,"Value":{"Chapter":1,"Name":"Green Meadow","Levels":[)"
      R"({"Key":1,"Value":{"id":1,"Level":1,"Star":3,"Score":27,"Metal":true,"OneComplete":true,)"
      R"("TwoComplete":false,"ThreeComplete":true,"lastTime":"1686830400"}},)"
      R"({"Key":2,"Value":{"id":2,"Level":2,"Star":0,"Score":0,"Metal":false,"OneComplete":false,)"
      R"("TwoComplete":false,"ThreeComplete":false,"lastTime":""}}]}},)"
      R"({"Key":2,"Value":{"Chapter":2,"Name":"Stone Bridge","Levels":{}}}],)"
      R"("SignData":[{"Key":1,"Value":{"day":1,"sign":true,"coin":10}},{"Key":2,"Value":{"day":2,"sign":false,"coin":20}}],)"
      R"("HeroData":[{"Key":2,"Value":{"id":2,"name":"Marian","price":500}}]})";
  EXPECT_EQ(tallowfen::WriteJsonText(SampleProgress()), expected);
}

TEST(DataDefineJsonTest, RealsAlwaysReadAsRealsAndAbsentStringsAsNull) {
  struct Case {
    double defend;
    const char* text;
  };
  for (const Case& c : {Case{1.0, "1.0"}, Case{0.0, "0.0"}, Case{-2.0, "-2.0"}, Case{0.1, "0.1"},
                        Case{1e20, "1e+20"}, Case{123456789.0, "123456789.0"}}) {
    DataDefine d;
    d.OwnArrow[1] = {1, "a", c.defend, 0};
    // The trailing comma pins the end of the number: 0.1 written as 0.10000000000000001 would not
    // match "0.1,".
    EXPECT_NE(tallowfen::WriteJsonText(d).find(std::string("\"Defend\":") + c.text + ","), std::string::npos)
        << c.text;
  }
  DataDefine d;
  d.Chapters[1] = tallowfen::ChapterData(1, "x");
  d.Chapters[1].Levels[5] = tallowfen::LevelData(5, 5, 0, 0, false);
  // lastTime can be absent, which is written as null; the constructor leaves it as an empty
  // string, which is written as "".
  d.Chapters[1].Levels[5].lastTime.reset();
  EXPECT_NE(tallowfen::WriteJsonText(d).find("\"lastTime\":null}"), std::string::npos);

  d.OwnArrow[1] = {1, "a", std::numeric_limits<double>::quiet_NaN(), 0};
  EXPECT_THROW(tallowfen::WriteJsonText(d), DataStoreError) << "JSON has no NaN; writing one would not read back";
}

TEST(DataDefineJsonTest, ReadsBackWhatItWrites) {
  const std::string text = tallowfen::WriteJsonText(SampleProgress());
  DataDefine back;
  tallowfen::ReadJsonText(text, back);
  // Comparing the two texts covers every member that is written. The checks below look at the
  // values themselves, since a reader that stored something wrong could still be hidden by the
  // writer.
  EXPECT_EQ(tallowfen::WriteJsonText(back), text);
  EXPECT_EQ(back.OwnArrow.at(1).Defend, 1.0);
  EXPECT_EQ(back.Chapters.at(1).Levels.at(1).lastTime, "1686830400");
  EXPECT_TRUE(back.OwnCom.empty());
  EXPECT_TRUE(back.Chapters.at(2).Levels.empty());
}

TEST(DataDefineJsonTest, ReaderIsLenientAboutFormButNotAboutTypes) {
  // Members in any order, unknown ones, missing ones, both empty-map forms, whitespace, a BOM.
  DataDefine d;
  d.Coin = 77;  // a missing member keeps the new-record value, not what was there before
  tallowfen::ReadJsonText(
      "\xEF\xBB\xBF { \"HeroData\" : [ ] , \"Extra\": {\"nested\": [1, 2]}, \"Miaozhun\": true,\n"
      " \"OwnCom\": {}, \"Chapters\": [{\"Value\": {\"Levels\": [], \"Chapter\": 3, \"Future\": 1,"
      " \"Name\": null}, \"Key\": 3}], \"EquipArrow\": 1 }",
      d);
  EXPECT_EQ(d.Coin, 0);
  EXPECT_TRUE(d.Miaozhun);
  EXPECT_EQ(d.EquipArrow, 1);
  EXPECT_TRUE(d.HeroData.empty());
  EXPECT_TRUE(d.OwnCom.empty());
  // This must stop the test on failure, because Chapters[3] below would insert a new entry and the
  // later checks would then examine that one.
  ASSERT_TRUE(d.Chapters.contains(3));
  EXPECT_EQ(d.Chapters[3].Chapter, 3);
  EXPECT_EQ(d.Chapters[3].Name, "");
  EXPECT_TRUE(d.Chapters[3].Levels.empty());

  struct Case {
    const char* text;
    const char* where;
  };
  // Each expected text is searched for inside the message. The index in a path is the position in
  // the array, not the key: the entry with Key 1 is reported as OwnArrow[0]. 4294967296 is 2^32,
  // which would wrap to 0 if it were cut down to 32 bits.
  for (const Case& c : {
           Case{"", "not a JSON text"},
           Case{"{\"Coin\":400", "not a JSON text"},
           Case{"[1,2]", "document: expected an object"},
           Case{"null", "document: expected an object"},
           Case{"{\"Coin\":\"400\"}", "Coin: expected a whole number"},
           Case{"{\"Coin\":1.5}", "Coin: expected a whole number"},
           Case{"{\"Coin\":4294967296}", "Coin: number out of range"},
           Case{"{\"Miaozhun\":1}", "Miaozhun: expected true or false"},
           Case{"{\"OwnGong\":{\"1\":{}}}", "OwnGong: expected an array"},
           Case{"{\"OwnGong\":null}", "OwnGong: expected an array"},
           Case{"{\"OwnGong\":[{\"Value\":{}}]}", "OwnGong[0]: missing \"Key\""},
           Case{"{\"OwnArrow\":[{\"Key\":1,\"Value\":{\"Defend\":\"x\"}}]}", "OwnArrow[0].Value.Defend"},
           Case{"{\"Chapters\":[{\"Key\":1,\"Value\":{\"Levels\":[{\"Key\":1,\"Value\":{\"lastTime\":5}}]}}]}",
                "Chapters[0].Value.Levels[0].Value.lastTime"},
       }) {
    DataDefine out;
    try {
      tallowfen::ReadJsonText(c.text, out);
      // This records a failure without throwing, so the remaining cases still run; an exception of
      // another type leaves the loop and fails the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DataStoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.text << " -> " << e.what();
    }
  }
}

TEST(DataDefineJsonTest, BytesThatAreNotUtf8AreReplacedSoTheFileReadsBack) {
  DataDefine d;
  d.OwnGong[1] = {1, std::string("Bow \xff\x01 end"), 40, 0};
  const std::string text = tallowfen::WriteJsonText(d);
  EXPECT_NE(text.find("Bow \xef\xbf\xbd\\u0001 end"), std::string::npos) << text;
  DataDefine back;
  ASSERT_NO_THROW(tallowfen::ReadJsonText(text, back));
  EXPECT_EQ(back.OwnGong.at(1).Name, "Bow \xef\xbf\xbd\x01 end");
}

// The order of the members matters: runtime takes its folder from dir, so dir must be built first,
// and it is then destroyed after runtime.
class DataStoreProcessorTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.Path() / "userdata.data"; }
  test::TempDir dir;
  engine::Runtime runtime{engine::RuntimeOptions{.persistentDir = dir.Path()}};
  DataStoreProcessor& store = DataStoreProcessor::SharedInstance();
};

TEST_F(DataStoreProcessorTest, LoadGivesNothingForAMissingOrEmptyFile) {
  EXPECT_FALSE(store.Load<DataDefine>(File()).has_value());
  // Opening and closing the stream leaves a file of zero length, which Load treats like a missing
  // one; the save below then replaces it.
  std::ofstream(File()).close();
  EXPECT_FALSE(store.Load<DataDefine>(File()).has_value());
  store.Save(SampleProgress(), File());
  auto loaded = store.Load<DataDefine>(File());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Coin, -10);
}

TEST_F(DataStoreProcessorTest, AnInterruptedSaveLeavesThePreviousFileWhole) {
  DataDefine before = SampleProgress();
  store.Save(before, File());
  const std::string old = engine::Files::ReadAll(File());

  DataDefine after = before;
  after.Coin = 5000;
  for (auto stage : {engine::Files::WriteStage::Opened, engine::Files::WriteStage::Written,
                     engine::Files::WriteStage::Flushed}) {
    runtime.GetFiles().SetFaultHook([stage](engine::Files::WriteStage s, const std::filesystem::path&) {
      if (s == stage) throw engine::FileError("power cut");
    });
    EXPECT_THROW(store.Save(after, File()), engine::FileError);
    EXPECT_EQ(engine::Files::ReadAll(File()), old);
    int entries = 0;
    // The saved file is named userdata.data without a leading dot, so it is not counted; a name
    // starting with .userdata is taken as a leftover of the broken write.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      entries += e.path().filename().string().starts_with(".userdata") ? 1 : 0;
    EXPECT_EQ(entries, 0) << "no temp file is left behind";
  }
  // Without removing the hook, the last save would fail at the Flushed stage too. Its success
  // shows that three broken saves do not block a later one.
  runtime.GetFiles().SetFaultHook(nullptr);
  store.Save(after, File());
  EXPECT_EQ(store.Load<DataDefine>(File())->Coin, 5000);
}

TEST_F(DataStoreProcessorTest, AFileThatIsThereButUnreadableIsAnErrorNotAMissingProgress) {
  // Something that exists under the name but cannot be read as a file (works as root too).
  std::filesystem::create_directory(File());
  // An empty result stands for no saved progress, so a caller could not tell this case from a
  // first start.
  EXPECT_THROW(store.Load<DataDefine>(File()), engine::FileError);
}

}  // namespace
