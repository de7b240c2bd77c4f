/*
 * Exercises loading by path, both at once and spread over frames, against small template files
 * that the fixture writes before each test. A path carries no file extension, and the kind of
 * resource that comes back depends on what the path leads to. Load answers straight away, while a
 * LoadAsync request advances when the backend steps a frame. Failures show up as an empty result
 * plus a captured log line, so those tests check both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "unit/engine/template/TemplateFixture.h"

namespace {

using engine::LogCapture;
using engine::Resources;

class ResourcesTest : public test::TemplateTest {
 protected:
  ResourcesTest() {
    // Star is referenced three times, twice here and once inside coin, yet the panel, star and
    // coin make just three distinct resources. The child count and the progress steps below rest
    // on this.
    WriteAsset("prefab/ui/winPanel.json", R"({"name": "winPanel", "children": [
        {"template": "prefab/ui/star"}, {"template": "prefab/ui/coin"}, {"template": "prefab/ui/star"}]})");
    WriteAsset("prefab/ui/star.json", R"({"name": "star"})");
    WriteAsset("prefab/ui/coin.json", R"({"name": "coin", "children": [{"template": "prefab/ui/star"}]})");
    WriteAsset("music/shoot.wav", "RIFF");  // the headless device only looks for the file
  }
};

TEST_F(ResourcesTest, ASyncLoadReadsTheDocumentOnceAndInstantiates) {
  auto first = Resources::Load("prefab/ui/winPanel");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetKind(), engine::Resource::Kind::Template);
  EXPECT_EQ(Resources::Load("prefab/ui/winPanel"), first) << "the same resource every time";

  engine::Node* parent = engine::Node::Create("ui");
  engine::Node* panel = Resources::Instantiate(first, parent);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Parent(), parent);
  // Both star references become children of their own, although they share one resource.
  EXPECT_EQ(panel->ChildCount(), 3);
  EXPECT_NE(panel->Find("coin/star"), nullptr);

  auto clip = Resources::Load("music/shoot");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->GetKind(), engine::Resource::Kind::Clip);
  EXPECT_EQ(clip->AsClip()->name, "music/shoot");
  EXPECT_EQ(Resources::Instantiate(clip), nullptr) << "a sound is no template";
}

TEST_F(ResourcesTest, AnAsyncLoadAdvancesOneResourcePerFrame) {
  auto req = Resources::LoadAsync("prefab/ui/winPanel");
  EXPECT_FALSE(req->IsDone());
  EXPECT_FLOAT_EQ(req->Progress(), 0.0f);
  std::vector<float> progress;
  // The cap of 10 ends the loop if the request never completes; the comparison below then fails
  // instead of the test hanging.
  while (!req->IsDone() && progress.size() < 10) {
    EXPECT_EQ(req->Result(), nullptr) << "a template whose nested ones are still loading is no result yet";
    backend.Step();
    progress.push_back(req->Progress());
  }
  // The panel, then star and coin (the second star and coin's star are the same resource).
  EXPECT_EQ(progress, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
  ASSERT_TRUE(req->Result());
  EXPECT_EQ(req->Result(), Resources::Load("prefab/ui/winPanel"));

  // Loaded already: done in the next frame.
  auto again = Resources::LoadAsync("prefab/ui/coin");
  // Coin came in as a nested template of the panel, so a single step is enough.
  backend.Step();
  EXPECT_TRUE(again->IsDone());
}

TEST_F(ResourcesTest, APathThatResolvesToNothingCompletesEmptyAndIsReportedOnce) {
  LogCapture log;
  for (const char* path : {"prefab/ui/noSuchPanel", "music/noSuchClip", "textures/x", "prefab/../../etc/passwd",
                           "prefab//ui", "/prefab/ui/winPanel"}) {
    EXPECT_EQ(Resources::Load(path), nullptr) << path;
    EXPECT_EQ(Resources::Load(path), nullptr) << path;
    auto req = Resources::LoadAsync(path);
    backend.RunFrames(2);
    EXPECT_TRUE(req->IsDone()) << path;
    EXPECT_EQ(req->Result(), nullptr) << path;
    // Two direct loads and one request for the same path leave one line between them. The quotes
    // around the path keep a longer path that merely contains it from being counted.
    EXPECT_EQ(log.Count(std::string("\"") + path + "\""), 1) << path;
  }
}

TEST_F(ResourcesTest, ABrokenTemplateGivesNoResultAndOneLine) {
  WriteAsset("prefab/ui/broken.json", R"({"name": "x", "scale": "big"})");
  LogCapture log;
  EXPECT_EQ(Resources::Load("prefab/ui/broken"), nullptr);
  EXPECT_EQ(Resources::Load("prefab/ui/broken"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("prefab/ui/broken"), std::string::npos);
  // The line must name the offending field as well as the file, so that an author can find the
  // mistake.
  EXPECT_NE(log.Lines()[0].find("\"scale\""), std::string::npos);
}

TEST_F(ResourcesTest, ATemplateFileOverTheCapIsRefusedUnreadWithALogLine) {
  // The text is well-formed JSON with 3 * 1024 * 1024 letters in one string, so its size is what
  // gets it refused, not its syntax.
  WriteAsset("prefab/ui/huge.json", R"({"name": "huge", "text": {"text": ")" + std::string(3 * 1024 * 1024, 'a') + R"("}})");
  engine::LogCapture log;
  EXPECT_EQ(Resources::Load("prefab/ui/huge"), nullptr);
  EXPECT_TRUE(log.Contains("prefab/ui/huge")) << (log.Lines().empty() ? "" : log.Lines()[0]);
  // Stopped at the file's size, before its text is read and handed to the reader.
  EXPECT_TRUE(log.Contains("bytes it may hold")) << (log.Lines().empty() ? "" : log.Lines()[0]);
  EXPECT_NE(Resources::Load("prefab/ui/star"), nullptr) << "the other templates still load";
}

}  // namespace
