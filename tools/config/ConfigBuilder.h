#pragma once
// Turns the reviewed SQL text of the configuration into the SQLite file the game ships.

#include <filesystem>
#include <string>
#include <vector>

namespace tallowfen {

class ConfigBuilder {
 public:
  // Runs every SQL file, in the given order, in one transaction on a fresh database, checks the
  // result and only then moves it to output, so a failed build never leaves a file behind that
  // looks current. Returns an empty text on success, otherwise why it failed.
  static std::string Build(const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& sqlFiles);
};

}  // namespace tallowfen
