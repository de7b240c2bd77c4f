// Scoring of single shots, the task judges and the round results.

#include <algorithm>
#include <any>
#include <cmath>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {

namespace {

constexpr int kBullsEye = 11;
// A bull's-eye is worth 10 in a level and 12 in a duel.
constexpr int kBullsEyePvpPoints = 12;

// Task types: 1 is the total (task one only), 4 is judged once at the end of a won round.
constexpr int kTaskMoreThan9 = 2;
constexpr int kTaskMoreThan10 = 3;
constexpr int kTaskFewMisses = 4;
constexpr int kTaskBullsEye = 5;

// Every arrow left in the quiver at the end of a won round is worth this much.
constexpr int kPointsPerArrowLeft = 10;
constexpr int kQuickWinScore = 300;

void Publish(const char* name) { MSGCenter::GetInstance().RunListener(name); }
void Publish(const char* name, int value) {
  MSGCenter::GetInstance().RunListener(name, std::any(value));
}

}  // namespace

void GameConfig::OneShootResult(int bull) {
  CurBull = bull;
  Publish(MsgDefine::Msg_JianbaBlink, bull);

  TotalBull += std::min(bull, 10);
  if (bull == 0) ++MissNum;
  if (bull >= 9) ++MoreThan9;
  if (bull >= 10) ++MoreThan10;

  if (bull >= kBullsEye) {
    ++BullEye;
    // A perfect-aim charge already guaranteed this bull's-eye, so it wins no arrows back.
    if (!UserData::GetInstance().HaveMiaozhun()) {
      AddArrow(2);
      Publish(MsgDefine::Msg_ArrowBack, 2);
      Publish(MsgDefine::Msg_IncreaseArrowNum, 2);
    }
    Publish(MsgDefine::Msg_JianbaPerfect);
  }
  if (bull == 9 || bull == 10) {
    AddArrow(1);
    Publish(MsgDefine::Msg_IncreaseArrowNum, 1);
    Publish(MsgDefine::Msg_ArrowBack, 1);
    Publish(MsgDefine::Msg_JianbaGreate);
  }

  Publish(MsgDefine::Msg_BullNum);
  TaskOneJudge();
  TaskTwoJudge();
  TaskThreeJudge();
}

namespace {

// The duel's rules for either side: no arrows won back and no tasks.
void ScorePvpShot(int bull, int& current, int& total) {
  current = bull;
  Publish(MsgDefine::Msg_JianbaBlink, bull);
  total += bull <= 10 ? bull : kBullsEyePvpPoints;
  if (bull >= kBullsEye) {
    Publish(MsgDefine::Msg_HitResult, kBullsEyePvpPoints);
    Publish(MsgDefine::Msg_JianbaPerfect);
  }
  if (bull == 9 || bull == 10) Publish(MsgDefine::Msg_JianbaGreate);
  Publish(MsgDefine::Msg_BullNum);
}

}  // namespace

void GameConfig::OneShootResultPlayer0(int bull) { ScorePvpShot(bull, CurBull, TotalBull); }

void GameConfig::OneShootResultPlayer1(int bull) {
  ScorePvpShot(bull, CurBullPlayer1, TotalBullPlayer1);
}

void GameConfig::OneShootResultSp(int points) {
  CurBull = points;
  TotalBull += points;
  Publish(MsgDefine::Msg_BullNum);
}

int GameConfig::CountGift(int colour, bool colourOnShow) {
  if (colour == 3)
    ++blue;
  else if (colour == 2)
    ++yellow;
  else if (colour == 1)
    ++red;
  const int points = colourOnShow ? 5 : 2;
  return FirstBonusPlayToday() ? points * 10 : points;
}

bool GameConfig::FirstBonusPlayToday() const {
  if (data.id == -1 || !data.lastTime || data.lastTime->empty()) return true;
  const engine::LocalDateTime last = UserData::GetTime(*data.lastTime);
  const engine::LocalDateTime now = UserData::Now();
  return last.year != now.year || last.month != now.month || last.day != now.day;
}

bool GameConfig::TaskMetAfterShot(int type, int number) const {
  switch (type) {
    case kTaskMoreThan9: return MoreThan9 >= number;
    case kTaskMoreThan10: return MoreThan10 >= number;
    case kTaskBullsEye: return BullEye >= number;
    default: return false;
  }
}

