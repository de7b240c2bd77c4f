#pragma once
// Runs of text laid out glyph by glyph as SDL_ttf lays out a run it renders (HarfBuzz over
// FreeType, hinted, kerned, pen positions floored to whole pixels), and single glyphs rasterised
// as coverage bitmaps: the pieces a glyph atlas is built from. A run put together from these
// lands on the same pixels as SDL_ttf's own picture of it, so texts look as they always did.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;
typedef struct hb_font_t hb_font_t;
typedef struct hb_buffer_t hb_buffer_t;

namespace engine::sdl {

// A glyph's coverage (one byte a pixel, rows top-down) and where it sits from the pen: left of
// it by `left`, its top row `top` pixels above the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> coverage;
};

// One glyph of a shaped run: the font's glyph index and its pen position in whole pixels from
// the run's origin (x right, y down from the baseline).
struct ShapedGlyph {
  std::uint32_t index = 0;
  int penX = 0;
  int penY = 0;
};

// A shaped glyph with its bitmap's size and bearings, and where the bitmap's top-left pixel goes
// in the run's picture (x right, y down from the picture's top-left).
struct PlacedGlyph {
  std::uint32_t index = 0;
  int penX = 0, penY = 0;
  int left = 0, top = 0, width = 0, height = 0;
  int x = 0, y = 0;
};

// Works out x and y as SDL_ttf places a run in its picture: the line's top at the picture's top,
// moved right by whatever reaches left of the origin and down by whatever rises above the line.
void PlaceGlyphs(std::vector<PlacedGlyph>& glyphs, int ascent);

class GlyphShaper {
 public:
  // The faces by style: regular, bold, oblique, bold oblique (see TextCache).
  explicit GlyphShaper(const std::array<std::filesystem::path, 4>& faces);
  ~GlyphShaper();
  GlyphShaper(const GlyphShaper&) = delete;
  GlyphShaper& operator=(const GlyphShaper&) = delete;

  // False when the style's face cannot be opened (out is then empty).
  bool Shape(const std::string& utf8, int pixelSize, int style, std::vector<ShapedGlyph>& out);
  bool Rasterise(int pixelSize, int style, std::uint32_t glyph, GlyphBitmap& out);
  // Pixels from the line's top to its baseline (SDL_ttf's ascent).
  int Ascent(int pixelSize, int style);

  // The pixel size fonts are opened at (SDL_ttf's range).
  static int ClampSize(int pixelSize);

 // The bytes of a style's font file, read once (empty when the file could not be read). Every
  // size of the style, here and in SDL_ttf, is opened from them: a face per file, not per size.
  const std::vector<unsigned char>& FaceBytes(int style) const;

 private:
  // One face per style, with one FreeType size object per pixel size in use; HarfBuzz's font
  // over the face follows the size made active.
  struct Style {
    std::vector<unsigned char> bytes;
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    bool tried = false;
    int activeSize = 0;
    std::map<int, std::pair<FT_Size, int>> sizes;  // pixel size -> (size object, ascent)
  };
  struct Face {
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    int ascent = 0;
  };
  // The style's face set to the pixel size; null when the face cannot be opened.
  bool Get(int pixelSize, int style, Face& out);
  Style* Open(int style);

  std::array<std::filesystem::path, 4> files_;
  FT_Library library_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  std::array<Style, 4> styles_;
};

}  // namespace engine::sdl
