#pragma once
// Whether the player's save file on disk loads back into the progress the game holds: the file
// is read the way the next start reads it, and both are compared in the save's own text form.

#include <optional>
#include <string>

namespace tallowfen::app {

// Nothing when it loads back (or when there is no progress yet); otherwise what is wrong.
std::optional<std::string> SaveLoadsBack();

}  // namespace tallowfen::app