void GameConfig::TaskOneJudge() {
  if (CurData.OneComplete || TotalBull < config.TaskOneScore) return;
  CurData.OneComplete = true;
  Publish(MsgDefine::Msg_TaskComplte, 1);
}

void GameConfig::TaskTwoJudge() {
  if (CurData.TwoComplete || !TaskMetAfterShot(config.TaskTwoType, config.TaskTwoNum)) return;
  CurData.TwoComplete = true;
  Publish(MsgDefine::Msg_TaskComplte, 2);
}

void GameConfig::TaskThreeJudge() {
  if (CurData.ThreeComplete || !TaskMetAfterShot(config.TaskThreeType, config.TaskThreeNum))
    return;
  CurData.ThreeComplete = true;
  Publish(MsgDefine::Msg_TaskComplte, 3);
}

void GameConfig::CalResult() {
  if (config.TaskTwoType == kTaskFewMisses && MissNum < config.TaskTwoNum)
    CurData.TwoComplete = true;
  if (config.TaskThreeType == kTaskFewMisses && MissNum < config.TaskThreeNum)
    CurData.ThreeComplete = true;

  CurData.Score = TotalBull + kPointsPerArrowLeft * ArrowNum;
  // An assisted round keeps its score and stars; the medal stays for unaided aim.
  if (CurData.Score >= config.MetalScore && !AimAssisted) CurData.Metal = true;

  CurData.Star += CurData.OneComplete ? 1 : 0;
  CurData.Star += CurData.TwoComplete ? 1 : 0;
  CurData.Star += CurData.ThreeComplete ? 1 : 0;

  // Computed in single precision on purpose: 1.2f * 100 lands just above 120 and pays 121, which
  // is what the reward has always been.
  const float factor = static_cast<float>(CurData.Star - 1) * 0.4f + 1.2f;
  const float reward = factor * static_cast<float>(config.TaskOneScore);
  Coin = static_cast<int>(std::ceil(reward));
  UserData::GetInstance().AddCoin(Coin);

  if (GameData::quickUnlock)
    StoreResult(kQuickWinScore, 3, true);
  else
    StoreResult(std::max(data.Score, CurData.Score), std::max(data.Star, CurData.Star),
                data.Metal || CurData.Metal);
  UnlockAfterWin();
}

void GameConfig::CalResultSp() {
  CurData.Star = 0;
  CurData.Metal = false;
  CurData.OneComplete = true;
  CurData.TwoComplete = true;
  CurData.ThreeComplete = true;

  Coin = static_cast<int>(
      std::ceil(static_cast<float>(config.id) + static_cast<float>(TotalBull)));
  UserData::GetInstance().AddCoin(Coin);

  StoreResult(GameData::quickUnlock ? kQuickWinScore : std::max(data.Score, CurData.Score), 0,
              false);
  UnlockAfterWin();
}

void GameConfig::CalResultPVP() {
  // A draw counts for the player.
  if (TotalBull < TotalBullPlayer1) return;
  Coin = 2 * pvpConfig.Fee;
  UserData::GetInstance().AddCoin(Coin);
}

void GameConfig::StoreResult(int score, int star, bool metal) {
  UserData::GetInstance().ChangeLevelInfo(config.Chapter, config.id, score, star, metal);
}

void GameConfig::UnlockAfterWin() {
  UserData& user = UserData::GetInstance();
  const GameData& gameData = GameData::GetInstance();

  // The stars are counted after this round's result has been stored.
  const int next = config.Chapter + 1;
  if (!user.IsChapterUnlock(next)) {
    const ChapterConfig* nextChapter = gameData.chapterData.Find(next);
    if (nextChapter && user.GetChapterStar(config.Chapter) >= nextChapter->UnlockStarNum)
      user.UnlockChapter(next);
  }

  // The chapter's last level opens nothing here; the next chapter opens by stars.
  if (config.Level + 1 <= LevelNum && !user.IsLevelUnlock(config.Chapter, config.id + 1))
    user.UnlockLevel(config.Chapter, config.id + 1);
}

}  // namespace tallowfen
