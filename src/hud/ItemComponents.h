#pragma once

namespace tallowfen {

// The item bar and the item tutorials' overlay, by name for templates.
void RegisterItemComponents();

}  // namespace tallowfen
