// tallowfen-config: builds the configuration database from its SQL text and checks a
// configuration database against what the game reads.
//
//   tallowfen-config check FILE
//   tallowfen-config build OUTPUT SQLFILE...

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ConfigBuilder.h"
#include "data/ConfigChecker.h"

namespace {

// The findings are what the caller asked for, so they go to stdout even when the exit code is 1.
int Check(const std::string& file) {
  const auto problems = tallowfen::ConfigChecker::CheckFile(file);
  for (const auto& p : problems) std::printf("%s\n", p.ToString().c_str());
  if (problems.empty()) {
    std::printf("%s: configuration is complete\n", file.c_str());
    return 0;
  }
  std::printf("%s: %zu problem%s\n", file.c_str(), problems.size(),
              problems.size() == 1 ? "" : "s");
  return 1;
}

// Silent on success. A failed build exits with 1, which keeps it apart from the 2 that Usage
// returns for a wrong call.
int Build(const std::string& output, const std::vector<std::filesystem::path>& sqlFiles) {
  const std::string failure = tallowfen::ConfigBuilder::Build(output, sqlFiles);
  if (failure.empty()) return 0;
  std::fprintf(stderr, "tallowfen-config: %s\n", failure.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Builds tallowfen's configuration database from its SQL text, and checks a configuration "
               "database against what the game reads.",
               "tallowfen-config"};
  cli.set_version_flag("--version", std::string("tallowfen-config ") + TALLOWFEN_VERSION);
  cli.require_subcommand(1, 1);
  std::string file, output;
  std::vector<std::filesystem::path> sqlFiles;
  CLI::App* check = cli.add_subcommand("check", "Check FILE: every table, column, key and value range the game "
                                                "relies on (exit 0 when clean, 1 naming each problem)");
  check->add_option("FILE", file, "Configuration database to check")->required();
  CLI::App* build = cli.add_subcommand("build", "Build the configuration database OUTPUT from SQL files");
  build->add_option("OUTPUT", output, "Database to write")->required();
  build->add_option("SQLFILE", sqlFiles, "SQL text, in order")->required();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; a wrong call exits 2, as the game's own command line does.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  if (check->parsed()) return Check(file);
  return Build(output, sqlFiles);
}
