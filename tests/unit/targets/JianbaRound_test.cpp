// The target in a real round: the level's configuration places and drives it, and the round
// state's scoring of a shot flashes its ring and sounds it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "screens/ScreensComponents.h"
#include "targets/TargetsComponents.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "targets/Jianba.h"
#include "unit/gameplay/RoundFixture.h"

namespace {

class JianbaRound : public test::RoundFixture {
 protected:
  // The first sliding level of the shipped configuration.
  int SlidingLevel() {
    // Searches ids 31 to 60 of chapter 2 in order and gives -1 if none slides, which the test's
    // assertion catches.
    for (int id = 31; id <= 60; ++id)
      if (Data().GetLevelInfo(2, id).JianbaMode == 2) return id;
    return -1;
  }

  // Gathers all lit rings, not just the expected one, so a second flash left on by mistake fails
  // the comparison.
  std::vector<int> Lit(engine::Node* shan) {
    std::vector<int> lit;
    for (int ring = 1; ring <= 11; ++ring)
      if (shan->Find("shan_" + std::to_string(ring))->ActiveSelf()) lit.push_back(ring);
    return lit;
  }
};

TEST_F(JianbaRound, ALevelsSlidingTargetStandsWhereItsConfigurationSaysAndScoringFlashesIt) {
  tallowfen::RegisterPlatformComponents();
  tallowfen::RegisterScreensComponents();
  tallowfen::RegisterTargetsComponents();
  const int id = SlidingLevel();
  ASSERT_GT(id, 0) << "chapter 2 has sliding targets";
  // The level starts before the target is built, because the target takes its place and speed from
  // the round's configuration.
  StartLevel(2, id);
  const auto& level = Config().config;
  engine::Node* scene = engine::Node::Create("SceneGame");
  engine::Node* root = engine::Resources::Instantiate(engine::Resources::Load("prefab/jianba/jianba_yidong_1"), scene);
  Deliver();
  auto* j = root->GetComponent<tallowfen::Jianba>();
  // Distances count from z = -36, so a distance of 44 stands at z = 8; the sideways offset is used
  // as it is.
  EXPECT_FLOAT_EQ(root->Position().z, static_cast<float>(level.JianBaDistance) - 36.0f);
  EXPECT_FLOAT_EQ(root->Position().x, static_cast<float>(level.JianBaX));
  EXPECT_FLOAT_EQ(j->speed, static_cast<float>(level.MoveSpeed) * 0.01f);
  engine::Node* shan = j->shan.Get();
  const std::string own = root->GetComponent<engine::AudioSource>()->clip->name;

  struct Shot {
    int ring;
    std::vector<std::string> heard;
  };
  // Ring 6 flashes in silence, 9 adds the shared clip, 11 the target's own, and a miss, sent as 0,
  // gives neither light nor sound.
  for (const Shot& shot : {Shot{6, {}}, Shot{9, {"music/great"}}, Shot{11, {own}}, Shot{0, {}}}) {
    SCOPED_TRACE(shot.ring);
    backend_->RunSeconds(1.0);  // the last flash is over
    // Cleared after the wait, so only what this shot plays is compared.
    backend_->Audio().Clear();
    Config().OneShootResult(shot.ring);
    Deliver();
    EXPECT_EQ(Lit(shan), shot.ring ? std::vector<int>{shot.ring} : std::vector<int>{});
    EXPECT_EQ(backend_->Audio().PlayedClips(), shot.heard);
  }
}

}  // namespace
