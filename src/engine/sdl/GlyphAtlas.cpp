#include "engine/sdl/GlyphAtlas.h"

#include <algorithm>

namespace engine::sdl {

// One byte of coverage per pixel, read by the text shader as alpha. WebGL 2 has no texture
// swizzle, so there the page is an alpha texture; the desktop swizzles a red one to (1, 1, 1, r).
#ifdef __EMSCRIPTEN__
constexpr GLint kCoverageInternal = GL_ALPHA;
constexpr GLenum kCoverageFormat = GL_ALPHA;
#else
constexpr GLint kCoverageInternal = GL_R8;
constexpr GLenum kCoverageFormat = GL_RED;
#endif
namespace {
// A pixel left clear around every glyph, so filtering never reaches into a neighbour.
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int wantedPages)
    : size_(std::max(pageSize, 16)), wanted_(static_cast<std::size_t>(std::max(wantedPages, 1))) {}

GlyphAtlas::~GlyphAtlas() {
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
}

const AtlasGlyph* GlyphAtlas::Find(const GlyphKey& key) {
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) return nullptr;
  if (it->second.page >= 0) pages_[static_cast<std::size_t>(it->second.page)].lastUsed = frame_;
  return &it->second;
}

bool GlyphAtlas::Place(Page& page, int w, int h, int& x, int& y) {
  // The lowest shelf tall enough that wastes no more than a third of its height.
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves)
    if (s.height >= h && s.height * 2 <= h * 3 + 2 && s.used + w <= size_ && (!best || s.height < best->height)) best = &s;
  if (!best) {
    if (page.top + h > size_) return false;
    page.shelves.push_back({page.top, h, 0});
    page.top += h + kGap;
    best = &page.shelves.back();
  }
  x = best->used;
  y = best->y;
  best->used += w + kGap;
  return true;
}

int GlyphAtlas::NewPage() {
  Page p;
  glGenTextures(1, &p.texture);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  // One byte a pixel, read by the text shader as alpha.
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, kCoverageInternal, size_, size_, 0, kCoverageFormat, GL_UNSIGNED_BYTE, clear.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
#ifndef __EMSCRIPTEN__
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pages_.push_back(std::move(p));
  return static_cast<int>(pages_.size()) - 1;
}

void GlyphAtlas::Empty(int page) {
  for (auto it = glyphs_.begin(); it != glyphs_.end();)
    it = it->second.page == page ? glyphs_.erase(it) : std::next(it);
  Page& p = pages_[static_cast<std::size_t>(page)];
  p.shelves.clear();
  p.top = 0;
}

const AtlasGlyph* GlyphAtlas::Add(const GlyphKey& key, const GlyphBitmap& bitmap) {
  AtlasGlyph g;
  g.left = bitmap.left;
  g.top = bitmap.top;
  g.width = bitmap.width;
  g.height = bitmap.height;
  if (g.width > 0 && g.height > 0) {
    if (g.width > size_ || g.height > size_) return nullptr;
    int page = -1;
    for (std::size_t i = 0; i < pages_.size() && page < 0; ++i)
      if (Place(pages_[i], g.width, g.height, g.x, g.y)) page = static_cast<int>(i);
    if (page < 0 && pages_.size() >= wanted_) {
      // Every page is full: the one used longest ago, unless it was used this frame.
      std::size_t oldest = 0;
      for (std::size_t i = 1; i < pages_.size(); ++i)
        if (pages_[i].lastUsed < pages_[oldest].lastUsed) oldest = i;
      if (pages_[oldest].lastUsed < frame_) {
        Empty(static_cast<int>(oldest));
        if (Place(pages_[oldest], g.width, g.height, g.x, g.y)) page = static_cast<int>(oldest);
      }
    }
    if (page < 0) {
      page = NewPage();
      Place(pages_[static_cast<std::size_t>(page)], g.width, g.height, g.x, g.y);
    }
    g.page = page;
    Page& p = pages_[static_cast<std::size_t>(page)];
    p.lastUsed = frame_;
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, kCoverageFormat, GL_UNSIGNED_BYTE, bitmap.coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }
  return &(glyphs_[key] = g);
}

}  // namespace engine::sdl
