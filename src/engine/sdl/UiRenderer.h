#pragma once
// Draws the UI draw list over the 3D picture: images as tinted quads (sprites, fills, clip
// rectangles) and texts laid out into their rects, a quad per glyph from the glyph atlas. The frame's
// quads go into one vertex buffer and are drawn in batches of one kind each (software GL pays
// for every draw), in an order that gives every pixel the list's own.
//
// Besides pictures from the assets folder, a few sprites are drawn procedurally so panels and
// buttons can have soft shapes without shipping images:
//   "builtin/rounded"  a rectangle with rounded corners (radius a fifth of the shorter side, at most 28 px × scale)
//   "builtin/pill"     fully rounded ends (radius half the shorter side; a circle when square)
//   "builtin/circle"   a disc as wide as the shorter side, centred
//   "builtin/ring"     a ring as wide as the shorter side, its band a quarter of the radius (with a
//                      radial fill: a countdown ring)
//   "builtin/star"     a five-pointed star, point up, as wide as the shorter side

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/GlProgram.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/UiDrawList.h"

namespace engine::sdl {

// One piece of a laid-out text: a run's words on one line, at an offset from the text rect's
// top-left corner (pixels, y down).
struct TextPiece {
  std::string text;
  Color color{1.0f};
  bool bold = false;
  bool italic = false;
  glm::vec2 offset{0.0f};
  int width = 0;
};

struct TextLayout {
  std::vector<TextPiece> pieces;
  int lineHeight = 0;
  int lines = 0;
};

// Measures a run of text in pixels (the text cache in the renderer; a fake in tests).
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual int Width(const std::string& text, int pixelSize, bool bold, bool italic) = 0;
  virtual int LineHeight(int pixelSize) = 0;
};

// Breaks runs into lines that fit maxWidth (when wrapping; words longer than a line stay whole),
// splits at newlines, and aligns every line in a box of the given size.
TextLayout LayoutText(const std::vector<TextRun>& runs, int pixelSize, bool wrap, float lineSpacing,
                      TextAnchor alignment, glm::vec2 box, TextMeasure& measure);

class UiRenderer {
 public:
  UiRenderer(TextureCache& textures, TextCache& text);
  ~UiRenderer();

  // Lays the list out into this frame's quads (no drawing yet). Returns the number of items.
  int Prepare(const UiDrawList& list);
  // Writes the depth of the quads that hide whatever lies under them (plain opaque colour) at the
  // near end, inside the given pixels, without touching colour: the scene drawn after that skips
  // the pixels the UI will cover anyway. Software GL pays per pixel shaded, and a card or a
  // panel can cover much of the screen. Leaves the viewport on the whole screen.
  void DrawOccluders(const Rect& pixels);
  // Draws the prepared quads over the picture.
  void Draw();
  // The draw calls Draw makes for the prepared quads.
  int Draws() const { return static_cast<int>(batches_.size()); }
  // Both, one after the other.
  int Render(const UiDrawList& list) {
    const int n = Prepare(list);
    Draw();
    return n;
  }
  // Drops cached layouts not used this frame.
  void EndFrame();

 private:
  // The shader a quad needs (see the UI fragment shader's kinds).
  enum Kind { kColor, kTextured, kRounded, kText, kGeneral, kKinds };
  // One quad to draw, with all the state it needs; the frame's quads share one vertex buffer.
  struct Quad {
    Kind kind = kColor;
    GLuint texture = 0;
    Color color{1.0f};
    glm::vec2 rectSize{0.0f};
    float cornerRadius = 0.0f;
    int shape = 0;  // 1 star, 2 ring, 3 disc (the GENERAL shader's uShape)
    int fillMethod = 0;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    int fillClockwise = 0;
    bool clipped = false;
    Rect clip;
    bool blend = true;
    bool square = true;  // its sides run along the screen's axes (its bounds are its shape)
    // Paints every pixel it covers with full opacity: nothing under it shows.
    bool Hides() const { return kind == kColor && (!blend || color.a >= 1.0f); }
    // Drawn with the same program, texture, blending and clip (so in one draw with the other).
    bool SameState(const Quad& other) const;
    std::pair<glm::vec2, glm::vec2> bounds;  // lowest and highest corner, pixels
  };
  // Quads drawn together: the first one's state, where their vertices start and how many.
  struct BatchRange {
    std::size_t quad = 0;
    GLint first = 0;
    GLsizei count = 0;
  };
  static constexpr std::size_t kFloatsPerVertex = 18;

  // localMin / localMax: where the quad lies across its element's rect (0 … 1), for the shapes
  // worked out from it (rounded corners, fills).
  void AddQuad(const Quad& quad, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
               glm::vec2 localMin = {0, 0}, glm::vec2 localMax = {1, 1});
  // A rounded rectangle of full opacity: its edge band blended, its inside plainly written.
  void AddOpaqueRounded(const Quad& quad, const std::array<glm::vec2, 4>& corners);
  void AddImage(const UiDrawItem& item, float uiScale);
  void AddText(const UiDrawItem& item);
  void DrawQuads();
  void SetScissor(const Rect& r);
  // Groups the frame's quads into batches (see Batch in the source) and lays out ordered_.
  void Batch();
  // Leaves out what a later quad of plain opaque colour paints over: quads wholly under one, and
  // the covered parts of plain-colour quads (a panel under a card shows only its rim). Software
  // GL pays for every pixel, and nested panels cover the same pixels several times.
  void DropHidden();

  TextureCache& textures_;
  TextCache& text_;
  std::unique_ptr<GlProgram> programs_[kKinds];
  std::unique_ptr<GlProgram> occluder_;  // depth only, at the near end
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  glm::vec2 screen_{1.0f};
  std::vector<Quad> quads_;
  std::vector<float> vertices_;  // six vertices per quad, in the list's order
  std::vector<float> ordered_;   // the same, batch by batch, as the vertex buffer holds them
  std::vector<GLint> slots_;     // where each quad's first vertex is in the buffer
  std::vector<BatchRange> batches_;
  // A batch while Batch forms it: its first and last quad, how many, and their bounds.
  struct Forming {
    std::size_t first = 0, last = 0, count = 0;
    std::pair<glm::vec2, glm::vec2> span;
  };
  std::vector<Forming> forming_;
  std::vector<std::size_t> next_;  // the next quad of the same batch
  // DropHidden's: the area of each later hiding quad, and pieces of one quad's area.
  using Area = std::pair<glm::vec2, glm::vec2>;
  std::vector<Area> covers_;
  std::vector<Area> pieces_, cut_;
  std::vector<Quad> keptQuads_;
  std::vector<float> keptVertices_;
  struct CachedLayout {
    TextLayout layout;
    bool used = false;
  };
  std::map<std::string, CachedLayout> layouts_;
  std::vector<GlyphQuad> glyphs_;  // scratch: one piece's glyphs
};

}  // namespace engine::sdl
