#include "scene/SceneGame.h"

#include <exception>

#include "core/MsgDefine.h"
#include "data/DataUpdater.h"
#include "data/GameData.h"
#include "data/UpdateConfig.h"
#include "data/UserData.h"
#include "data/UserDataVersionError.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/IOSAdManager.h"
#include "scene/Breath.h"
#include "scene/SceneHooks.h"
#include "platform/SDKManager.h"
#include "platform/SoundManager.h"
#include "screens/KeyFocus.h"
#include "screens/KeyListener.h"
#include "screens/LayerOderManager.h"
#include "screens/LoadingManager.h"
#include "screens/LoadingProgress.h"
#include "screens/ManagerScene.h"

namespace tallowfen {

engine::PerRuntime<bool> SceneGame::isGuide{false};

void SceneGame::RegisterType() { engine::ComponentRegistry::Register<SceneGame>("SceneGame"); }

namespace {

// The controller that woke last in this run; it is the running one while its node is the view
// manager's current scene. Asked every frame by the HUDs and observers, so it is a slot of the
// Runtime, not a search of the scene node's components.
struct CurrentSceneGame {
  engine::Handle<SceneGame> scene;
};

}  // namespace

SceneGame* SceneGame::Current() {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  const auto* slot = runtime ? runtime->FindGlobal<CurrentSceneGame>() : nullptr;
  SceneGame* scene = slot ? slot->scene.Get() : nullptr;
  const ManagerScene* manager = scene ? ManagerScene::FindInstance() : nullptr;
  return manager && manager->CurScene == scene->GetNode() ? scene : nullptr;
}

void SceneGame::Configure(const engine::TemplateSettings& settings) {
  SceneBase::Configure(settings);
  StartCamera = settings.NodeRef("StartCamera");
  ShootCamera = settings.NodeRef("ShootCamera");
  SightCamera = settings.NodeRef("SightCamera");
  UIRoot = settings.NodeRef("UIRoot");
  Water = settings.NodeRef("Water");
  // Water may be absent; a missing one of the other four is reported, but the scene still goes on.
  if (!StartCamera || !ShootCamera || !SightCamera || !UIRoot)
    engine::Log::Error("{}: SceneGame needs StartCamera, ShootCamera, SightCamera and UIRoot", settings.Source());
}

void SceneGame::Awake() {
  isGuide = engine::Runtime::Current().Prefs().GetInt("PlayerGuide", 0) != 1;
  SceneBase::Awake();
  engine::Runtime::Current().Global<CurrentSceneGame>().scene = this;

  subscriptions_.Add(MsgDefine::Msg_Ready, this, &SceneGame::OnReady);
  subscriptions_.Add(MsgDefine::Msg_LoadDone, this, &SceneGame::OnLoadOver);
  subscriptions_.Add(MsgDefine::Msg_GoTo, this, &SceneGame::OnGoTo);
  subscriptions_.Add(MsgDefine::Msg_ChangeMap, this, &SceneGame::ChangeMap);
  subscriptions_.Add(MsgDefine::Msg_StartAnim, this, &SceneGame::StartManAnimate);
  subscriptions_.Add(MsgDefine::Msg_Retry, this, &SceneGame::ReTry);
  subscriptions_.Add(MsgDefine::Msg_ShowWin, this, &SceneGame::ShowWinPanel);
  subscriptions_.Add(MsgDefine::Msg_ShowLose, this, &SceneGame::ShowLosePanel);
  subscriptions_.Add(MsgDefine::Msg_ContinueGame, this, &SceneGame::ContinueGame);
  subscriptions_.Add(MsgDefine::Msg_ChangeHero, this, &SceneGame::OnChangeHero);
  subscriptions_.Add(MsgDefine::Msg_ChangeArrow, this, &SceneGame::ChangeArrow);
  subscriptions_.Add(MsgDefine::Msg_Player1Shoot, this, &SceneGame::Player1ToShoot);
  subscriptions_.Add(MsgDefine::Msg_DestroyLastArrow, this, &SceneGame::DestroyLastArrow);

  IOSAdManager::GetInstance();
  SDKManager::GetInstance();
  SoundManager::GetInstance();
  LayerOderManager::GetInstance();
  KeyListener::GetInstance();
  KeyFocus::GetInstance();
  engine::Runtime::Current().runInBackground = true;
  Breath::RegisterAvatarShader();
}

void SceneGame::Start() {
  if (engine::Node* ui = UIRoot.Get()) loadingPanel = ui->Find("loadingPanel");
  if (!loadingPanel) engine::Log::Error("SceneGame: UIRoot has no child \"loadingPanel\"");
  // The tutorial and the play-tests load their round straight after the start view, under the
  // same loading screen: one bar for both.
  const SceneHooks& start = SceneHooks::Get();
  if (isGuide || start.startLevel > 0 || start.startPvp > 0) LoadingProgress::ExpectLoads(2);
  LoadingManager::GetInstance();
  if (engine::Node* n = StartCamera.Get()) StartPos = n->Position();
  if (engine::Node* n = ShootCamera.Get()) ShootPos = n->Position();
  if (engine::Node* n = SightCamera.Get()) SightPos = n->Position();

  GameData& data = GameData::GetInstance();  // installs the shipped database when needed
  // Progress from a newer build stops the game before anything reads or writes on its behalf.
  if (data.GetLocalVersion() > GameData::GetClientVersion())
    throw UserDataVersionError(data.GetLocalVersion(), GameData::GetClientVersion());
  try {
    data.GetData();
  } catch (const std::exception& e) {
    // The installed configuration is unusable (damaged, or put there before it was checked as it
    // is now): play with the shipped one rather than not at all.
    engine::Log::Error("installed configuration unusable ({}); the shipped one is put back", e.what());
    if (!data.ReinstallShipped()) throw;
    data.GetData();
  }
  UserData::GetInstance();
  // With an update server configured, a newer configuration is fetched while the game runs and
  // read at the next start; without one the game never touches the network.
  if (!UpdateConfig::ServerAddress().empty()) DataUpdater::GetInstance().BeginUpdateData();
}

// A focus change may come before Start has set up the player's data; it is then ignored.
void SceneGame::OnApplicationFocus(bool focused) {
  // A day may have passed while the game was away: the sign-in week moves on with it.
  if (focused && UserData::IsInited()) UserData::GetInstance().InitSignData();
}

void SceneGame::WatchTheDate() {
  // A window left open overnight sees the day change too: the sign-in week moves on as it would
  // at a new start (a day missed starts it again). Looked at once a second of real time.
  dateCheck_ += engine::Runtime::Current().GetTime().UnscaledDeltaTime();
  if (dateCheck_ < 1.0f || !UserData::IsInited()) return;
  dateCheck_ = 0.0f;
  const engine::LocalDateTime now = UserData::Now();
  const int date = (now.year * 100 + now.month) * 100 + now.day;
  if (date_ != 0 && date != date_) UserData::GetInstance().InitSignData();
  date_ = date;
}

void SceneGame::OnDestroy() {
  subscriptions_.Clear();
  // Reset only while it still points here, so a scene that has already taken over keeps its place.
  if (ManagerScene* manager = ManagerScene::FindInstance(); manager && manager->CurScene == GetNode())
    manager->CurScene.Reset();
}

engine::ResourcePtr SceneGame::Template(const std::string& path) {
  // TargetPathFor gives target kind 4 an empty path; it ends here as null and no load is tried.
  if (path.empty()) return nullptr;
  if (LoadingManager* loader = LoadingManager::FindInstance())
    if (engine::ResourcePtr cached = loader->GetObject(path)) return cached;
  return engine::Resources::Load(path);
}

engine::Node* SceneGame::CreateInScene(const std::string& path) {
  engine::ResourcePtr res = Template(path);
  // A resource of another kind counts as missing.
  if (!res || res->GetKind() != engine::Resource::Kind::Template) return nullptr;
  return engine::Resources::Instantiate(res, GetNode(), true);
}

// index is the place among UIRoot's children: 0 puts the panel first, a negative value last.
engine::Node* SceneGame::CreatePanel(const std::string& path, int index, bool active) {
  engine::Node* ui = UIRoot.Get();
  engine::ResourcePtr res = Template(path);
  if (!ui || !res || res->GetKind() != engine::Resource::Kind::Template) return nullptr;
  engine::Node* panel = engine::Resources::Instantiate(res, ui, false);
  if (!panel) return nullptr;
  if (index < 0)
    panel->SetAsLastSibling();
  else
    panel->SetSiblingIndex(index);
  panel->SetActive(active);
  return panel;
}

// The handle is emptied at once, whenever the engine carries out the destruction, so a second call
// on it does nothing.
void SceneGame::DestroyNode(engine::Handle<engine::Node>& node) {
  if (engine::Node* n = node.Get()) engine::Destroy(n);
  node.Reset();
}

}  // namespace tallowfen
