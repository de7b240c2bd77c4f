/*
 * Measures the UI's text through SDL_ttf and turns it into quads cut from a glyph atlas. Both
 * paths start from one lazily opened font per style: measuring sets it to the wanted size and
 * remembers the result, while drawing shapes a run once, keeps its placed glyphs and looks them up
 * in the atlas again whenever the run is drawn. When no plain face was found, widths are 0, line
 * metrics fall back to the pixel size and no quads come out. EndFrame advances the frame count by
 * which idle runs are dropped, so it belongs once in each frame.
 */
#include "engine/sdl/TextCache.h"

#include "engine/sdl/GlyphFallback.h"
#include "engine/sdl/SystemFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace engine::sdl {

std::filesystem::path TextCache::FindFont(const std::filesystem::path& assetsDir, const std::string& file) {
  std::error_code ec;
  const auto bundled = assetsDir / "fonts" / file;
  if (std::filesystem::is_regular_file(bundled, ec)) return bundled;
  return FindSystemFont(file);
}

// When SDL_ttf does not start, faces_ stays empty and shaper_ null. Face turns back on an empty
// plain face, and Glyphs reaches the shaper only after Face has succeeded.
TextCache::TextCache(const std::filesystem::path& assetsDir) {
  if (TTF_Init() != 0) {
    Log::Error("text: cannot start SDL_ttf ({}); texts will not be drawn", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  // The position is the style number used by the other methods: bold adds 1 and italic adds 2, so
  // bold oblique is 3.
  const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  for (int i = 0; i < 4; ++i) faces_[i] = FindFont(assetsDir, files[i]);
  // A missing style falls back to the plain face rather than dropping the text.
  for (int i = 1; i < 4; ++i)
    if (faces_[i].empty()) faces_[i] = faces_[0];
  if (regular_.empty()) Log::Error("text: DejaVuSans.ttf not found (install fonts-dejavu-core); texts will not be drawn");
  shaper_ = std::make_unique<GlyphShaper>(std::array<std::filesystem::path, 4>{faces_[0], faces_[1], faces_[2], faces_[3]});
}

TextCache::~TextCache() {
  // Fonts must be closed before TTF_Quit, or it frees what they still point to.
  for (StyleFont& f : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Face(int style) {
  if (regular_.empty() || style < 0 || style > 3) return nullptr;
  StyleFont& f = fonts_[static_cast<std::size_t>(style)];
  // A face that failed to open stays null and is neither tried nor logged again.
  if (f.font || f.tried) return f.font;
  f.tried = true;
  // One font per style, opened from the bytes the shaper read, and set to each size as it is
  // needed: a font opened per size was a face (and a mapping of the file) per size.
  const std::vector<unsigned char>& bytes = shaper_->FaceBytes(style);
  // The stream reads straight from the shaper's bytes without copying them, so they must outlive
  // the font; the destructor closes the fonts while shaper_ still exists. The 1 hands the stream
  // to SDL_ttf to close.
  if (!bytes.empty())
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
      f.font = TTF_OpenFontRW(rw, 1, 16);
  if (!f.font) Log::Error("text: cannot open {} ({})", faces_[style].string(), TTF_GetError());
  f.size = 16;
  return f.font;
}

// One font serves all sizes of a style, so the returned pointer has the asked size only until the
// next call for that style.
TTF_Font* TextCache::Font(int pixelSize, bool bold, bool italic) {
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  TTF_Font* font = Face(style);
  if (!font) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  StyleFont& f = fonts_[static_cast<std::size_t>(style)];
  if (f.size != pixelSize) {
    if (TTF_SetFontSize(font, pixelSize) != 0) return nullptr;
    f.size = pixelSize;
  }
  return font;
}

namespace {

std::string Drawable(TTF_Font* font, const std::string& text) {
  return FoldMissingFullwidth(text, [font](char32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; });
}

}  // namespace

int TextCache::MeasureWidth(const std::string& text, int pixelSize, bool bold, bool italic) {
  if (text.empty()) return 0;
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  // Clamped before the key is built, so sizes 2 and 4 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 512);
  // Layout measures the same texts frame after frame; a size change costs the font its glyphs.
  auto key = std::make_tuple(text, pixelSize, style);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  TTF_Font* font = Font(pixelSize, bold, italic);
  if (!font) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, Drawable(font, text).c_str(), &w, &h);
  // Changing texts would grow the map without end; emptying it whole costs only measuring again.
  if (widths_.size() > 4096) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

const TextCache::Metrics* TextCache::MetricsOf(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  const auto key = std::make_pair(pixelSize, bold ? 1 : 0);
  if (auto it = metrics_.find(key); it != metrics_.end()) return &it->second;
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  // Addresses in a std::map survive later insertions, and nothing erases from this one, so the
  // pointer stays good.
  return &metrics_.emplace(key, Metrics{TTF_FontHeight(font), TTF_FontAscent(font)}).first->second;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
  const Metrics* m = MetricsOf(pixelSize, bold);
  return m ? m->height : pixelSize;
}

int TextCache::Ascent(int pixelSize, bool bold) {
  const Metrics* m = MetricsOf(pixelSize, bold);
  return m ? m->ascent : pixelSize;
}

const AtlasGlyph* TextCache::Glyph(int pixelSize, int style, std::uint32_t index) {
  const GlyphKey key{pixelSize, style, index};
  if (const AtlasGlyph* g = atlas_.Find(key)) return g;
  if (!shaper_->Rasterise(pixelSize, style, index, bitmap_)) return nullptr;
  return atlas_.Add(key, bitmap_);
}

void TextCache::Glyphs(const std::string& text, int pixelSize, bool bold, bool italic, std::vector<GlyphQuad>& out) {
  if (text.empty()) return;
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  pixelSize = GlyphShaper::ClampSize(pixelSize);
  auto key = std::make_tuple(text, pixelSize, style);
  auto it = runs_.find(key);
  if (it == runs_.end()) {
    // Which characters the face has does not depend on the size.
    TTF_Font* font = Face(style);
    // Nothing is stored on failure, so the next call tries again.
    if (!font || !shaper_->Shape(Drawable(font, text), pixelSize, style, shaped_)) return;
    Run run;
    for (const ShapedGlyph& s : shaped_) {
      const AtlasGlyph* g = Glyph(pixelSize, style, s.index);
      if (!g) continue;
      run.glyphs.push_back({s.index, s.penX, s.penY, g->left, g->top, g->width, g->height, 0, 0});
    }
    PlaceGlyphs(run.glyphs, shaper_->Ascent(pixelSize, style));
    it = runs_.emplace(std::move(key), std::move(run)).first;
  }
  it->second.lastUsed = frame_;
  const float page = static_cast<float>(atlas_.PageSize());
  for (const PlacedGlyph& p : it->second.glyphs) {
    if (p.width <= 0 || p.height <= 0) continue;
    // The run holds glyph indices, not atlas places, because the atlas may have let a glyph go
    // since; Glyph then rasterises it anew.
    const AtlasGlyph* g = Glyph(pixelSize, style, p.index);
    if (!g || g->page < 0) continue;
    GlyphQuad q;
    q.texture = atlas_.Texture(g->page);
    q.offset = {p.x, p.y};
    q.size = {g->width, g->height};
    q.uvMin = glm::vec2(static_cast<float>(g->x), static_cast<float>(g->y)) / page;
    q.uvMax = glm::vec2(static_cast<float>(g->x + g->width), static_cast<float>(g->y + g->height)) / page;
    out.push_back(q);
  }
}

void TextCache::EndFrame(int maxIdleFrames) {
  ++frame_;
  atlas_.EndFrame();
  for (auto it = runs_.begin(); it != runs_.end();) {
    // With 120 idle frames, a run last used in frame 10 goes when the count reaches 131.
    if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(maxIdleFrames)) {
      it = runs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
