#pragma once
// The fonts of the UI's text: runs measured by SDL2_ttf (layout), and drawn glyph by glyph from
// a glyph atlas, each glyph rasterised once per face and pixel size and shared by every text
// that shows it, so a counter that changes costs no rasterising and no texture of its own. A
// run's glyphs land where SDL_ttf would draw them (see GlyphShaper). Glyphs are coverage only,
// tinted when drawn; runs unused for a while are forgotten.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/Gl.h"
#include <glm/glm.hpp>

#include "engine/sdl/GlyphAtlas.h"
#include "engine/sdl/GlyphShaper.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// One glyph to draw: its atlas page and place there, and its pixel rect from the run's top-left
// corner (y down; the run's box is the one SDL_ttf would render, the line's height tall).
struct GlyphQuad {
  GLuint texture = 0;
  glm::ivec2 offset{0};
  glm::ivec2 size{0};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

class TextCache {
 public:
  // Finds DejaVu in the assets' fonts/ folder or among the system's fonts; logs once when there is none
  // (text is then skipped, the rest of the frame still draws).
  explicit TextCache(const std::filesystem::path& assetsDir);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool HasFont() const { return !regular_.empty(); }
  // Appends the glyphs of one run of text at a pixel size (none for an empty string). Needs a
  // current GL context: new glyphs go into the atlas.
  void Glyphs(const std::string& text, int pixelSize, bool bold, bool italic, std::vector<GlyphQuad>& out);
  // Width of a run in pixels without keeping a texture (layout).
  int MeasureWidth(const std::string& text, int pixelSize, bool bold = false, bool italic = false);
  int LineHeight(int pixelSize, bool bold = false);
  int Ascent(int pixelSize, bool bold = false);

  // Called once per frame: forgets runs not used for maxIdleFrames frames.
  void EndFrame(int maxIdleFrames = 120);
  std::size_t Size() const { return runs_.size(); }
  const GlyphAtlas& Atlas() const { return atlas_; }

  // Where the font files are looked for, in order (tests).
  static std::filesystem::path FindFont(const std::filesystem::path& assetsDir, const std::string& file);

 private:
  // The style's font (set to whatever size it was last used at); null when it cannot be opened.
  TTF_Font* Face(int style);
  // The style's font set to the pixel size.
  TTF_Font* Font(int pixelSize, bool bold, bool italic = false);
  struct Metrics {
    int height = 0, ascent = 0;
  };
  const Metrics* MetricsOf(int pixelSize, bool bold);

  struct Run {
    std::vector<PlacedGlyph> glyphs;
    std::uint64_t lastUsed = 0;
  };
  // The glyph in the atlas, rasterised and added when it is not (or no longer) there.
  const AtlasGlyph* Glyph(int pixelSize, int style, std::uint32_t index);
  // Faces by style: regular, bold, oblique, bold oblique.
  std::filesystem::path faces_[4];
  const std::filesystem::path& regular_ = faces_[0];
  bool ttfStarted_ = false;
  struct StyleFont {
    TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;
  };
  std::array<StyleFont, 4> fonts_;
  std::map<std::pair<int, int>, Metrics> metrics_;
  std::map<std::tuple<std::string, int, int>, int> widths_;
  std::unique_ptr<GlyphShaper> shaper_;
  GlyphAtlas atlas_;
  GlyphBitmap bitmap_;  // scratch
  std::vector<ShapedGlyph> shaped_;  // scratch
  std::map<std::tuple<std::string, int, int>, Run> runs_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
