/*
 * Runs the start screen: wires its buttons and switches, opens panels over itself and hands over
 * to the next view. Configure only stores node references; Awake turns them into widgets, hooks
 * the listeners and brings the switches in line with SoundManager. From then on Update copies the
 * sound state into the switches, while a tap on a switch changes that state. The ways out to other
 * views pass through Leave, whose flag lets the first one win, and OnDestroy takes down the panels
 * opened here.
 */
#include "menus/ViewStart.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "menus/MenuTemplates.h"
#include "menus/QuitPanel.h"
#include "menus/SettingsPanel.h"
#include "platform/SDKManager.h"
#include "platform/SoundManager.h"
#include "screens/LoadingManager.h"

namespace tallowfen {

namespace {

template <typename T>
T* WidgetOn(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.Get();
  return n ? n->GetComponent<T>() : nullptr;
}

// Without the node or a Button on it, nothing is hooked and the entry stays dead without a
// message. The listener holds a handle, not a bare pointer, so a click arriving after the view is
// gone finds nothing to call.
void OnClick(const engine::Handle<engine::Node>& node, engine::Handle<ViewStart> self, void (ViewStart::*method)()) {
  if (engine::Button* button = WidgetOn<engine::Button>(node))
    button->onClick.AddListener([self, method] {
      if (ViewStart* view = self.Get()) (view->*method)();
    });
}

}  // namespace

void ViewStart::Configure(const engine::TemplateSettings& settings) {
  soundNode_ = settings.NodeRef("Sound");
  musicNode_ = settings.NodeRef("Music");
  dailyNode_ = settings.NodeRef("daily");
  missionNode_ = settings.NodeRef("mission");
  startNode_ = settings.NodeRef("start");
  shopNode_ = settings.NodeRef("shop");
  pvpNode_ = settings.NodeRef("pvp");
  settingsNode_ = settings.NodeRef("settings");
}

void ViewStart::Awake() {
  Sound = WidgetOn<engine::Toggle>(soundNode_);
  Music = WidgetOn<engine::Toggle>(musicNode_);
  daily = WidgetOn<engine::Button>(dailyNode_);
  mission = WidgetOn<engine::Button>(missionNode_);
  engine::Handle<ViewStart> self(this);
  OnClick(startNode_, self, &ViewStart::OnClickStart);
  OnClick(shopNode_, self, &ViewStart::OnClickShop);
  OnClick(pvpNode_, self, &ViewStart::OnClickPvp);
  OnClick(dailyNode_, self, &ViewStart::OnClickDaily);
  OnClick(settingsNode_, self, &ViewStart::OnClickSettings);

  SDKManager::HideNative();
  backKey_.Enter(*this);

  SoundManager& sound = SoundManager::GetInstance();
  // The listener is added before the first SetIsOn, while initMusic is still true. If that call
  // notifies, OnMusicClick uses up the flag and returns; otherwise merely showing the stored state
  // would flip it.
  if (engine::Toggle* t = Music.Get()) {
    t->onValueChanged.AddListener([self](bool on) {
      if (ViewStart* view = self.Get()) view->OnMusicClick(on);
    });
    if (sound.isBGMOpen()) {
      t->SetIsOn(true);
      initMusic = false;
    } else {
      t->SetIsOn(false);
    }
  }
  if (engine::Toggle* t = Sound.Get()) {
    t->onValueChanged.AddListener([self](bool on) {
      if (ViewStart* view = self.Get()) view->OnSoundClick(on);
    });
    if (sound.isEffectOpen()) {
      t->SetIsOn(true);
      initSound = false;
    } else {
      t->SetIsOn(false);
    }
  }
  // The toggles notify at once or not at all: a flag still set now would swallow the player's
  // first real tap on the switch.
  initMusic = false;
  initSound = false;

  SDKManager::ShowBanner();
  const UserData& user = UserData::GetInstance();
  // The sign-in opens by itself only when the loading view came before and today is unsigned;
  // coming back from the map or shop does not bring it up.
  if (LoadingManager::GetInstance().lastView == "loading" && !user.IsSign(user.GetSignDayIndex())) OnClickDaily();
}

void ViewStart::OnDestroy() {
  backKey_.Leave();
  // What was opened over this screen goes with it, however the view is left: left up, the
  // sign-in would lie over the next view.
  if (engine::Node* panel = dailyPanel.Get()) engine::Destroy(panel);
  if (engine::Node* panel = quitPanel.Get()) engine::Destroy(panel);
  if (engine::Node* panel = settingsPanel.Get()) engine::Destroy(panel);
}

void ViewStart::Update() {
  const SoundManager& sound = SoundManager::GetInstance();
  // The false keeps the correction quiet. With a notice, music switched off elsewhere would set
  // the toggle to off, OnMusicClick would find the music closed and open it again.
  if (engine::Toggle* t = Music.Get(); t && t->IsOn() != sound.isBGMOpen()) t->SetIsOn(sound.isBGMOpen(), false);
  if (engine::Toggle* t = Sound.Get(); t && t->IsOn() != sound.isEffectOpen()) t->SetIsOn(sound.isEffectOpen(), false);
}

void ViewStart::OnClickSettings() {
  // The handle is empty again once the card is destroyed, so one card at a time is up and it can
  // be reopened later.
  if (leaving_ || settingsPanel.Get()) return;
  engine::Node* panel = CreateFromTemplate(SettingsPanel::Path, GetNode()->Parent(), true);
  if (panel) panel->SetAsLastSibling();
  settingsPanel = panel;
}

void ViewStart::Leave(const char* view) {
  if (leaving_) return;
  leaving_ = true;
  // The name is wrapped as a std::string because std::any matches exact types: a stored const
  // char* would fail a cast to std::string.
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string(view)));
  engine::Destroy(GetNode());
}

