/*
 * Runs the PVP menu by swapping two layers under `root`: the stage carousel and the matching
 * screen. Start builds the carousel hidden and shows it a moment later; Msg_ShowPvpMatch then
 * replaces it with the matching screen. The handles `ready` and `match` record which layer exists,
 * and back uses them to choose between returning to the carousel and leaving the menu.
 */
#include "pvp/PvpPanel.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "hud/UiHooks.h"

namespace tallowfen {

void PvpPanel::Configure(const engine::TemplateSettings& settings) {
  root = settings.NodeRef("root");
  BackBtn = settings.NodeRef("BackBtn");
  shopBtn_ = settings.NodeRef("ShopBtn");
}

void PvpPanel::Awake() {
  // Layers need a parent, so the panel's own node serves when the template names no root.
  if (!root) root = GetNode();
  subscriptions_.Add(MsgDefine::Msg_ShowPvpMatch, this, &PvpPanel::ShowPvpMatch);
  subscriptions_.Add(MsgDefine::Msg_HidePvpBack, this, &PvpPanel::HideBack);
  ui::OnClick(BackBtn.Get(), this, &PvpPanel::OnClickBack);
  ui::OnClick(shopBtn_.Get(), this, &PvpPanel::OnClickShop);
}

void PvpPanel::Start() {
  GameConfig::GetInstance().GameMode = GameConfig::PvpMode;
  ready = CreateLayer(ReadyTemplate, false);
  StartRoutine(ShowReadyLater());
  backKey_.Enter(*this);
}

// Returns null, after logging, when the template can't be loaded or instantiated, so callers may
// end up with an empty handle.
engine::Node* PvpPanel::CreateLayer(const char* path, bool active) {
  engine::ResourcePtr resource = engine::Resources::Load(path);
  engine::Node* layer = resource ? engine::Resources::Instantiate(resource, root.Get()) : nullptr;
  if (!layer) {
    engine::Log::Error("PvpPanel: no template {}", path);
    return nullptr;
  }
  layer->SetActive(active);
  return layer;
}

engine::Routine PvpPanel::ShowReadyLater() {
  co_await engine::WaitSeconds(ReadyDelay);
  ui::Show(ready, true);
}

void PvpPanel::ShowPvpMatch() {
  if (engine::Node* r = ready.Get()) engine::Destroy(r);
  // Emptied so that OnClickBack sees there is no carousel and builds a new one.
  ready.Reset();
  match = CreateLayer(MatchTemplate, true);
}

void PvpPanel::HideBack() { ui::Show(BackBtn, false); }

void PvpPanel::OnClickBack() {
  if (engine::Node* m = match.Get()) {
    // The fee paid for this match is not given back.
    engine::Destroy(m);
    match.Reset();
    // HideBack may have hidden the button when the opponent was found; the carousel needs it
    // again.
    ui::Show(BackBtn, true);
    if (!ready) ready = CreateLayer(ReadyTemplate, true);
    return;
  }
  Leave("start");
}

void PvpPanel::OnClickShop() { Leave("shop"); }

void PvpPanel::Leave(const char* view) {
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string(view)));
  engine::Destroy(GetNode());
}

}  // namespace tallowfen
