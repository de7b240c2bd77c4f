#include "gameplay/GameConfig.h"

#include <any>
#include <cstdlib>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Runtime.h"

namespace tallowfen {

namespace {

constexpr int kPvpShots = 5;

// The planned rings of the opponent's first three shots are drawn from 6 … 11, an 11 standing
// for a bull's-eye worth 12; the last two make up a difference of at most 24. So the plan can
// only ever meet a target total within these bounds.
constexpr int kPlanLowest = 3 * 6 - 24;
constexpr int kPlanHighest = 3 * 12 + 24;

ArrowConfig PlainArrow() {
  // The configuration may not be read yet when the round state is first made.
  if (auto* gameData = engine::Runtime::Current().FindGlobal<GameData>())
    if (const ArrowConfig* plain = gameData->arrowData.Find(1)) return *plain;
  ArrowConfig plain;
  plain.id = 1;
  return plain;
}

}  // namespace

GameConfig& GameConfig::GetInstance() { return engine::Runtime::Current().Global<GameConfig>(); }

GameConfig::GameConfig() : DefWind(PlainArrow()) {}

void GameConfig::InitCurData() {
  UserData& user = UserData::GetInstance();

  CurData = data;
  CurData.Star = 0;
  CurData.Score = 0;
  CurData.Metal = false;
  AimAssisted = false;
  CurData.OneComplete = false;
  CurData.TwoComplete = false;
  CurData.ThreeComplete = false;

  ArrowNum = config.ArrowNum + user.GetJiandaiLevel();
  HitNum = config.HitChance;

  red = yellow = blue = 0;
  CurBull = TotalBull = Coin = 0;
  MissNum = MoreThan9 = MoreThan10 = BullEye = 0;

  handSpeed = config.HandSpeed;
  breathLimite = config.BreathSpeed;
  JianbaSpeed = config.MoveSpeed;

  TakeEquipment(config.JianBaDistance);
}

void GameConfig::InitCurDataPVP() {
  CurBull = TotalBull = CurBullPlayer1 = TotalBullPlayer1 = Coin = 0;
  HitNum = kPvpShots;
  HitNumPlayer1 = kPvpShots;

  turn = engine::Runtime::Current().GetRandom().Range(1, 3);

  handSpeed = pvpConfig.HandSpeed;
  breathLimite = pvpConfig.BreathSpeed;
  JianbaSpeed = pvpConfig.MoveSpeed;

  TakeEquipment(pvpConfig.JianBaDistance);
}

void GameConfig::TakeEquipment(double targetDistance) {
  UserData& user = UserData::GetInstance();
  const GameData& gameData = GameData::GetInstance();

  // A special arrow lasts one round: it leaves the player's possessions now and the equipment
  // falls back to the plain arrow, while DefWind keeps it until the round is over.
  const int arrow = user.GetEquipArrow();
  DefWind = gameData.arrowData[arrow];
  user.LockArrow(arrow);

  BowRangeEnough = gameData.bowData[user.GetEquipBow()].Reaches(targetDistance);
}

void GameConfig::RandomBulls() {
  auto& random = engine::Runtime::Current().GetRandom();
  const int level = pvpConfig.Level;
  int lowest = 5 * level - 5;
  int highest = 5 * level + 3;
  // A stage strength whose whole target range lies out of the plan's reach would redraw for
  // ever; aim at the nearest total the plan can meet instead.
  if (lowest > kPlanHighest) lowest = highest = kPlanHighest;
  if (highest < kPlanLowest) lowest = highest = kPlanLowest;

  int gap = 0;
  do {
    const int target = random.Range(lowest, highest + 1);
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
      const int d = random.Range(6, 12);
      bulls[k] = d == 11 ? 12 : d;
      sum += bulls[k];
    }
    gap = std::abs(target - sum);
  } while (gap > 24);

  if (gap == 24) {
    bulls[3] = 12;
    bulls[4] = 12;
  } else {
    bulls[3] = gap / 2;
    bulls[4] = gap - gap / 2;
  }
}

bool GameConfig::CanShoot() {
  if (GameMode != SingleMode) return CanShootPVP();
  if (GameData::quickUnlock) {
    QuickWin();
    return false;
  }
  return ArrowNum > 0 && HitNum > 0;
}

bool GameConfig::CanShootPVP() {
  if (GameData::quickUnlock) {
    QuickWin();
    return false;
  }
  return HitNum > 0 || HitNumPlayer1 > 0;
}

void GameConfig::QuickWin() {
  CurData.OneComplete = true;
  CurData.TwoComplete = true;
  CurData.ThreeComplete = true;
  CurData.Star = 3;
  CurData.Score = 300;
}

void GameConfig::Shoot() {
  if (GameMode == SingleMode) {
    AddArrow(-1);
    AddHit(-1);
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_DecreaseArrowNum, std::any(1));
  } else if (turn == 1) {
    AddHitPlayer0(-1);
  } else {
    AddHitPlayer1(-1);
  }
}

void GameConfig::ShootPlayer0() { AddHitPlayer0(-1); }

void GameConfig::AddArrow(int n) {
  ArrowNum += n;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ArrowNum);
}

void GameConfig::AddHit(int n) {
  HitNum += n;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_HitNum);
}

void GameConfig::AddHitPlayer0(int n) {
  HitNum += n;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_HitNum);
}

void GameConfig::AddHitPlayer1(int n) {
  HitNumPlayer1 += n;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_HitNum);
}

bool GameConfig::IsSpLevel() const {
  if (GameMode == PvpMode) return false;
  return config.id % 5 == 0 && config.id % LevelNum != 0;
}

std::string GameConfig::GetShowArrow() const {
  return "prefab/arrow/jian_" + std::to_string(DefWind.id);
}

std::string GameConfig::GetShowArrowPlayer1() const {
  return "prefab/arrow/jian_" + std::to_string(PlayerData.EquipArrow);
}

}  // namespace tallowfen
