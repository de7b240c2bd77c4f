// The seven-day sign-in week. A week runs while the player claims on consecutive days; missing a
// day or reaching the eighth day after the first claim starts a new week.
//
// Days are counted as calendar days between local dates, so the turn of a year (leap years
// included) and gaps longer than a year count as what they are. A claim is paid once per calendar
// day whatever the clock does: set back before the last claim's date, it pays nothing.

#include "data/GameData.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "data/UserDataCalendar.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"

namespace tallowfen {
namespace {

constexpr int kWeekDays = 7;

engine::Preferences& Prefs() { return engine::Runtime::Current().Prefs(); }

}  // namespace

int UserData::RawSignDayIndex() const {
  const std::string first = Prefs().GetString(PrefKeys::SignFirst);
  if (first.empty()) return 1;
  return static_cast<int>(calendar::DaysBetween(Now(), GetTime(first))) + 1;
}

bool UserData::ClaimedOnOrAfterToday() const {
  const std::string last = Prefs().GetString(PrefKeys::SignLast);
  return !last.empty() && calendar::DayNumber(GetTime(last)) >= calendar::DayNumber(Now());
}

bool UserData::SignWeekOver() const {
  const int index = RawSignDayIndex();
  return index < 1 || index > kWeekDays;
}

int UserData::GetSignDayIndex() const {
  // Past the week's end (the game stayed open into the eighth day, or the clock went back), today
  // is the first day of the next week.
  const int index = RawSignDayIndex();
  return index < 1 || index > kWeekDays ? 1 : index;
}

bool UserData::IsDayContinue(const engine::LocalDateTime& t) const {
  const std::string last = Prefs().GetString(PrefKeys::SignLast);
  if (last.empty()) return false;
  const engine::LocalDateTime lastClaim = GetTime(last);
  if (calendar::WallSeconds(t) < calendar::WallSeconds(lastClaim)) return false;
  const auto days = calendar::DaysBetween(t, lastClaim);
  return days == 0 || days == 1;
}

bool UserData::IsOverSevenDay() const {
  const std::string first = Prefs().GetString(PrefKeys::SignFirst);
  if (first.empty()) return true;
  const engine::LocalDateTime now = Now();
  const engine::LocalDateTime firstClaim = GetTime(first);
  if (calendar::WallSeconds(now) < calendar::WallSeconds(firstClaim)) return true;
  return calendar::DaysBetween(now, firstClaim) > kWeekDays - 1;
}

void UserData::InitSignData() {
  const bool keep = !Prefs().GetString(PrefKeys::SignFirst).empty() && IsDayContinue(Now()) && !IsOverSevenDay() &&
                    !userData.SignData.empty();
  if (!keep) StartNewSignWeek();
}

void UserData::StartNewSignWeek() {
  // The last claim stays known (a new week does not make its day claimable again).
  Prefs().SetString(PrefKeys::SignFirst, "");
  const auto& days = GameData::GetInstance().SignData;
  userData.SignData.clear();
  for (int d = 1; d <= kWeekDays; ++d) {
    SignConfig day = days[d];
    day.day = d;
    day.sign = false;
    userData.SignData[d] = day;
  }
}

bool UserData::IsSign(int d) const {
  // Today is claimed already when the last claim is dated today or later.
  if (d == GetSignDayIndex() && ClaimedOnOrAfterToday()) return true;
  // Nothing of a week that has run out counts for the next one.
  if (SignWeekOver()) return false;
  return userData.SignData.at(d).sign;
}

void UserData::Sign() {
  // A clock set back to before the last claim's date pays nothing: one claim a calendar day.
  if (ClaimedOnOrAfterToday()) return;
  if (SignWeekOver()) StartNewSignWeek();
  const int d = GetSignDayIndex();
  SignConfig& day = userData.SignData.at(d);
  if (day.sign) return;
  const std::string stamp = ConvertDateTimeString(Now());
  if (d == 1) Prefs().SetString(PrefKeys::SignFirst, stamp);
  Prefs().SetString(PrefKeys::SignLast, stamp);
  day.sign = true;
  AddCoin(day.coin);
}

}  // namespace tallowfen
