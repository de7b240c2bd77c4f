/*
 * Looks a font up by bare file name, through the system alone and then through
 * TextCache::FindFont, which also searches an assets folder.
 */
#include "engine/sdl/SystemFonts.h"

#include <gtest/gtest.h>

#include "engine/sdl/TextCache.h"
#include "support/TempDir.h"

namespace engine::sdl {
namespace {

// fonts-dejavu-core is installed wherever the game is: fontconfig finds its files by name.
TEST(SystemFonts, FontsAreFoundByFileNameAndTheAssetsOwnComeFirst) {
  const auto regular = FindSystemFont("DejaVuSans.ttf");
  ASSERT_FALSE(regular.empty());
  EXPECT_EQ(regular.filename(), "DejaVuSans.ttf");
  EXPECT_TRUE(std::filesystem::is_regular_file(regular));
  EXPECT_TRUE(FindSystemFont("NoSuchFace-Anywhere.ttf").empty());
  EXPECT_TRUE(FindSystemFont("").empty());

  // The new folder has no fonts directory yet, so the lookup falls back to the system's path; once
  // fonts/ holds a file of that name, the copy wins.
  const test::TempDir assets;
  EXPECT_EQ(TextCache::FindFont(assets.Path(), "DejaVuSans.ttf"), regular);
  std::filesystem::create_directories(assets.Path() / "fonts");
  std::filesystem::copy_file(regular, assets.Path() / "fonts" / "DejaVuSans.ttf");
  EXPECT_EQ(TextCache::FindFont(assets.Path(), "DejaVuSans.ttf"), assets.Path() / "fonts" / "DejaVuSans.ttf");
}

}  // namespace
}  // namespace engine::sdl
