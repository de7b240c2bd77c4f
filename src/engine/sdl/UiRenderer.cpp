/*
 * Turns a list of UI images and texts into quads and draws them with as few GL calls as their
 * order allows. Prepare builds the quads and their vertices, drops or cuts what later quads cover,
 * groups the rest into batches and uploads them; Draw and DrawOccluders then work from that
 * buffer, so Prepare has to run first. The quad list and the vertex list run in step, six vertices
 * to a quad, and whatever reorders one must reorder the other. Text is broken into lines by
 * LayoutText, whose results are kept per element until EndFrame finds them unused. Screen
 * coordinates run upwards, while offsets inside a text box run downwards from its top.
 */
#include "engine/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/Shaders.h"

namespace engine::sdl {
namespace {

// A word, a single blank or a line break. The run index leads back to the colour and style the
// text is shown in.
struct Token {
  std::string text;
  std::size_t run;
  enum { Word, Space, Newline } kind;
};

// Each blank gives a token of its own and a tab counts as one space: "a  b" yields a word, two
// spaces and a word. A run's end also ends a word. Scanning by bytes leaves UTF-8 characters
// whole, since their bytes beyond ASCII never equal a blank or a newline.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> out;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        out.push_back({"", r, Token::Newline});
        ++i;
      } else if (s[i] == ' ' || s[i] == '\t') {
        out.push_back({" ", r, Token::Space});
        ++i;
      } else {
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n') ++j;
        out.push_back({s.substr(i, j - i), r, Token::Word});
        i = j;
      }
    }
  }
  return out;
}

// An anchor that is neither left nor right, or neither upper nor lower, is centred along that
// axis; LayoutText relies on this.
bool IsLeft(TextAnchor a) { return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft; }
bool IsRight(TextAnchor a) { return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight; }
bool IsUpper(TextAnchor a) { return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight; }
bool IsLower(TextAnchor a) { return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight; }

// Lets LayoutText measure through the text cache while knowing only the TextMeasure interface. The
// line height is that of the upright regular face, whatever styles the line mixes.
class CacheMeasure : public TextMeasure {
 public:
  explicit CacheMeasure(TextCache& cache) : cache_(cache) {}
  int Width(const std::string& text, int px, bool bold, bool italic) override {
    return cache_.MeasureWidth(text, px, bold, italic);
  }
  int LineHeight(int px) override { return cache_.LineHeight(px); }

 private:
  TextCache& cache_;
};

}  // namespace

