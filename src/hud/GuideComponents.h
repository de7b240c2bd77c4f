#pragma once
// Registers the first-play tutorial's components by name.

namespace tallowfen {
void RegisterGuideComponents();
}
