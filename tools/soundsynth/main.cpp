// tallowfen-soundsynth OUTDIR: writes every clip the game plays as OUTDIR/<name>.ogg.

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "soundsynth/ClipCatalog.h"
#include "soundsynth/OggWriter.h"

int main(int argc, char** argv) {
  using namespace tallowfen::soundsynth;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    fmt::print("usage: tallowfen-soundsynth OUTDIR\n\nWrites every sound clip of the game as OUTDIR/<name>.ogg.\n");
    return 0;
  }
  if (argc != 2) {
    fmt::print(stderr, "usage: tallowfen-soundsynth OUTDIR\n");
    return 2;
  }
  try {
    const std::filesystem::path outDir = argv[1];
    engine::Files::EnsureWritableDir(outDir);
    // Recipes share nothing (each seeds its own noise), so they are made side by side and still
    // come out the same byte for byte; this keeps the build step short.
    std::vector<std::future<Clip>> jobs;
    for (const ClipRecipe& recipe : ClipCatalog::All())
      jobs.push_back(std::async(std::launch::async, [name = recipe.name] { return ClipCatalog::Synthesise(name); }));
    double seconds = 0.0;
    for (auto& job : jobs) {
      const Clip clip = job.get();
      OggWriter::Write(outDir / (clip.name + ".ogg"), clip, OggWriter::QualityFor(clip));
      seconds += clip.Seconds();
    }
    fmt::print("soundsynth: {} clips, {:.1f} s of sound in {}\n", ClipCatalog::All().size(), seconds,
               outDir.string());
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "soundsynth: {}\n", e.what());
    return 1;
  }
}
