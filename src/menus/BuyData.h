#pragma once
// A purchase offered during a round, handed to the confirmation panel by the item bar.

namespace tallowfen {

struct BuyData {
  // 1: a special arrow kind for this round; 2: one perfect-aim charge.
  int BuyType = 0;
  // The arrow kind (2 … 6) for type 1; the aid id 2 for type 2.
  int id = 0;
  int price = 0;
};

}  // namespace tallowfen
