#pragma once
// The state of the round being played: the level or PVP stage, the scene and target to build,
// the wind of the current shot, the counters of arrows, shots and rings, the three tasks and the
// round's result. Every gameplay component reads it; the scene, the arrow, the PVP panels and the
// level-selecting menus write it. One per run (GetInstance).

#include <array>
#include <string>

#include "data/ArrowConfig.h"
#include "data/DataDefine.h"
#include "data/LevelConfig.h"
#include "data/LevelData.h"
#include "data/PvpLevelConfig.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class GameConfig {
 public:
  // Levels per chapter; chapter c holds the ids (c - 1) * 30 + 1 … c * 30.
  static constexpr int LevelNum = 30;
  // How far targets, the hero and the arrow's start sit towards -z along the shooting axis.
  static constexpr float PreLen = 36.0f;
  // How far in front of the shooter an arrow begins its flight.
  static constexpr float ArrowStartLen = 2.0f;

  // GameMode values. Anything but SingleMode counts as PVP.
  static constexpr int SingleMode = 1;
  static constexpr int PvpMode = 2;

  static GameConfig& GetInstance();

  GameConfig();

  // ---- round start ----------------------------------------------------------------------------
  // Single-player round (also a retry): CurData from data, counters from config and the player's
  // equipment. Uses up a special arrow the player had equipped.
  void InitCurData();
  // PVP match (also a retry): both sides get five shots, a random side begins.
  void InitCurDataPVP();
  // The computer opponent's five planned rings, drawn from pvpConfig.Level.
  void RandomBulls();

  // ---- shots ----------------------------------------------------------------------------------
  bool CanShoot();
  bool CanShootPVP();
  void Shoot();
  void ShootPlayer0();

  void AddArrow(int n);
  void AddHit(int n);
  void AddHitPlayer0(int n);
  void AddHitPlayer1(int n);

  // One landed shot: bull is 0 (miss), 1 … 10 (ring) or 11 (bull's-eye).
  void OneShootResult(int bull);
  void OneShootResultPlayer0(int bull);
  void OneShootResultPlayer1(int bull);
  // A gift box hit in a bonus level, worth its points.
  void OneShootResultSp(int points);
  // A gift box of that colour (1 red, 2 yellow, 3 blue) hit in a bonus level: counted by its
  // colour, and worth 5 points when it has the colour on show (2 when not), ten times as many on
  // the first bonus play of this level today. Returns the points.
  int CountGift(int colour, bool colourOnShow);
  // This level's record has no play of today yet (or none at all).
  bool FirstBonusPlayToday() const;

  void TaskOneJudge();
  void TaskTwoJudge();
  void TaskThreeJudge();

  // ---- round end ------------------------------------------------------------------------------
  // A won single-player round: stars, score, medal and coins, stored in the player's progress,
  // and the next level / chapter opened.
  void CalResult();
  // A bonus level (always a win).
  void CalResultSp();
  // The end of a PVP match: a win or a draw pays twice the fee.
  void CalResultPVP();

  bool IsSpLevel() const;
  // The arrow models nocked in the hands: the player's and the opponent's.
  std::string GetShowArrow() const;
  std::string GetShowArrowPlayer1() const;

  // ---- state ----------------------------------------------------------------------------------
  std::string SelectCJ = "prefab/cj/scene-1";
  float Wind = 0.0f;
  int WindDir = 0;  // 1 blows towards +x, 0 towards -x
  std::string JianBa = "prefab/jianba/jianba_guding_1";
  engine::Handle<engine::Node> JianBaCenter;
  int MapIndex = 0;  // chapter shown or played, from 0
  int LevelId = 0;
  LevelData data;     // the stored record before the round; id -1 when the level is locked
  LevelData CurData;  // the record the round builds
  LevelConfig config;
  PvpLevelConfig pvpConfig;
  DataDefine PlayerData;  // the PVP opponent's equipment
  std::array<int, 5> bulls{};
  int GameMode = SingleMode;
  int turn = 1;  // PVP: 1 the player, 2 the opponent
  int sex = 1;   // the opponent's hero: 1 male, 2 female
  std::string PlayerId = "Player";
  int HitNumPlayer1 = 0;
  int CurBullPlayer1 = 0;
  int TotalBullPlayer1 = 0;
  int ArrowNum = 0;
  int HitNum = 0;
  int CurBull = 0;
  int TotalBull = 0;
  int Coin = 0;
  int MissNum = 0;
  int MoreThan9 = 0;
  int MoreThan10 = 0;
  int BullEye = 0;
  bool BowRangeEnough = true;
  // A shot of this round was drawn with the aim assist on: the round earns no medal.
  bool AimAssisted = false;
  int handSpeed = 10;
  int breathLimite = 0;
  int JianbaSpeed = 25;
  int ColorTime = 1;
  int red = 0;
  int yellow = 0;
  int blue = 0;
  ArrowConfig DefWind;
  bool StartInitGame = false;

 private:
  // Whether task type / number is met by the counters after a shot (types 2, 3, 5).
  bool TaskMetAfterShot(int type, int number) const;
  // Ends the round at once as a three-star win (the quick-unlock switch).
  void QuickWin();
  // The arrow in use and the bow's reach, at the start of either kind of round.
  void TakeEquipment(double targetDistance);
  // Stores the round's result and opens what it earned.
  void StoreResult(int score, int star, bool metal);
  void UnlockAfterWin();
};

}  // namespace tallowfen
