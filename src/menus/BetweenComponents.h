#pragma once
// Registers the between-rounds screens (shop, missions, sign-in calendar, gift box) by name.

namespace tallowfen {
void RegisterBetweenComponents();
}
