#pragma once
// Glyph bitmaps packed into a few large textures (pages), so that all text shares one texture
// and draws in the same batches as the rest of the UI. Glyphs go on shelves, rows of about one
// height; a page that fills up is followed by another, and once there are as many pages as
// wanted, the page used longest ago is emptied for new glyphs. A page used this frame is never
// emptied (its glyphs are already in the frame's quads): the atlas grows by a page instead.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/sdl/Gl.h"

#include "engine/sdl/GlyphShaper.h"

namespace engine::sdl {

struct GlyphKey {
  int pixelSize = 0;
  int style = 0;
  std::uint32_t index = 0;
  bool operator<(const GlyphKey& o) const {
    return std::tie(pixelSize, style, index) < std::tie(o.pixelSize, o.style, o.index);
  }
};

// Where a glyph lies: its page (-1 for a glyph with no pixels, a space) and pixel rect there,
// and its bitmap's bearings.
struct AtlasGlyph {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;
  int left = 0, top = 0;
};

class GlyphAtlas {
 public:
  // Needs a current GL context.
  explicit GlyphAtlas(int pageSize = 1024, int wantedPages = 2);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph when it is in the atlas (and marks its page used this frame), or nullptr.
  const AtlasGlyph* Find(const GlyphKey& key);
  // Packs and uploads a glyph's bitmap; nullptr when it is larger than a page.
  const AtlasGlyph* Add(const GlyphKey& key, const GlyphBitmap& bitmap);
  GLuint Texture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
  int PageSize() const { return size_; }
  std::size_t Pages() const { return pages_.size(); }
  std::size_t Glyphs() const { return glyphs_.size(); }

  void EndFrame() { ++frame_; }

 private:
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  struct Page {
    GLuint texture = 0;
    std::vector<Shelf> shelves;
    int top = 0;  // where the next shelf starts
    std::uint64_t lastUsed = 0;
  };
  bool Place(Page& page, int w, int h, int& x, int& y);
  int NewPage();
  void Empty(int page);

  int size_;
  std::size_t wanted_;
  std::vector<Page> pages_;
  std::map<GlyphKey, AtlasGlyph> glyphs_;
  std::uint64_t frame_ = 1;
};

}  // namespace engine::sdl
