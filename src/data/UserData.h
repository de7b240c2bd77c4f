#pragma once
// The keeper of everything the player has earned. The first use loads the progress from
// "userdata.data" in the persistent folder (or creates a new player's), and every change writes
// the whole progress back at once. Sign-in and mission time stamps live in the preferences.
//
// Time stamps are the seconds from 1970-01-01 00:00 UTC, seen as local time, to a moment in
// local time; apart from daylight-saving shifts that is the Unix time.

#include <filesystem>
#include <memory>
#include <string>

#include "data/DataDefine.h"
#include "data/LevelData.h"
#include "engine/Clock.h"

namespace tallowfen {

class UserData {
 public:
  // The instance; the first call creates it and runs LoadData (the configuration tables must be
  // loaded by then). Throws UserDataVersionError for progress from a newer build.
  static UserData& GetInstance();
  // The first load (or creation) has finished in this run.
  static bool IsInited();

  UserData();

  std::filesystem::path LOADING_DATA_CONFIG_URL;
  DataDefine userData;
  bool inited = false;

  void LoadData();
  // Saves the progress: at once outside a frame, else once when the frame ends, however many of
  // its steps asked (a purchase changes the purse, the item and the equipment one after another).
  void SaveData();

  // ---- purse and equipment -----------------------------------------------------------------
  void AddCoin(int c);  // c may be negative; the callers check the purse first
  int GetCoin() const { return userData.Coin; }

  void UnlockBow(int id);
  void EquipBow(int id);
  int GetEquipBow() const { return userData.EquipBow; }
  bool HaveOwnBow(int id) const { return userData.OwnGong.contains(id); }
  bool HaveEquipBow(int id) const { return userData.EquipBow == id; }

  // At most one special arrow (2 … 6) is held: unlocking one drops the others.
  void UnlockArrow(int id);
  void LockArrow(int id);
  void EquipArrow(int id);
  int GetEquipArrow() const { return userData.EquipArrow; }
  bool HaveOwnArrow(int id) const { return userData.OwnArrow.contains(id); }
  bool HaveEquipArrow(int id) const { return userData.EquipArrow == id; }

  void UnlockEffect(int id);
  void EquipEffect(int id);
  int GetEquipEffect() const { return userData.EquipEffect; }
  bool HaveOwnEffect(int id) const { return userData.OwnCom.contains(id); }
  bool HaveEquipEffect(int id) const { return userData.EquipEffect == id; }

  void UnlockHero(int id);  // does not save
  void EquipHero(int id);
  bool HavaOwnHero(int id) const { return userData.HeroData.contains(id); }
  bool HavaEquipHero(int id) const { return userData.EquipHero == id; }
  int GetEquipHero() const { return userData.EquipHero; }

  void AddMiaozhun();
  void UseMiaozhun();
  bool HaveMiaozhun() const { return userData.Miaozhun; }

  void SetJiandaiNum(int n) { userData.JianDaiNum = n; }  // does not save
  void UpgradeJiandai();
  int GetJiandaiLevel() const { return userData.JianDaiNum; }

  // ---- chapters and levels -----------------------------------------------------------------
  bool IsChapterUnlock(int c) const { return userData.Chapters.contains(c); }
  void UnlockChapter(int c);
  void UnlockLevel(int c, int id);
  bool IsLevelUnlock(int c, int id) const;
  bool IsLevelMetal(int c, int id) const;
  // The level's record; id -1 and no lastTime when it is not unlocked.
  LevelData GetLevelInfo(int c, int id) const;
  void ChangeLevelInfo(int c, int id, int score, int star, bool metal);
  int GetChapterStar(int c) const;
  int GetChapterMetal(int c) const;
  int GetUnlockLevelNum(int c) const;
  void CheckUserChapterData();

  // ---- sign-in week --------------------------------------------------------------------------
  void InitSignData();  // does not save
  int GetSignDayIndex() const;
  bool IsSign(int d) const;
  bool IsSignToday() const { return IsSign(GetSignDayIndex()); }
  void Sign();
  bool IsDayContinue(const engine::LocalDateTime& t) const;
  bool IsOverSevenDay() const;

  // ---- missions ------------------------------------------------------------------------------
  int RandMission();
  void GetMission(int m);
  void CompleteMission(int m);
  bool HasGetMission() const;
  int GetLastMissionType() const;
  engine::LocalDateTime GetLastMissionTime() const;
  int GetID4Num() const;
  // Seconds the running mission has run; a start in the future of the clock counts as now.
  int MissionElapsed();
  bool IsLastMissionComplete();

  // ---- time stamps ---------------------------------------------------------------------------
  // Local date and time of a stamp; the empty (or unreadable) stamp is the base itself.
  static engine::LocalDateTime GetTime(const std::string& stamp);
  static std::string ConvertDateTimeString(const engine::LocalDateTime& t);
  // Whole seconds from pre to now.
  static int GetTimeOffset(const engine::LocalDateTime& now, const engine::LocalDateTime& pre);
  // 1970-01-01 00:00 UTC in local time.
  static engine::LocalDateTime TimeBase();
  static engine::LocalDateTime Now();

 private:
  void WriteSave();
  bool savePending_ = false;  // a save is left for the end of the frame
  // Held by this object alone: a save left for the end of the frame by a progress that is gone
  // by then (one whose start failed half-way, say) never runs.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  void CreateNewProgress();
  void SetCorruptFileAside(const std::string& reason);
  // Renames the save file to its name + suffix (numbered when taken); returns the new path.
  std::filesystem::path MoveProgressAside(const std::string& suffix);
  // The signed-in week has run out (index outside 1 … 7, e.g. the game stayed open past it).
  bool SignWeekOver() const;
  // The last claim is dated today or later (the clock was set back past it): nothing more is
  // paid until the clock's date has passed it.
  bool ClaimedOnOrAfterToday() const;
  int RawSignDayIndex() const;
  void StartNewSignWeek();
};

}  // namespace tallowfen
