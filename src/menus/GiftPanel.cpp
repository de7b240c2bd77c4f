/*
 * Runs the gift box from closed to opened to gone. Awake rolls the reward and shows only the box;
 * OnClickGet pays it once and reveals it after a delay; OnClickStart slides the panel out and
 * sends the start message. Start does not depend on opening, so a player who closes the box early
 * gets no coins but still gets the level.
 */
#include "menus/GiftPanel.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"
#include "platform/SDKManager.h"

namespace tallowfen {

void GiftPanel::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  coinNode_ = settings.NodeRef("Coin");
  coinNumNode_ = settings.NodeRef("CoinNum");
  getNode_ = settings.NodeRef("Get");
  playNode_ = settings.NodeRef("Play");
  boxNode_ = settings.NodeRef("skeletonAnimation");
  breathAnimation = settings.String("breathAnimation");
  openAnimation = settings.String("openAnimation");
}

void GiftPanel::Awake() {
  Coin = Widget<engine::RectTransform>(coinNode_);
  CoinNum = Widget<engine::Text>(coinNumNode_);
  Get = Widget<engine::Button>(getNode_);
  Play = Widget<engine::Button>(playNode_);
  skeletonAnimation = Widget<engine::SkeletonAnimation>(boxNode_);
  engine::Handle<GiftPanel> self(this);
  if (engine::Button* b = Get.Get())
    b->onClick.AddListener([self] {
      if (GiftPanel* p = self.Get()) p->OnClickGet();
    });
  if (engine::Button* b = Play.Get())
    b->onClick.AddListener([self] {
      if (GiftPanel* p = self.Get()) p->OnClickStart();
    });
  // The play button and the reward stay hidden until the box is opened.
  if (engine::Node* n = playNode_.Get()) n->SetActive(false);
  if (engine::Node* n = coinNode_.Get()) n->SetActive(false);
  SlidePanel::Awake();
  if (engine::SkeletonAnimation* box = skeletonAnimation.Get(); box && !breathAnimation.empty())
    box->SetAnimation(0, breathAnimation, true);
  // The upper bound of Range is exclusive, hence the + 1: Range(20, 50) gives 20 to 49. Rolled
  // once here, so the number on the label is the number paid.
  nCoin = engine::Runtime::Current().GetRandom().Range(MinCoins, MaxCoins + 1);
  if (engine::Text* t = CoinNum.Get()) t->text = std::to_string(nCoin);
}

void GiftPanel::OnClickGet() {
  // opened_ is set before anything else happens, so repeated clicks cannot pay twice or show a
  // second advertisement.
  if (opened_ || IsClosing()) return;
  opened_ = true;
  if (engine::Node* n = getNode_.Get()) n->SetActive(false);
  if (engine::Node* n = playNode_.Get()) n->SetActive(true);
  SDKManager::ShowGiftAd();
  if (engine::SkeletonAnimation* box = skeletonAnimation.Get(); box && !openAnimation.empty())
    box->SetAnimation(0, openAnimation, false);
  // Paid as the box is taken: the coins are the player's even when the panel closes before the
  // reward has flown into view.
  UserData::GetInstance().AddCoin(nCoin);
  // The panel can be closed during the wait, so the callback looks it up again through the handle
  // and gives up if it is gone.
  engine::Handle<GiftPanel> self(this);
  auto seq = engine::Sequence::Create();
  // Leaves the opening animation 0.8 seconds on screen before the box is swapped for the reward.
  seq->AppendInterval(0.8f);
  seq->AppendCallback([self] {
    GiftPanel* panel = self.Get();
    if (!panel) return;
    if (engine::Node* box = panel->boxNode_.Get()) box->SetActive(false);
    engine::RectTransform* reward = panel->Coin.Get();
    if (!reward) return;
    reward->GetNode()->SetActive(true);
    // The reward moves and grows at the same time, as both tweens start together and last 0.2
    // seconds.
    engine::Tweens::AnchorPos(reward, {-90.0f, 11.0f}, 0.2f)->SetEase(engine::Ease::OutBack);
    engine::Tweens::ScaleTo(reward->GetNode(), 1.1f, 0.2f)->SetEase(engine::Ease::OutBack);
  });
  seq->SetTarget(GetNode());
}

void GiftPanel::OnClickStart() {
  // The callbacks capture the node and not the panel, since the node is all they need.
  OutToAct([node = GetNode()] {
    auto seq = engine::Sequence::Create();
    // One more SlideTime passes after the card is out, and only then does the level start and the
    // panel go.
    seq->AppendInterval(SlideTime);
    seq->AppendCallback([node] {
      MSGCenter::GetInstance().RunListener(MsgDefine::Msg_StartGame);
      engine::Destroy(node);
    });
    seq->SetTarget(node);
  });
}

}  // namespace tallowfen