void ViewStart::OnClickStart() {
  if (leaving_) return;
  if (engine::Button* b = daily.Get()) b->SetInteractable(false);
  if (engine::Button* b = mission.Get()) b->SetInteractable(false);
  Leave("map");
}

void ViewStart::OnClickShop() { Leave("shop"); }

void ViewStart::OnClickPvp() { Leave("pvp"); }

void ViewStart::OnClickDaily() {
  if (leaving_) return;
  engine::Node* parent = GetNode()->Parent();
  engine::Node* panel = CreateFromTemplate("prefab/ui/dailyPanel", parent, true);
  if (!panel) return;
  // Placed at a fixed position among the siblings, unlike the settings card and quit prompt, which
  // go last and so on top.
  panel->SetSiblingIndex(2);
  dailyPanel = panel;
}

void ViewStart::OnSoundClick(bool) {
  if (initSound) {
    initSound = false;
    return;
  }
  SoundManager& sound = SoundManager::GetInstance();
  if (sound.isEffectOpen())
    sound.CloseEffect();
  else
    sound.OpenEffect();
}

// The toggle's new value is ignored: the stored state decides, and each call reverses it. Two
// calls for one tap would cancel out.
void ViewStart::OnMusicClick(bool) {
  if (initMusic) {
    initMusic = false;
    return;
  }
  SoundManager& sound = SoundManager::GetInstance();
  if (sound.isBGMOpen()) {
    sound.CloseBGM();
  } else {
    sound.OpenBGM();
    // Opening the music is followed by an explicit request to play it.
    sound.PlayBGM(true);
  }
}

void ViewStart::OnBack() {
  // The native side asks whether to quit; a desktop without one asks in the game's own prompt.
  if (SDKManager::HostName() != "none") {
    SDKManager::Exit();
    return;
  }
  // A repeated back key leaves the prompt already showing in place instead of stacking another.
  if (quitPanel.Get()) return;
  engine::Node* prompt = CreateFromTemplate(QuitPanel::Path, GetNode()->Parent(), true);
  if (prompt) prompt->SetAsLastSibling();
  quitPanel = prompt;
}

}  // namespace tallowfen
