#pragma once
// Everything a player owns: the purse, the equipment, the possessions and the unlocked chapters.
// The player's progress is one of these; the round state keeps a second one for the PVP
// opponent's equipment.

#include <map>

#include "data/ArrowConfig.h"
#include "data/BowConfig.h"
#include "data/ChapterData.h"
#include "data/ComConfig.h"
#include "data/HeroConfig.h"
#include "data/SignConfig.h"

namespace tallowfen {

struct DataDefine {
  int Coin = 0;
  int EquipBow = 0;
  int JianDaiNum = 0;  // extra arrows from the quiver upgrade
  int EquipArrow = 0;  // 1 is the plain arrow
  int EquipEffect = 0;  // arrow trail, 0 = none
  bool Miaozhun = false;  // holds one perfect-aim charge
  int EquipHero = 0;  // 1 the male hero, otherwise the female one

  // Copies of the configuration records, taken when the item was unlocked.
  std::map<int, BowConfig> OwnGong;
  std::map<int, ArrowConfig> OwnArrow;
  std::map<int, ComConfig> OwnCom;
  std::map<int, ChapterData> Chapters;
  std::map<int, SignConfig> SignData;  // the current sign-in week, days 1 … 7
  std::map<int, HeroConfig> HeroData;
};

}  // namespace tallowfen