// Works in two passes: tokens are first dealt out to lines, then each line's tokens are merged
// into pieces with an offset from the box's top-left corner. Text without tokens still counts as
// one line, with no pieces.
TextLayout LayoutText(const std::vector<TextRun>& runs, int px, bool wrap, float lineSpacing, TextAnchor alignment,
                      glm::vec2 box, TextMeasure& measure) {
  TextLayout layout;
  // At least one pixel, so that a tiny spacing cannot pile all lines onto one row. A height of 20
  // with a spacing of 1.2 gives 24.
  layout.lineHeight = std::max(1, static_cast<int>(std::lround(measure.LineHeight(px) * lineSpacing)));
  // The lines below hold pointers into this vector, so it must not change while they are in use.
  const std::vector<Token> tokens = Tokenize(runs);

  // Greedy line breaking over whole words.
  std::vector<std::vector<const Token*>> lines(1);
  int lineWidth = 0;
  for (const Token& t : tokens) {
    auto& line = lines.back();
    if (t.kind == Token::Newline) {
      lines.emplace_back();
      lineWidth = 0;
      continue;
    }
    const int w = measure.Width(t.text, px, runs[t.run].bold, runs[t.run].italic);
    // Blanks that open the text or follow a newline are dropped here too, as their line is still
    // empty.
    if (t.kind == Token::Space && line.empty()) continue;  // no leading blanks on a wrapped line
    bool hasWord = false;
    for (const Token* k : line) hasWord = hasWord || k->kind == Token::Word;
    // A word moves down only if the line already has one, so a word wider than the box stands
    // alone and overflows instead of leaving an empty line above it. In a box 100 wide with 80
    // used, a word of 20 still fits and one of 21 wraps.
    if (wrap && t.kind == Token::Word && hasWord && lineWidth + w > static_cast<int>(box.x)) {
      lines.emplace_back();
      lineWidth = 0;
    }
    lines.back().push_back(&t);
    lineWidth += w;
  }

  layout.lines = static_cast<int>(lines.size());
  const int total = layout.lines * layout.lineHeight;
  float top = 0.0f;
  // Text taller than its box sticks out instead of being cut: 60 pixels in a box of 40 start at
  // -20 when anchored low and at -10 when centred.
  if (!IsUpper(alignment)) top = IsLower(alignment) ? box.y - static_cast<float>(total) : (box.y - static_cast<float>(total)) * 0.5f;

  for (std::size_t li = 0; li < lines.size(); ++li) {
    // The blank before a wrapped word stayed on the upper line; left there, it would push
    // right-aligned and centred text off its place.
    auto& line = lines[li];
    while (!line.empty() && line.back()->kind == Token::Space) line.pop_back();
    // Neighbouring tokens of one run become one piece (one texture, kerning kept).
    std::vector<TextPiece> pieces;
    for (const Token* t : line) {
      const TextRun& run = runs[t->run];
      // Compared by look and not by run, so neighbouring runs of the same colour and style merge
      // as well.
      if (!pieces.empty() && pieces.back().color == run.color && pieces.back().bold == run.bold &&
          pieces.back().italic == run.italic) {
        pieces.back().text += t->text;
      } else {
        pieces.push_back({t->text, run.color, run.bold, run.italic, {}, 0});
      }
    }
    int width = 0;
    for (auto& p : pieces) {
      // The joined text is measured afresh, because kerning can make it differ from the sum of its
      // tokens.
      p.width = measure.Width(p.text, px, p.bold, p.italic);
      width += p.width;
    }
    float x = 0.0f;
    if (!IsLeft(alignment)) x = IsRight(alignment) ? box.x - static_cast<float>(width) : (box.x - static_cast<float>(width)) * 0.5f;
    const float y = top + static_cast<float>(static_cast<int>(li) * layout.lineHeight);
    for (auto& p : pieces) {
      // Only the stored offset is rounded; x itself runs on unrounded, so rounding errors do not
      // add up along the line.
      p.offset = {std::round(x), std::round(y)};
      x += static_cast<float>(p.width);
      layout.pieces.push_back(std::move(p));
    }
  }
  return layout;
}

UiRenderer::UiRenderer(TextureCache& textures, TextCache& text) : textures_(textures), text_(text) {
  // DrawQuads picks a program by the quad's kind, so each name has to stand at the index of the
  // kind it is compiled for.
  static constexpr const char* kDefines[kKinds] = {"COLOR", "TEXTURED", "ROUNDED", "TEXT", "GENERAL"};
  for (int k = 0; k < kKinds; ++k)
    programs_[k] = std::make_unique<GlProgram>(shaders::kUiVertex, shaders::WithDefine(shaders::kUiFragment, kDefines[k]).c_str());
  // Built from the same vertex shader source as the visible quads and drawn from the same vertex
  // array, so an occluder lands where its quad will.
  occluder_ = std::make_unique<GlProgram>(shaders::WithDefine(shaders::kUiVertex, "NEAREST").c_str(),
                                          shaders::WithDefine(shaders::kUiFragment, "COLOR").c_str());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The attribute sizes below add up to 18 floats, the six that differ by corner and the twelve
  // that AddQuad repeats. Their order must match what AddQuad writes and what the vertex shader
  // reads.
  const GLsizei stride = sizeof(float) * kFloatsPerVertex;
  // Position, texture coordinates, place in the rect, colour, rect size and corner radius,
  // fill, shape.
  const int sizes[] = {2, 2, 2, 4, 3, 4, 1};
  int offset = 0;
  for (GLuint a = 0; a < 7; ++a) {
    glEnableVertexAttribArray(a);
    // The offset is counted in floats and turned into bytes here: the colour, after three pairs,
    // starts at byte 24.
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * offset));
    offset += sizes[a];
  }
  glBindVertexArray(0);
}

