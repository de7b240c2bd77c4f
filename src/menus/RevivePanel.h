#pragma once
// The offer at the end of a round that ran out of arrows with shots still left: watch a rewarded
// video for one more arrow, or give up and see the lose panel.
//
// After "watch" the card flies out and the video plays; the panel stays, out of sight and off the
// back-key stack, until the video's end is known: a watched video hands over to the earn panel
// (the HUD opens it on "Msg_VideoSuccess"), one closed before its reward opens the lose panel, so
// the round never hangs without arrows, pause or back.

#include "core/MsgSubscription.h"
#include "engine/template/TemplateSettings.h"
#include "menus/RoundPanel.h"

namespace tallowfen {

class RevivePanel : public RoundPanel {
 public:
  void Configure(const engine::TemplateSettings& settings);

  void OnClickVideo();
  void OnClickNo();
  void OnBack() override;

  // The video is playing and the panel waits for its end.
  bool WaitingForVideo() const { return waiting_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void HideWhileWaiting();
  void OnVideoSuccess();
  void OnVideoClosed();

  bool waiting_ = false;
  int closedListener_ = 0;
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
