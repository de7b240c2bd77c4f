/*
 * Turns runs of text into GL textures and keeps both the opened fonts and the finished textures
 * for reuse. Get looks a run up by text, size and style; on a miss it opens the font through Font,
 * renders, converts and uploads. Fonts stay open until the destructor, while textures age: Get
 * stamps an entry with the frame counter and EndFrame advances that counter and deletes stale
 * ones. Get, EndFrame and the destructor make GL calls, so the context must be current for them.
 */
#include "engine/sdl/TextCache.h"

#include "engine/sdl/GlyphFallback.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace engine::sdl {

// The first match wins, so a font in the assets takes precedence over the system's. The error_code
// overload keeps an unreadable folder from throwing; an empty path means not found.
std::filesystem::path TextCache::FindFont(const std::filesystem::path& assetsDir, const std::string& file) {
  std::error_code ec;
  for (const auto& dir : {assetsDir / "fonts", std::filesystem::path("/usr/share/fonts/truetype/dejavu")}) {
    auto candidate = dir / file;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

TextCache::TextCache(const std::filesystem::path& assetsDir) {
  if (TTF_Init() != 0) {
    Log::Error("text: cannot start SDL_ttf ({}); texts will not be drawn", TTF_GetError());
    return;
  }
  // Set only after a successful start, so the destructor balances TTF_Init exactly. On the early
  // return above, the faces stay empty and Font answers null.
  ttfStarted_ = true;
  // The order must match the style index Font computes: bold adds 1 and italic adds 2, so bold
  // italic is 3.
  const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  for (int i = 0; i < 4; ++i) faces_[i] = FindFont(assetsDir, files[i]);
  // A missing style falls back to the plain face rather than dropping the text.
  for (int i = 1; i < 4; ++i)
    if (faces_[i].empty()) faces_[i] = faces_[0];
  if (regular_.empty()) Log::Error("text: DejaVuSans.ttf not found (install fonts-dejavu-core); texts will not be drawn");
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  // Fonts must be closed before TTF_Quit, or it frees what they still point to.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

// Opens each size and style once. A failed open is stored as null too, so it is logged once and
// not retried.
TTF_Font* TextCache::Font(int pixelSize, bool bold, bool italic) {
  if (regular_.empty()) return nullptr;
  // Clamped before the key is made, so sizes 600 and 512 share one font.
  pixelSize = std::clamp(pixelSize, 4, 512);
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  auto key = std::make_pair(pixelSize, style);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(faces_[style].c_str(), pixelSize);
  if (!font) Log::Error("text: cannot open {} ({})", faces_[style].string(), TTF_GetError());
  fonts_[key] = font;
  return font;
}

namespace {

// Measuring and rendering both pass their text through here, so a measured width belongs to the
// same characters that are drawn.
std::string Drawable(TTF_Font* font, const std::string& text) {
  return FoldMissingFullwidth(text, [font](char32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; });
}

}  // namespace

int TextCache::MeasureWidth(const std::string& text, int pixelSize, bool bold, bool italic) {
  TTF_Font* font = Font(pixelSize, bold, italic);
  if (!font || text.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, Drawable(font, text).c_str(), &w, &h);
  return w;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  return font ? TTF_FontHeight(font) : pixelSize;
}

int TextCache::Ascent(int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  return font ? TTF_FontAscent(font) : pixelSize;
}

// The reference points into a map node, so later insertions leave it valid; it lasts until
// EndFrame drops the entry. Failures return the shared empty texture and are not stored, so the
// next call tries again.
const TextTexture& TextCache::Get(const std::string& text, int pixelSize, bool bold, bool italic) {
  static const TextTexture none{};
  auto key = std::make_tuple(text, pixelSize, (bold ? 1 : 0) + (italic ? 2 : 0));
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex;
  }
  TTF_Font* font = Font(pixelSize, bold, italic);
  if (!font || text.empty()) return none;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, Drawable(font, text).c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return none;
  // On a little-endian machine this format lies in memory as R, G, B, A bytes, which is what the
  // GL_RGBA upload reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return none;

  Entry e;
  e.tex.width = rgba->w;
  e.tex.height = rgba->h;
  e.lastUsed = frame_;
  glGenTextures(1, &e.tex.texture);
  glBindTexture(GL_TEXTURE_2D, e.tex.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // SDL may pad its rows: a pitch of 416 bytes means 104 pixels per row even if the text is 101
  // wide. The setting is global to the context, so it goes back to 0 after the upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // There are no mipmaps here, and GL's default minifying filter needs them; without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return entries_.emplace(key, e).first->second.tex;
}

// With a limit of 120, an entry last used in frame 10 survives frame 130 and is deleted when the
// counter reaches 131.
void TextCache::EndFrame(int maxIdleFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(maxIdleFrames)) {
      glDeleteTextures(1, &it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
