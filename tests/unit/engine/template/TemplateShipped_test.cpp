/*
 * Runs the documents under content/prefab through the real parser, reading them from the source
 * tree. The first test walks the whole directory and asks for a template and an empty log for each
 * JSON file. The second opens one document and compares the geometry of its "Face" node with a
 * fixed table of radii, so a changed ring must be changed in both places.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateRender.h"

namespace {

// Every template the game ships is a valid document, without keys the format does not know
// (which would be silently ignored typos).
TEST(ShippedTemplates, EveryDocumentParsesCleanly) {
  const std::filesystem::path root = std::filesystem::path(TALLOWFEN_SOURCE_DIR) / "content" / "prefab";
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    // The name is relative to content and loses its extension:
    // content/prefab/showcase/showcase.json becomes prefab/showcase/showcase, the form the next
    // test passes by hand.
    const std::string source = std::filesystem::relative(entry.path(), root.parent_path()).replace_extension().string();
    // A fresh capture for each file keeps one document's messages from failing the next.
    engine::LogCapture log;
    EXPECT_NE(engine::Template::Parse(engine::Files::ReadAll(entry.path()), source), nullptr) << source;
    EXPECT_TRUE(log.Lines().empty()) << source << ": " << (log.Lines().empty() ? "" : log.Lines().front());
  }
  // Without this, a directory holding no JSON would pass with nothing checked.
  EXPECT_GT(count, 0);
}

// The showcase target's face is banded where shots score: the bull's-eye disc, then rings 10 … 1
// each reaching from the previous bound to its own.
TEST(ShippedTemplates, ShowcaseTargetBandsAreTheScoringRings) {
  const auto file = std::filesystem::path(TALLOWFEN_SOURCE_DIR) / "content" / "prefab" / "showcase" / "showcase.json";
  const auto t = engine::Template::Parse(engine::Files::ReadAll(file), "prefab/showcase/showcase");
  ASSERT_NE(t, nullptr);
  const engine::TemplateNode* face = nullptr;
  // A std::function because the lambda calls itself. The pointer it stores refers into the tree
  // owned by t, which must outlive face.
  std::function<void(const engine::TemplateNode&)> find = [&](const engine::TemplateNode& n) {
    if (n.name == "Face") face = &n;
    for (const auto& c : n.children) find(c);
  };
  find(t->Root());
  ASSERT_NE(face, nullptr);
  const std::vector<float> bounds = {0.043f, 0.07f, 0.1176f, 0.1715f, 0.235f, 0.2951f,
                                     0.3614f, 0.4171f, 0.4797f, 0.5403f, 0.6005f};
  // Fatal on a mismatch, because the loop indexes the children by position.
  ASSERT_EQ(face->children.size(), bounds.size());
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const engine::TemplateNode& band = face->children[i];
    const auto* mesh = band.Part<engine::MeshPart>();
    ASSERT_TRUE(mesh) << band.name;
    const engine::Primitive& p = mesh->primitive;
    EXPECT_FLOAT_EQ(p.radius, bounds[i]) << band.name;
    if (i == 0) {
      EXPECT_EQ(p.kind, engine::PrimitiveKind::Disc) << band.name;
    } else {
      EXPECT_EQ(p.kind, engine::PrimitiveKind::Ring) << band.name;
      // Band 1, for example, runs from 0.043 to 0.07, so neighbouring bands leave no gap and no
      // overlap.
      EXPECT_FLOAT_EQ(p.innerRadius, bounds[i - 1]) << band.name;
    }
  }
}

}  // namespace
