#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LoadingFixture.h"
#include "engine/Log.h"
#include "gameplay/GameConfig.h"

namespace {

// The packaged assets: every template a view names must be there and be a valid template.
class LoadingContentTest : public test::LoadingTest {
 protected:
  LoadingContentTest() : LoadingTest({}, std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets") {}
  engine::LogCapture log;
};

TEST_F(LoadingContentTest, EveryViewLoadsItsWholeListFromTheShippedTemplates) {
  // Targets are the round's business; an animal-target round names none.
  tallowfen::GameConfig::GetInstance().JianBa = "";
  Launch();
  EXPECT_EQ(loader.GetLoadresNum("start"), 8);
  EXPECT_EQ(loader.GetLoadresNum("map"), 25);
  EXPECT_EQ(loader.GetLoadresNum("shop"), 20);
  EXPECT_EQ(loader.GetLoadresNum("pvp"), 21);
  EXPECT_EQ(loader.GetLoadresNum("game"), 47 + 3);

  for (const char* view : {"start", "map", "shop", "pvp", "game"}) {
    SCOPED_TRACE(view);
    if (loader.curView != view) Go(view);
    for (const std::string& path : loader.loadData.at(view)) {
      const engine::ResourcePtr res = loader.GetObject(path);
      ASSERT_TRUE(res && res->AsTemplate()) << path;
      const engine::TemplateNode& root = res->AsTemplate()->Root();
      EXPECT_EQ(root.name, std::filesystem::path(path).filename().string()) << path;
      const bool panel = path.starts_with("prefab/ui/") || path.starts_with("prefab/guide/");
      EXPECT_EQ(root.rect.has_value(), panel) << path << ": UI templates are UI rectangles, the rest are not";
    }
  }
  EXPECT_TRUE(loader.GetObject("prefab/cj/scene-1"));     // the round's scenery
  EXPECT_TRUE(loader.GetObject("prefab/arrow/arrow_1"));  // the new player's arrow
  EXPECT_FALSE(log.Contains("not found"));
}

}  // namespace
