// tallowfen-config: builds the configuration database from its SQL text and checks a
// configuration database against what the game reads.
//
//   tallowfen-config check FILE
//   tallowfen-config build OUTPUT SQLFILE...

#include <cstdio>
#include <string>
#include <vector>

#include "ConfigBuilder.h"
#include "data/ConfigChecker.h"

namespace {

constexpr const char* kUsage =
    "usage: tallowfen-config check FILE\n"
    "       tallowfen-config build OUTPUT SQLFILE...\n"
    "\n"
    "  check FILE     check a configuration database against what the game reads (exit 0 when clean)\n"
    "  build OUT SQL  build a configuration database from its SQL text\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

// Asked for: stdout and success; a wrong call: stderr and exit 2.
int Usage(bool asked) {
  std::fputs(kUsage, asked ? stdout : stderr);
  return asked ? 0 : 2;
}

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

// Chooses the command by the exact number of arguments as well as by name. "check a.db" has two
// and runs Check; "check" alone or "check a.db b.db" falls through to the usage text on stderr.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return Usage(true);
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("tallowfen-config %s\n", TALLOWFEN_VERSION);
    return 0;
  }
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  // Three arguments are the least: the word build, the output and one script. The scripts keep
  // their command-line order, which matters because ConfigBuilder runs them in that order, so
  // tables must be created before rows are inserted.
  if (args.size() >= 3 && args[0] == "build")
    return Build(args[1], std::vector<std::filesystem::path>(args.begin() + 2, args.end()));
  return Usage(false);
}
