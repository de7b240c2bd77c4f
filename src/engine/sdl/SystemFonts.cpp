#include "engine/sdl/SystemFonts.h"

#ifdef __EMSCRIPTEN__

namespace engine::sdl {

// A page sees no fonts of the system's: the web build packages its own (assets/fonts).
std::filesystem::path FindSystemFont(const std::string&) { return {}; }

}  // namespace engine::sdl

#else

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine::sdl {

namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ConfigFree {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// Our own configuration, loaded once and freed at exit, rather than fontconfig's process-wide
// one, which it keeps until FcFini (and a leak checker reports at exit).
FcConfig* Config() {
  static const std::unique_ptr<FcConfig, ConfigFree> config(FcInitLoadConfigAndFonts());
  return config.get();
}

}  // namespace

std::filesystem::path FindSystemFont(const std::string& file) {
  // Every font fontconfig lists, by file; the name is what picks the face, so a family with more
  // faces than ours (or fonts the user added) cannot hand back the wrong one.
  std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
  std::unique_ptr<FcObjectSet, ObjectSetFree> objects(FcObjectSetBuild(FC_FILE, nullptr));
  FcConfig* config = Config();
  if (!config || !pattern || !objects) return {};
  std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(config, pattern.get(), objects.get()));
  if (!fonts) return {};
  std::filesystem::path found;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch || !path) continue;
    const std::filesystem::path candidate(reinterpret_cast<const char*>(path));
    std::error_code ec;
    // The lowest path wins, so the choice does not depend on the order of fontconfig's cache.
    if (candidate.filename() == file && std::filesystem::is_regular_file(candidate, ec) &&
        (found.empty() || candidate < found))
      found = candidate;
  }
  return found;
}

}  // namespace engine::sdl

#endif  // __EMSCRIPTEN__