// Needs the GL context in which the objects were made to be current.
UiRenderer::~UiRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// Appends one quad and its six vertices, two triangles sharing the diagonal from bottom-left to
// top-right. The bottom corners take uvMax.y because texture rows run downwards, while l0 and l1,
// the place within the whole rect, run upwards with the corners.
void UiRenderer::AddQuad(const Quad& quad, const std::array<glm::vec2, 4>& c, glm::vec2 uvMin, glm::vec2 uvMax,
                         glm::vec2 l0, glm::vec2 l1) {
  // Corners bottom-left, bottom-right, top-right, top-left; texture rows run top-down.
  const float corner[6][6] = {
      {c[0].x, c[0].y, uvMin.x, uvMax.y, l0.x, l0.y}, {c[1].x, c[1].y, uvMax.x, uvMax.y, l1.x, l0.y},
      {c[2].x, c[2].y, uvMax.x, uvMin.y, l1.x, l1.y}, {c[0].x, c[0].y, uvMin.x, uvMax.y, l0.x, l0.y},
      {c[2].x, c[2].y, uvMax.x, uvMin.y, l1.x, l1.y}, {c[3].x, c[3].y, uvMin.x, uvMin.y, l0.x, l1.y},
  };
  // Repeated on each vertex instead of set as uniforms, so quads that differ in colour, size or
  // fill can still share one draw call.
  const float same[kFloatsPerVertex - 6] = {quad.color.r,
                                            quad.color.g,
                                            quad.color.b,
                                            quad.color.a,
                                            quad.rectSize.x,
                                            quad.rectSize.y,
                                            quad.cornerRadius,
                                            static_cast<float>(quad.fillMethod),
                                            quad.fillAmount,
                                            static_cast<float>(quad.fillOrigin),
                                            static_cast<float>(quad.fillClockwise),
                                            static_cast<float>(quad.shape)};
  for (const auto& v : corner) {
    vertices_.insert(vertices_.end(), v, v + 6);
    vertices_.insert(vertices_.end(), same, same + (kFloatsPerVertex - 6));
  }
  Quad q = quad;
  q.bounds = {glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])), glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))};
  // True for a quad whose sides run along the screen's axes, also after a quarter turn or a
  // mirroring. The comparison is exact: only then are the bounds the very area the quad covers,
  // which DropHidden and Batch build on.
  q.square = (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
             (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
  quads_.push_back(q);
}

// Splits an opaque rounded rectangle into four blended strips and an unblended middle. At 200 by
// 100 with a radius of 12 the band is 13 wide, and the middle is 174 by 74.
void UiRenderer::AddOpaqueRounded(const Quad& quad, const std::array<glm::vec2, 4>& c) {
  // The band as wide as the corners (and a pixel for the smoothed edge) is cut and blended; what
  // it encloses is covered whole, so blending it would only cost.
  const glm::vec2 size = quad.rectSize;
  const float band = std::ceil(quad.cornerRadius) + 1.0f;
  // Too small to leave a middle worth drawing apart. Rects without width or height also end here,
  // before the divisions below.
  if (size.x <= 2.0f * band + 1.0f || size.y <= 2.0f * band + 1.0f) {
    AddQuad(quad, c, {0, 0}, {1, 1});
    return;
  }
  const glm::vec2 ux = (c[1] - c[0]) / size.x, uy = (c[3] - c[0]) / size.y;  // one pixel along each side
  // Each part keeps the whole rect's size and radius and gets its own stretch of the local
  // coordinates, so the shader rounds the corners as if the rectangle were drawn in one go.
  auto part = [&](Kind kind, bool blend, glm::vec2 from, glm::vec2 to) {  // in pixels across the rect
    Quad q = quad;
    q.kind = kind;
    q.blend = blend;
    const std::array<glm::vec2, 4> corners = {c[0] + ux * from.x + uy * from.y, c[0] + ux * to.x + uy * from.y,
                                              c[0] + ux * to.x + uy * to.y, c[0] + ux * from.x + uy * to.y};
    AddQuad(q, corners, from / size, to / size, from / size, to / size);
  };
  part(kRounded, true, {0, 0}, {size.x, band});                               // bottom
  part(kRounded, true, {0, size.y - band}, {size.x, size.y});                 // top
  part(kRounded, true, {0, band}, {band, size.y - band});                     // left
  part(kRounded, true, {size.x - band, band}, {size.x, size.y - band});       // right
  part(kColor, false, {band, band}, {size.x - band, size.y - band});          // inside
}

void UiRenderer::AddImage(const UiDrawItem& item, float uiScale) {
  std::array<glm::vec2, 4> corners = item.corners;
  // Taken from the sides rather than the bounds, so a turned element keeps its own width and
  // height.
  const glm::vec2 size(glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0]));
  Quad q;
  if (item.sprite == "builtin/star") {
    q.shape = 1;
  } else if (item.sprite == "builtin/ring") {
    q.shape = 2;
  } else if (item.sprite == "builtin/circle") {
    q.shape = 3;
  } else if (item.sprite == "builtin/rounded") {
    // A fifth of the shorter side, with a cap that scales with the screen: at scale 1, 200 by 100
    // gives 20, and 400 by 300 gives 28 instead of 60.
    q.cornerRadius = std::min(std::min(size.x, size.y) * 0.2f, 28.0f * uiScale);
  } else if (item.sprite == "builtin/pill") {
    q.cornerRadius = std::min(size.x, size.y) * 0.5f;
  } else if (!item.sprite.empty()) {
    const GlTexture& t = textures_.Get(item.sprite);
    // A picture that was not found has id 0, and the quad is then drawn as a plain colour further
    // down.
    q.texture = t.id;
    if (q.texture && item.preserveAspect && t.width > 0 && t.height > 0 && size.x > 0 && size.y > 0) {
      // Shrink to the picture's aspect, centred.
      const float want = static_cast<float>(t.width) / static_cast<float>(t.height);
      glm::vec2 f(1.0f);
      // Only one side shrinks. A picture twice as wide as high, in a box of 100 by 100, gets f.y =
      // 0.5 and is left with 25 empty pixels above and below.
      if (size.x / size.y > want) f.x = want * size.y / size.x; else f.y = size.x / want / size.y;
      const glm::vec2 ux = corners[1] - corners[0], uy = corners[3] - corners[0];
      const glm::vec2 o = corners[0] + ux * (1.0f - f.x) * 0.5f + uy * (1.0f - f.y) * 0.5f;
      corners = {o, o + ux * f.x, o + ux * f.x + uy * f.y, o + uy * f.y};
    }
  }
  if (item.imageType == ImageType::Filled) {
    // An empty fill covers nothing, so no quad is made at all.
    if (item.fillAmount <= 0.0f) return;
    q.fillMethod = item.fillMethod == FillMethod::Horizontal ? 1 : item.fillMethod == FillMethod::Vertical ? 2 : 3;
  }
  q.fillAmount = std::clamp(item.fillAmount, 0.0f, 1.0f);
  q.fillOrigin = item.fillOrigin;
  q.fillClockwise = item.fillClockwise ? 1 : 0;
  q.color = item.color;
  q.rectSize = size;
  // Chooses the narrowest program that can draw the quad. Fills and shapes need the general one,
  // and so does a picture with rounded corners.
  if (q.fillMethod != 0 || q.shape != 0)
    q.kind = kGeneral;
  else if (q.cornerRadius > 0.0f)
    q.kind = q.texture ? kGeneral : kRounded;
  else
    q.kind = q.texture ? kTextured : kColor;
  q.clipped = item.clipped;
  q.clip = item.clip;
  // Splitting pays only for full opacity; a translucent middle would have to be blended anyway.
  if (q.kind == kRounded && q.color.a >= 1.0f)
    AddOpaqueRounded(q, corners);
  else
    AddQuad(q, corners, {0, 0}, {1, 1});
}

