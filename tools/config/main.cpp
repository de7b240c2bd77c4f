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

int Usage() {
  std::fprintf(stderr,
               "usage: tallowfen-config check FILE\n"
               "       tallowfen-config build OUTPUT SQLFILE...\n");
  return 2;
}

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

int Build(const std::string& output, const std::vector<std::filesystem::path>& sqlFiles) {
  const std::string failure = tallowfen::ConfigBuilder::Build(output, sqlFiles);
  if (failure.empty()) return 0;
  std::fprintf(stderr, "tallowfen-config: %s\n", failure.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  if (args.size() >= 3 && args[0] == "build")
    return Build(args[1], std::vector<std::filesystem::path>(args.begin() + 2, args.end()));
  return Usage();
}
