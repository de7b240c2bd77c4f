/*
 * Forwards static calls to the host kept in the current runtime's state, and brings answers back
 * the other way. A host queues its answers, Update empties the queue, and NativeDispatcher calls
 * the receivers by name. Video outcomes reach the two PlayVedio callbacks either straight from the
 * dispatcher or through IOSAdManager. Forwarding works without the component, but delivery depends
 * on its Update running.
 */
#include "platform/SDKManager.h"

#include <fmt/format.h>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/NativeDispatcher.h"
#include "platform/NoneHost.h"

namespace tallowfen {
namespace {

// The host is never null: it starts as NoneHost and SetHost replaces null with another, which lets
// Host() dereference it unchecked.
struct SDKState {
  std::unique_ptr<NativeHost> host = std::make_unique<NoneHost>();
  engine::Handle<SDKManager> instance;
  int winNUm = 0;
  int overNum = 0;
  engine::UiEvent<> videoClosed;
};

SDKState& State() { return engine::Runtime::Current().Global<SDKState>(); }

// Each product in single precision, cut to a whole number, as the native side has always
// received it.
int Part(int pixels, float share) { return static_cast<int>(static_cast<float>(pixels) * share); }

// On a 1080 by 1920 screen the size is 933 by 576 and x is 73; a yShare of 0.183 gives y 351,
// since 351.36 is cut, not rounded.
void PlayNativeAt(float yShare) {
  auto& rt = engine::Runtime::Current();
  const int w = rt.ScreenWidth();
  const int h = rt.ScreenHeight();
  SDKManager::PlayNative(Part(w, 0.864f), Part(h, 0.3f), Part(w, 0.068f), Part(h, yShare));
}

}  // namespace

SDKManager* SDKManager::GetInstance() {
  auto& state = State();
  if (SDKManager* existing = state.instance.Get()) return existing;
  // NativeDispatcher finds the object by this name, so it must stay equal to the one the native
  // side sends to.
  engine::Node* node = engine::Node::Create("sdkmanager");
  node->dontDestroyOnLoad = true;
  auto* manager = node->AddComponent<SDKManager>();
  state.instance = manager;
  return manager;
}

void SDKManager::SetHost(std::unique_ptr<NativeHost> host) {
  State().host = host ? std::move(host) : std::make_unique<NoneHost>();
}

// Don't keep this reference across SetHost, which destroys the host behind it.
NativeHost& SDKManager::Host() { return *State().host; }
std::string SDKManager::HostName() { return Host().Name(); }

int& SDKManager::winNUm() { return State().winNUm; }
int& SDKManager::overNum() { return State().overNum; }

void SDKManager::ShowBanner() { Host().ShowBanner(); }
void SDKManager::HideBanner() { Host().HideBanner(); }
bool SDKManager::IsGiftAvilable() { return Host().IsGiftAvailable(); }
void SDKManager::ShowGiftAd() { Host().ShowGiftAd(); }
void SDKManager::ShowFullScreenAdPause() { Host().ShowFullScreenAd(AdPage::Pause); }
void SDKManager::ShowFullScreenAdWin() { Host().ShowFullScreenAd(AdPage::Success); }
void SDKManager::ShowFullScreenAdFail() { Host().ShowFullScreenAd(AdPage::Fail); }
bool SDKManager::IsVedioAble() { return Host().IsVideoAvailable(); }
void SDKManager::PlayVedio() { Host().PlayVideo(); }
bool SDKManager::IsNativeAble() { return Host().IsNativeAvailable(); }
void SDKManager::PlayNative(int w, int h, int x, int y) { Host().PlayNative(w, h, x, y); }
void SDKManager::HideNative() { Host().HideNative(); }

// Asks first, so the banner stays up when no native ad is available. ShowPopNative and
// ShowWinNative make no such check and leave the banner alone.
void SDKManager::ShowLoadingAD() {
  if (!IsNativeAble()) return;
  HideBanner();
  PlayNativeAt(0.183f);
}

void SDKManager::ShowPopNative() { PlayNativeAt(0.3052f); }
void SDKManager::ShowWinNative() { PlayNativeAt(0.2062f); }

void SDKManager::Comment() { Host().Comment(); }
void SDKManager::Exit() { Host().Exit(); }
void SDKManager::StartLevel(int level) { Host().StartLevel(LevelName(level)); }
void SDKManager::FinishLevel(int level) { Host().FinishLevel(LevelName(level)); }
void SDKManager::FailLevel(int level) { Host().FailLevel(LevelName(level)); }

std::string SDKManager::LevelName(int level) {
  if (level < 1000) return fmt::format("Level_{:03d}", level);
  return fmt::format("Level_{}", level);
}

// A watched video is announced through MSGCenter, while an unrewarded one fires the VideoClosed
// event, so code waiting for an outcome has to listen to both.
void SDKManager::PlayVedioCallBack(const std::string& /*s*/) {
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_VideoSuccess);
}

void SDKManager::PlayVedioCloseCallBack(const std::string& /*s*/) { VideoClosed().Invoke(); }

engine::UiEvent<>& SDKManager::VideoClosed() { return State().videoClosed; }

bool SDKManager::ReceiveNativeMessage(const std::string& method, const std::string& argument) {
  if (method == "PlayVedioCallBack") {
    PlayVedioCallBack(argument);
    return true;
  }
  if (method == "PlayVedioCloseCallBack") {
    PlayVedioCloseCallBack(argument);
    return true;
  }
  return false;
}

void SDKManager::Update() {
  auto& rt = engine::Runtime::Current();
  NativeHost& host = Host();
  // The host runs before the queue is emptied, so an answer it posts during this call is delivered
  // in the same frame.
  host.Update(rt.GetTime().UnscaledDeltaTime());
  // TakeAll empties the queue before delivery starts, so an answer posted by a receiver while it
  // handles a message waits for the next frame.
  NativeDispatcher::DeliverAll(GetNode()->GetScene(), host.Answers().TakeAll());
}

}  // namespace tallowfen
