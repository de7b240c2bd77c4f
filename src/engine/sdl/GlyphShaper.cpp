/*
 * Turns UTF-8 text into positioned glyph indices with HarfBuzz, and single glyphs into grey
 * bitmaps with FreeType. Shaping, rasterising and ascent lookups all go through Get, which opens
 * the style's face on first use, finds or creates the size object, and makes it active for both
 * libraries. The active size is state shared by a style's callers, so a glyph is loaded straight
 * after Get. PlaceGlyphs is separate and works only on the metrics it is handed.
 */
#include "engine/sdl/GlyphShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// SDL_ttf's own settings: hinted outlines, grey antialiasing, kerning on and ligatures off.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// 26.6 fixed point to whole pixels, rounding down for negatives too, where plain division would
// round towards zero: 100 gives 1, -100 gives -2.
int Floor26(hb_position_t v) { return static_cast<int>(v >= 0 ? v / 64 : -((-v + 63) / 64)); }
int Ceil26(FT_Long v) { return static_cast<int>(v >= 0 ? (v + 63) / 64 : -((-v) / 64)); }

}  // namespace

// Both minimums start at 0, so the run only ever shifts right or down. With left -2 at pen 0, minX
// is -2: that glyph lands at x 0, and one at pen 10 with left 1 lands at 13.
void PlaceGlyphs(std::vector<PlacedGlyph>& glyphs, int ascent) {
  int minX = 0, minY = 0;
  for (const PlacedGlyph& g : glyphs) {
    if (g.width <= 0 || g.height <= 0) continue;
    minX = std::min(minX, g.penX + g.left);
    minY = std::min(minY, ascent + g.penY - g.top);
  }
  for (PlacedGlyph& g : glyphs) {
    g.x = g.penX + g.left - minX;
    g.y = ascent + g.penY - g.top - minY;
  }
}

GlyphShaper::GlyphShaper(const std::array<std::filesystem::path, 4>& faces) : files_(faces) {
  if (FT_Init_FreeType(&library_) != 0) {
    Log::Error("text: cannot start FreeType; texts will not be drawn");
    library_ = nullptr;
  }
  buffer_ = hb_buffer_create();
}

GlyphShaper::~GlyphShaper() {
  for (Style& st : styles_) {
    if (st.hb) hb_font_destroy(st.hb);
    // The face frees its size objects with it.
    if (st.face) FT_Done_Face(st.face);
  }
  hb_buffer_destroy(buffer_);
  if (library_) FT_Done_FreeType(library_);
}

int GlyphShaper::ClampSize(int pixelSize) { return std::clamp(pixelSize, 4, 512); }

const std::vector<unsigned char>& GlyphShaper::FaceBytes(int style) const {
  static const std::vector<unsigned char> none;
  if (style < 0 || style > 3) return none;
  const_cast<GlyphShaper*>(this)->Open(style);
  return styles_[static_cast<std::size_t>(style)].bytes;
}

// Does not check the style's range; callers must. Each style gets one attempt, so a failure is
// remembered and logged no more than once.
GlyphShaper::Style* GlyphShaper::Open(int style) {
  Style& st = styles_[static_cast<std::size_t>(style)];
  if (st.tried) return st.face ? &st : nullptr;
  st.tried = true;
  if (files_[static_cast<std::size_t>(style)].empty()) return nullptr;
  std::ifstream in(files_[static_cast<std::size_t>(style)], std::ios::binary);
  st.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // FreeType reads from this memory without copying it, so bytes must stay unchanged for as long
  // as the face lives.
  if (st.bytes.empty() || !library_ ||
      FT_New_Memory_Face(library_, st.bytes.data(), static_cast<FT_Long>(st.bytes.size()), 0, &st.face) != 0) {
    Log::Error("text: cannot open {}", files_[static_cast<std::size_t>(style)].string());
    st.face = nullptr;
    return nullptr;
  }
  return &st;
}

