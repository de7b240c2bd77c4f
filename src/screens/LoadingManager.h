#pragma once
// Loads the templates of the next view, one after the other and asynchronously, into a cache kept
// for the whole run, then announces "Msg_LoadDone" after a short pause that depends on the views
// involved. The game scene shows the loading panel and calls StartLoad when a view is asked for
// ("Msg_GoTo"), and builds the new view from the cache when the load is done.
//
// Each frame advances at most one resource: a cached or empty path costs one frame, a fresh one
// at least two (start the request, see it done).

#include <map>
#include <string>
#include <vector>

#include "core/BaseAllSceneSingleton.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace tallowfen {

class LoadingManager : public BaseAllSceneSingleton<LoadingManager> {
 public:
  // The "game" view loads three more resources than its list: the round's scenery, the player's
  // flying arrow and the round's target.
  static constexpr int RoundResNum = 3;

  // Fills the lists of the five views and starts from the loading screen.
  void Init();
  // Begins loading view; a load in progress is abandoned. A name that is not a view is refused
  // with a log line and changes nothing.
  void StartLoad(const std::string& view);

  // The cached template for path; null when it was never loaded or resolved to nothing.
  engine::ResourcePtr GetObject(const std::string& path) const;
  // Loads at once, bypassing the cache.
  engine::ResourcePtr Load(const std::string& path);
  // Starts an asynchronous load, bypassing the cache.
  engine::ResourceRequestPtr LoadAsync(const std::string& path);

  // Resources of view: its list, plus RoundResNum for "game"; 0 for a name that is not a view.
  int GetLoadresNum(const std::string& view) const;
  // Called whenever the game scene builds a view. Cached templates stay for the whole run, so
  // there is nothing to release.
  void UnLoadLastViewRes() {}

  std::string lastView;
  std::string curView = "loading";
  std::string nextView;
  int resNum = 0;
  bool startLoad = false;
  int loadIndex = -1;
  std::string loadName;
  engine::ResourceRequestPtr req;
  bool CurResLoaded = true;
  float CurResLoadPercent = 1.0f;
  std::map<std::string, std::vector<std::string>> loadData;
  // Entries are never removed; a path that resolved to nothing is kept as null, so it is not
  // tried again.
  std::map<std::string, engine::ResourcePtr> loadedRes;

 protected:
  void Start() override;
  void Update() override;

 private:
  // The path of resource i of the load in progress.
  std::string PathAt(int i) const;
  void LoadSingle(const std::string& path);
  void AllLoaded();
  // The pause between the end of a load and "Msg_LoadDone".
  engine::Routine LoadDone();
};

}  // namespace tallowfen
