#pragma once
// Reading one database cell as the type its column stands for. A cell of another storage class
// is accepted only when the conversion loses nothing (an INTEGER in a REAL column, a REAL with
// no fraction in an INTEGER column, an INTEGER in a TEXT column); anything else yields a
// description of the mismatch instead of a guess. A REAL must be finite.

#include <optional>
#include <string>

#include "engine/SqliteValue.h"

namespace tallowfen {

// Each returns an empty string on success, otherwise what is wrong with the cell.
std::string ReadIntCell(const engine::SqliteValue& cell, int& out);
std::string ReadRealCell(const engine::SqliteValue& cell, double& out);
// NULL reads as absent.
std::string ReadTextCell(const engine::SqliteValue& cell, std::optional<std::string>& out);

}  // namespace tallowfen