bool GlyphShaper::Get(int pixelSize, int style, Face& out) {
  if (style < 0 || style > 3) return false;
  Style* st = Open(style);
  if (!st) return false;
  pixelSize = ClampSize(pixelSize);
  auto it = st->sizes.find(pixelSize);
  if (it == st->sizes.end()) {
    FT_Size size = nullptr;
    if (FT_New_Size(st->face, &size) != 0) return false;
    // FT_Set_Char_Size acts on the face's active size, hence the activation first. With resolution
    // 0 meaning 72 dpi, a point is a pixel: size 16 is passed as 1024.
    if (FT_Activate_Size(size) != 0 ||
        FT_Set_Char_Size(st->face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) {
      FT_Done_Size(size);
      // The size active before was replaced, so 0, which no clamped size equals, forces the next
      // Get to activate again.
      st->activeSize = 0;
      return false;
    }
    const int ascent = Ceil26(FT_MulFix(st->face->ascender, st->face->size->metrics.y_scale));
    it = st->sizes.emplace(pixelSize, std::make_pair(size, ascent)).first;
    st->activeSize = 0;  // made active above, but HarfBuzz has not heard of it yet
  }
  if (st->activeSize != pixelSize) {
    if (FT_Activate_Size(it->second.first) != 0) return false;
    // HarfBuzz takes its scale from the face's current size, so this must follow the activation.
    if (!st->hb) {
      st->hb = hb_ft_font_create_referenced(st->face);
      hb_ft_font_set_load_flags(st->hb, kLoadFlags);
    } else {
      hb_ft_font_changed(st->hb);
    }
    st->activeSize = pixelSize;
  }
  out.face = st->face;
  out.hb = st->hb;
  out.ascent = it->second.second;
  return true;
}

bool GlyphShaper::Shape(const std::string& utf8, int pixelSize, int style, std::vector<ShapedGlyph>& out) {
  out.clear();
  Face face;
  if (!Get(pixelSize, style, face)) return false;
  Face* f = &face;
  hb_buffer_reset(buffer_);
  hb_buffer_add_utf8(buffer_, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  // Left to right with no script guessed, as SDL_ttf shapes: the font's default script's
  // features apply (for DejaVu: hinted advances without pair kerning).
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_feature_t features[2];
  features[0] = {HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  features[1] = {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(f->hb, buffer_, features, 2);
  unsigned int count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  out.reserve(count);
  hb_position_t x = 0, y = 0;
  for (unsigned int i = 0; i < count; ++i) {
    // Positions are summed in 26.6 and floored per glyph, so fractions carry over: advances of 100
    // put pens at 0, 1 and 3. After shaping, codepoint holds a glyph index, not a character.
    out.push_back({info[i].codepoint, Floor26(x + pos[i].x_offset), -Floor26(-(y + pos[i].y_offset))});
    x += pos[i].x_advance;
    y += pos[i].y_advance;
  }
  return true;
}

bool GlyphShaper::Rasterise(int pixelSize, int style, std::uint32_t glyph, GlyphBitmap& out) {
  out = GlyphBitmap{};
  Face face;
  Face* f = Get(pixelSize, style, face) ? &face : nullptr;
  if (!f || FT_Load_Glyph(f->face, glyph, kLoadFlags) != 0) return false;
  FT_GlyphSlot slot = f->face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // Copied row by row because FreeType's pitch may differ from the width, while coverage is
  // tightly packed.
  for (int row = 0; row < out.height; ++row)
    std::memcpy(out.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width),
                bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch, static_cast<std::size_t>(out.width));
  return true;
}

// Without a usable face the requested size itself, unclamped, stands in for the ascent.
int GlyphShaper::Ascent(int pixelSize, int style) {
  Face face;
  return Get(pixelSize, style, face) ? face.ascent : pixelSize;
}

}  // namespace engine::sdl
