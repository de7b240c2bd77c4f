/*
 * Keeps the iOS side's availability replies in flags that IOSHost reads, and routes the outcome of
 * a video to SDKManager. The instance sits in a slot of the current runtime and is created on
 * first request, on a node that survives scene changes.
 */
#include "platform/IOSAdManager.h"

#include "engine/Runtime.h"
#include "platform/MetaCode.h"
#include "platform/SDKManager.h"

namespace tallowfen {
namespace {

struct IOSAdManagerSlot {
  engine::Handle<IOSAdManager> instance;
};

// A substring test, because the callback text still starts with its comma: ",true" counts as yes,
// while a comparison with "true" would fail. Case matters, so ",True" is no.
bool SaysTrue(const std::string& text) { return text.find("true") != std::string::npos; }

}  // namespace

IOSAdManager* IOSAdManager::GetInstance() {
  auto& slot = engine::Runtime::Current().Global<IOSAdManagerSlot>();
  if (IOSAdManager* existing = slot.instance.Get()) return existing;
  engine::Node* node = engine::Node::Create("MetaNative");
  node->dontDestroyOnLoad = true;
  auto* manager = node->AddComponent<IOSAdManager>();
  slot.instance = manager;
  return manager;
}

void IOSAdManager::OnMetaCallback(const Callback& callback) {
  switch (callback.code) {
    case MetaCode::AskGiftAd: hasGiftAd = SaysTrue(callback.text); break;
    case MetaCode::AskVideo: hasVideo = SaysTrue(callback.text); break;
    case MetaCode::AskNative: hasNative = SaysTrue(callback.text); break;
    case MetaCode::PlayVideo:
      // The iOS side answers every video: true when it was watched, false when it was closed.
      if (SaysTrue(callback.text))
        SDKManager::GetInstance()->PlayVedioCallBack(callback.text);
      else
        SDKManager::GetInstance()->PlayVedioCloseCallBack(callback.text);
      break;
    default: break;
  }
}

}  // namespace tallowfen
