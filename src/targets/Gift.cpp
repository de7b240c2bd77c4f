#include "targets/Gift.h"

#include "core/MsgDefine.h"
#include "engine/Log.h"

namespace tallowfen {

void Gift::Configure(const engine::TemplateSettings& settings) {
  score = settings.Int("score", score);
  if (score < Red || score > Blue)
    engine::Log::Warn("{}: gift score {} is not a colour (1 red, 2 yellow, 3 blue)", settings.Source(), score);
}

void Gift::Awake() {
  // Registered at creation, not on the first frame: a retry may refresh a box that was hidden
  // before it ever ran a frame.
  subscriptions_.Add(MsgDefine::Msg_GiftBoxRefresh, this, &Gift::OnRefreshBox);
}

void Gift::Start() { TakeMesh(); }

void Gift::TakeMesh() {
  engine::MeshRenderer* own = GetComponent<engine::MeshRenderer>();
  mesh = own ? own : GetNode()->GetComponentInChildren<engine::MeshRenderer>(true);
}

void Gift::ShowBoom() {
  isDie = true;
  GetNode()->SetActive(false);
}

void Gift::OnRefreshBox() {
  if (!mesh) TakeMesh();
  if (engine::MeshRenderer* m = mesh.Get()) m->SetEnabled(true);
  isDie = false;
  GetNode()->SetActive(true);
}

}  // namespace tallowfen
