#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace {

// Every template the game ships is a valid document, without keys the format does not know
// (which would be silently ignored typos).
TEST(ShippedTemplates, EveryDocumentParsesCleanly) {
  const std::filesystem::path root = std::filesystem::path(TALLOWFEN_SOURCE_DIR) / "content" / "prefab";
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    const std::string source = std::filesystem::relative(entry.path(), root.parent_path()).replace_extension().string();
    engine::LogCapture log;
    EXPECT_NE(engine::Template::Parse(engine::Files::ReadAll(entry.path()), source), nullptr) << source;
    EXPECT_TRUE(log.Lines().empty()) << source << ": " << (log.Lines().empty() ? "" : log.Lines().front());
  }
  EXPECT_GT(count, 0);
}

}  // namespace