// Fetches or makes the text's layout, then adds one quad per glyph.
void UiRenderer::AddText(const UiDrawItem& item) {
  if (item.runs.empty() || !text_.HasFont()) return;
  const int px = std::max(1, static_cast<int>(std::lround(item.fontSize)));
  const bool boldAll = item.fontStyle == FontStyle::Bold || item.fontStyle == FontStyle::BoldItalic;
  const bool italicAll = item.fontStyle == FontStyle::Italic || item.fontStyle == FontStyle::BoldItalic;
  std::vector<TextRun> runs = item.runs;
  // The element's style is merged into a copy of the runs first, since both the key and the layout
  // need the final style.
  for (auto& r : runs) {
    r.bold = r.bold || boldAll;
    r.italic = r.italic || italicAll;
  }

  // Layouts are kept while the element shows the same text at the same size.
  std::string key = std::to_string(item.nodeId) + '|' + std::to_string(px) + '|' + std::to_string(item.rect.width) + '|' +
                    std::to_string(item.rect.height) + '|' + std::to_string(static_cast<int>(item.alignment)) + '|' +
                    (item.wrap ? "w" : "n") + std::to_string(item.lineSpacing);
  // The pieces store their colours, so the key must hold them. The element's position is left out:
  // offsets are relative to its box, and a text that only moves keeps its layout.
  for (const auto& r : runs)
    key += '|' + r.text + '#' + std::to_string(r.color.r) + std::to_string(r.color.g) + std::to_string(r.color.b) +
           std::to_string(r.color.a) + (r.bold ? "b" : "") + (r.italic ? "i" : "");
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    CacheMeasure measure(text_);
    it = layouts_.emplace(key, CachedLayout{LayoutText(runs, px, item.wrap, item.lineSpacing, item.alignment,
                                                        item.rect.Size(), measure), false}).first;
  }
  // Keeps the layout alive through the next EndFrame.
  it->second.used = true;

  // The rect runs upwards, so its top is YMax and the downward offsets are subtracted from it.
  const float left = item.rect.x;
  const float top = item.rect.YMax();
  for (const TextPiece& p : it->second.layout.pieces) {
    // Glyphs appends to the list, so the last piece's quads have to go first.
    glyphs_.clear();
    text_.Glyphs(p.text, px, p.bold, p.italic, glyphs_);
    // The piece's box starts where its laid-out offset puts it, on whole pixels, so that every
    // glyph's texels fall on screen pixels one for one.
    const float x0 = std::round(left + p.offset.x);
    const float y1 = std::round(top - p.offset.y);
    for (const GlyphQuad& g : glyphs_) {
      Quad q;
      q.kind = kText;
      q.texture = g.texture;
      q.color = p.color;
      q.clipped = item.clipped;
      q.clip = item.clip;
      // With the box's top at 500, a glyph 4 pixels down and 10 high covers 486 to 496.
      const float gx0 = x0 + static_cast<float>(g.offset.x), gy1 = y1 - static_cast<float>(g.offset.y);
      const float gx1 = gx0 + static_cast<float>(g.size.x), gy0 = gy1 - static_cast<float>(g.size.y);
      q.rectSize = glm::vec2(g.size);
      AddQuad(q, {glm::vec2(gx0, gy0), glm::vec2(gx1, gy0), glm::vec2(gx1, gy1), glm::vec2(gx0, gy1)}, g.uvMin, g.uvMax);
    }
  }
}

