// Timed missions, one at a time: taken, then complete once the mission's time has passed.

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/PrefKeys.h"
#include "data/Saturating.h"
#include "data/UserData.h"
#include "data/UserDataCalendar.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace tallowfen {
namespace {

engine::Preferences& Prefs() { return engine::Runtime::Current().Prefs(); }

}  // namespace

int UserData::RandMission() {
  const engine::LocalDateTime last = GetLastMissionTime();
  if (last.year < 2016) return 1;  // no mission taken yet
  if (calendar::SameDate(last, Now())) {
    // Mission 4 is offered at most twice a day.
    return engine::Runtime::Current().GetRandom().Range(1, GetID4Num() < 2 ? 5 : 4);
  }
  // The last mission was taken on another date, so the count of mission 4 starts again from zero.
  Prefs().SetInt(PrefKeys::Mission4, 0);
  return 1;
}

void UserData::GetMission(int m) {
  const int taken4 = GetID4Num();
  Prefs().SetInt(PrefKeys::Mission, m);
  // This stamp starts the wait measured by IsLastMissionComplete, and its date is what RandMission
  // compares with today.
  Prefs().SetString(PrefKeys::MissionTime, ConvertDateTimeString(Now()));
  if (m == 4) Prefs().SetInt(PrefKeys::Mission4, SaturatingAdd(taken4, 1));
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GetMission, m);
}

// Pays the reward and clears the current mission. The elapsed time is not checked here;
// IsLastMissionComplete answers that. MissionTime is kept, so RandMission still knows the day of
// the last mission.
void UserData::CompleteMission(int m) {
  AddCoin(GameData::GetInstance().MissionData[m].reward);
  Prefs().SetInt(PrefKeys::Mission, 0);
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_CompleteMission, m);
}

bool UserData::HasGetMission() const { return Prefs().GetInt(PrefKeys::Mission, 0) != 0; }

int UserData::GetLastMissionType() const { return Prefs().GetInt(PrefKeys::Mission, 0); }

engine::LocalDateTime UserData::GetLastMissionTime() const {
  return GetTime(Prefs().GetString(PrefKeys::MissionTime));
}

int UserData::GetID4Num() const { return Prefs().GetInt(PrefKeys::Mission4, 0); }

int UserData::MissionElapsed() {
  const engine::LocalDateTime now = Now();
  const int elapsed = GetTimeOffset(now, GetLastMissionTime());
  if (elapsed >= 0) return elapsed;
  // Taken while the clock was ahead, which has been set right since: the mission starts now, and
  // is noted so, so that its countdown runs down from its own length, not from the clock's gap.
  if (HasGetMission()) Prefs().SetString(PrefKeys::MissionTime, ConvertDateTimeString(now));
  return 0;
}

bool UserData::IsLastMissionComplete() {
  const int m = GetLastMissionType();
  if (m == 0) return false;
  return MissionElapsed() >= GameData::GetInstance().MissionData[m].time;
}

}  // namespace tallowfen
