#pragma once
// Looks at a preferences database before it is opened for good: a damaged one (too large, not a
// database, failing its own check, tables the game does not know) is set aside, so that the game
// starts with default preferences instead of stopping or losing the player's progress. An empty
// file is no damage (no preferences yet), nor is a disk that fails while the file is looked at.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::preferences_file {

// Why the database at file cannot be used; none when it can, or when nothing is there.
// Throws UnusableFileError when something other than a file (a folder, a FIFO) stands there.
std::optional<std::string> FindDamage(const std::filesystem::path& file, std::uintmax_t maxBytes);

// Moves the damaged file (and SQLite's journal beside it) to file + ".corrupt", numbered when
// that name is taken; returns the new name.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace engine::preferences_file