// Draws the batches in order and touches GL state only where it differs from the batch before.
void UiRenderer::DrawQuads() {
  if (batches_.empty()) return;
  GlProgram* current = nullptr;
  bool scissor = false;
  bool blending = true;  // as Draw set it
  for (const BatchRange& batch : batches_) {
    // The first quad speaks for its whole batch, as Batch joins only quads of the same state.
    const Quad& q = quads_[batch.quad];
    GlProgram* program = programs_[q.kind].get();
    if (program != current) {
      program->Use();
      program->Set("uScreen", screen_);
      program->Set("uTexture", 0);
      current = program;
    }
    if (q.clipped) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      SetScissor(q.clip);
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    if (q.blend != blending) {
      if (q.blend) glEnable(GL_BLEND); else glDisable(GL_BLEND);
      blending = q.blend;
    }
    // Plain and rounded quads carry no picture, so the bind is spared. A general quad without one
    // gets white, which leaves its own colour as it is.
    if (q.kind != kColor && q.kind != kRounded) glBindTexture(GL_TEXTURE_2D, q.texture ? q.texture : textures_.White());
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  // Puts scissor and blending into a known state, whatever the last batch needed.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
}

// Builds the frame's quads and uploads them; nothing is drawn yet. The result counts the list
// items passed on, including any that yielded no quad, and not the draw calls.
int UiRenderer::Prepare(const UiDrawList& list) {
  // Kept at 1 or more, so a window without area never gives the shaders a zero screen size.
  screen_ = glm::vec2(std::max(list.screenSize.x, 1), std::max(list.screenSize.y, 1));
  const float uiScale = screen_.y / 1920.0f;
  quads_.clear();
  vertices_.clear();
  int drawn = 0;
  for (const UiDrawItem& item : list.items) {
    // Only images are skipped for a transparent item colour, because a text's colours come from
    // its runs.
    if (item.color.a <= 0.0f && item.kind == UiDrawKind::Image) continue;
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
    if (item.kind == UiDrawKind::Image)
      AddImage(item, uiScale);
    else
      AddText(item);
    ++drawn;
  }
  // A plain colour of full opacity gives the same pixels blended or not; unblended is cheaper.
  for (Quad& q : quads_)
    if (q.Hides()) q.blend = false;
  // Must come before Batch, which stores quad indices that dropping or cutting would shift, and
  // after the blend flags are set, as they are part of the state quads are grouped by.
  DropHidden();
  Batch();
  if (!quads_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphaned and refilled once a frame: the driver never waits for last frame's copy.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(float)), ordered_.data(),
                 GL_STREAM_DRAW);
  }
  return drawn;
}

// The clip matters only when both quads are clipped. Colour, size and fill are left out because
// they travel with the vertices.
bool UiRenderer::Quad::SameState(const Quad& o) const {
  return kind == o.kind && texture == o.texture && blend == o.blend && clipped == o.clipped &&
         (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.width == o.clip.width &&
                       clip.height == o.clip.height));
}

// Removes quads that later opaque ones cover, and cuts the covered parts out of plain coloured
// ones, so that fewer pixels are painted twice.
void UiRenderer::DropHidden() {
  // The pixels a quad can touch: its bounds, inside its clip as the scissor snaps it.
  auto area = [](const Quad& q) {
    Area a = q.bounds;
    if (q.clipped) {
      // Rounded exactly as SetScissor does it: a clip at 10.4 with a width of 20.2 reaches from 10
      // to 31.
      const float x0 = std::floor(q.clip.x), y0 = std::floor(q.clip.y);
      a.first = glm::max(a.first, glm::vec2(x0, y0));
      a.second = glm::min(a.second, glm::vec2(x0 + std::ceil(q.clip.width), y0 + std::ceil(q.clip.height)));
    }
    return a;
  };
  auto empty = [](const Area& a) { return a.first.x >= a.second.x || a.first.y >= a.second.y; };
  auto inside = [](const Area& a, const Area& b) {  // a within b
    return a.first.x >= b.first.x && a.first.y >= b.first.y && a.second.x <= b.second.x && a.second.y <= b.second.y;
  };
  // Splitting is only worth it for big overlaps, and stays within a few pieces.
  constexpr float kWorthCutting = 2048.0f;
  // A quad under many covers could otherwise break into more vertices than the spared pixels are
  // worth.
  constexpr std::size_t kMostPieces = 8;
  covers_.clear();
  keptQuads_.clear();
  keptVertices_.clear();
  bool changed = false;
  constexpr std::size_t kQuadFloats = 6 * kFloatsPerVertex;
  // From the top down, so every quad meets the hiding quads drawn after it. Kept quads are
  // collected in reverse and turned round at the end.
  for (std::size_t i = quads_.size(); i-- > 0;) {
    const Quad& q = quads_[i];
    const Area a = area(q);
    bool hidden = empty(a);  // wholly outside its clip
    pieces_.clear();
    // A turned quad is never tested against the covers, since its bounds reach beyond what it
    // paints.
    if (!hidden && q.square) {
      pieces_.push_back(a);
      for (const Area& c : covers_) {
        if (pieces_.empty()) break;
        // Kinds other than plain colour are not cut; they go only when a single cover encloses
        // them. Two covers that do so together do not count.
        if (q.kind != kColor) {
          if (inside(pieces_.front(), c)) pieces_.clear();
          continue;
        }
        cut_.clear();
        for (const Area& p : pieces_) {
          // The overlap of piece and cover. For a piece from (0, 0) to (100, 100) and an overlap
          // from (20, 30) to (100, 80), the rest is the rows 0 to 30, the rows 80 to 100 and a
          // left strip 20 wide.
          const Area x{glm::max(p.first, c.first), glm::min(p.second, c.second)};
          if (empty(x) || (x.second.x - x.first.x) * (x.second.y - x.first.y) < kWorthCutting) {
            cut_.push_back(p);
            continue;
          }
          // What is left of p around x: the rows below and above it, and the two sides.
          if (p.first.y < x.first.y) cut_.push_back({p.first, {p.second.x, x.first.y}});
          if (x.second.y < p.second.y) cut_.push_back({{p.first.x, x.second.y}, p.second});
          // The side strips span only the overlap's rows, so no two pieces share a pixel and a
          // translucent colour is not blended twice.
          if (p.first.x < x.first.x) cut_.push_back({{p.first.x, x.first.y}, {x.first.x, x.second.y}});
          if (x.second.x < p.second.x) cut_.push_back({{x.second.x, x.first.y}, {p.second.x, x.second.y}});
        }
        // Leaves pieces_ as it was before this cover: more is painted than needed, but the picture
        // stays the same.
        if (cut_.size() > kMostPieces) break;
        pieces_.swap(cut_);
      }
      hidden = pieces_.empty();
    }
    // Added after the quad's own test, or it would hide itself. The clipped area is used because
    // the quad hides nothing outside its clip.
    if (q.Hides() && q.square && !empty(a)) covers_.push_back(a);
    // A plain quad trimmed by its clip does not count as whole even when nothing covers it. It is
    // rebuilt below as its visible part without a clip, and can then share a batch with unclipped
    // quads.
    const bool whole = !hidden && (pieces_.size() == 1 && pieces_.front() == a && a == q.bounds);
    if (hidden || (q.square && !whole && !pieces_.empty() && q.kind == kColor)) changed = true;
    if (hidden) continue;
    if (whole || !q.square || q.kind != kColor) {
      keptQuads_.push_back(q);
      keptVertices_.insert(keptVertices_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(i * kQuadFloats),
                           vertices_.begin() + static_cast<std::ptrdiff_t>((i + 1) * kQuadFloats));
      continue;
    }
    // The pieces of a plain colour, each drawn as the quad would have drawn it there.
    std::swap(quads_, keptQuads_);
    // AddQuad appends to quads_ and vertices_, so the kept lists take their place for a moment.
    // The reference q stays valid: its element has moved along into keptQuads_, which does not
    // grow meanwhile.
    std::swap(vertices_, keptVertices_);
    for (const Area& p : pieces_) {
      Quad piece = q;
      piece.clipped = false;  // the pieces lie inside the clip already
      AddQuad(piece, {p.first, glm::vec2(p.second.x, p.first.y), p.second, glm::vec2(p.first.x, p.second.y)}, {0, 0}, {1, 1});
    }
    std::swap(quads_, keptQuads_);
    std::swap(vertices_, keptVertices_);
  }
  // Nothing was dropped or cut, so the original lists are still right and the kept copies are
  // ignored.
  if (!changed) return;
  // Back into the list's order, quad by quad.
  std::reverse(keptQuads_.begin(), keptQuads_.end());
  const std::size_t n = keptQuads_.size();
  vertices_.resize(keptVertices_.size());
  // Blocks of six vertices change places, not single floats, as each block must stay in its own
  // order. With three quads, the first one's vertices come from the last block.
  for (std::size_t k = 0; k < n; ++k)
    std::copy(keptVertices_.begin() + static_cast<std::ptrdiff_t>((n - 1 - k) * kQuadFloats),
              keptVertices_.begin() + static_cast<std::ptrdiff_t>((n - k) * kQuadFloats),
              vertices_.begin() + static_cast<std::ptrdiff_t>(k * kQuadFloats));
  quads_.swap(keptQuads_);
}

void UiRenderer::Batch() {
  // A quad joins the latest batch drawn with its state unless a quad drawn after that batch
  // overlaps it: only quads that share no pixel change places, so every pixel still sees its
  // quads in the list's order, and the frame needs a draw per batch instead of one per quad.
  // A batch's quads are a chain through next_ (with a quad per glyph there are hundreds a
  // frame; the lists are kept from frame to frame so that building them allocates nothing).
  batches_.clear();
  forming_.clear();
  // Marks the end of a chain, a value no quad index reaches.
  constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
  next_.assign(quads_.size(), kEnd);
  auto overlaps = [](const std::pair<glm::vec2, glm::vec2>& a, const std::pair<glm::vec2, glm::vec2>& b, float slack) {
    return a.first.x < b.second.x + slack && b.first.x < a.second.x + slack && a.first.y < b.second.y + slack &&
           b.first.y < a.second.y + slack;
  };
  // Two quads along the screen's axes that only touch share no pixel: GL gives a pixel whose
  // centre lies on the common edge to one side only (and snapping keeps the edges in order). So
  // the bands and the middle of a rounded rectangle, or neighbouring cells, do not hold each
  // other back. A turned quad's bounds say less: a pixel of slack there.
  auto share = [&](const Quad& a, const Quad& b) {
    return overlaps(a.bounds, b.bounds, a.square && b.square ? 0.0f : 1.0f);
  };
  for (std::size_t i = 0; i < quads_.size(); ++i) {
    const Quad& q = quads_[i];
    // One past the end stands for a batch still to be opened.
    std::size_t join = forming_.size();
    for (std::size_t b = forming_.size(); b-- > 0;) {
      if (quads_[forming_[b].first].SameState(q)) {
        join = b;
        break;
      }
      // The span encloses all of a batch's quads, so when it misses q the walk through the chain
      // is spared.
      if (!overlaps(forming_[b].span, q.bounds, 1.0f)) continue;
      bool blocked = false;
      for (std::size_t m = forming_[b].first; m != kEnd && !blocked; m = next_[m]) blocked = share(quads_[m], q);
      // Joining anything earlier would draw q beneath a quad it has to cover.
      if (blocked) break;
    }
    if (join == forming_.size()) {
      forming_.push_back({i, i, 0, q.bounds});
    } else {
      // Appended at the tail, so quads within a batch keep the list's order and may overlap each
      // other.
      next_[forming_[join].last] = i;
      forming_[join].last = i;
    }
    Forming& f = forming_[join];
    ++f.count;
    f.span = {glm::min(f.span.first, q.bounds.first), glm::max(f.span.second, q.bounds.second)};
  }
  // Lays the vertices out batch after batch, which makes each batch one unbroken range for
  // glDrawArrays.
  ordered_.clear();
  ordered_.reserve(vertices_.size());
  // Where each quad's vertices ended up, for DrawOccluders, which draws quads singly.
  slots_.assign(quads_.size(), 0);
  constexpr std::size_t kQuadFloats = 6 * kFloatsPerVertex;
  for (const Forming& f : forming_) {
    // Counted in vertices, not floats: after two quads the list holds 216 floats, so the next
    // batch starts at vertex 12.
    batches_.push_back({f.first, static_cast<GLint>(ordered_.size() / kFloatsPerVertex), static_cast<GLsizei>(f.count * 6)});
    for (std::size_t m = f.first; m != kEnd; m = next_[m]) {
      slots_[m] = static_cast<GLint>(ordered_.size() / kFloatsPerVertex);
      ordered_.insert(ordered_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(m * kQuadFloats),
                      vertices_.begin() + static_cast<std::ptrdiff_t>((m + 1) * kQuadFloats));
    }
  }
}

// Rounds the origin down and the size up to whole pixels. DropHidden repeats this rounding, so a
// change here has to be made there too.
void UiRenderer::SetScissor(const Rect& r) {
  glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
            static_cast<GLsizei>(std::ceil(r.width)), static_cast<GLsizei>(std::ceil(r.height)));
}

// Writes only depth, within the given pixels, for the quads that hide what lies behind them. It
// uses the buffer and the slots of the last Prepare.
void UiRenderer::DrawOccluders(const Rect& pixels) {
  bool any = false;
  for (const Quad& q : quads_) any = any || q.Hides();
  // Returns before any GL state is touched.
  if (!any) return;
  glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  // The quads' depth is written whatever the buffer already holds.
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  occluder_->Use();
  occluder_->Set("uScreen", screen_);
  glBindVertexArray(vao_);
  for (std::size_t i = 0; i < quads_.size(); ++i) {
    const Quad& q = quads_[i];
    if (!q.Hides()) continue;
    Rect area = pixels;
    // The scissor has room for one rectangle, so the quad's clip and the given area are
    // intersected by hand. An empty result is skipped, which also keeps negative sizes away from
    // glScissor.
    if (q.clipped) {
      const float x0 = std::max(area.x, q.clip.x), y0 = std::max(area.y, q.clip.y);
      const float x1 = std::min(area.XMax(), q.clip.XMax()), y1 = std::min(area.YMax(), q.clip.YMax());
      if (x1 <= x0 || y1 <= y0) continue;
      area = {x0, y0, x1 - x0, y1 - y0};
    }
    SetScissor(area);
    glDrawArrays(GL_TRIANGLES, slots_[i], 6);
  }
  glBindVertexArray(0);
  // Without this, nothing drawn afterwards would show.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

// Paints the prepared batches over what is already there. The list's order alone decides what lies
// on top, so depth is neither tested nor written, and culling is off so that mirrored quads still
// show.
void UiRenderer::Draw() {
  glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: half-opaque on an empty target
  // leaves 0.5, where the colour's factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  DrawQuads();
  glDisable(GL_BLEND);
  // Depth writes go back on because clearing the depth buffer obeys this mask as well.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Drops the layouts no text asked for since the last call and clears the marks of the others. It
// belongs after the frame's Prepare; an element that skips a frame is laid out anew when it
// returns.
void UiRenderer::EndFrame() {
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    if (!it->second.used) {
      it = layouts_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace engine::sdl
