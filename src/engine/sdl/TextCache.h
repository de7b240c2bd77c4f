#pragma once
// Text drawn by SDL2_ttf into GL textures, kept between frames: a label that does not change is
// rasterised once. Runs are rendered white and tinted when drawn, so a colour change costs
// nothing; entries unused for a while are dropped.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <epoxy/gl.h>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct TextTexture {
  GLuint texture = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels (the font's line height)
};

class TextCache {
 public:
  // Finds DejaVu in the assets' fonts/ folder or the system's; logs once when there is none
  // (text is then skipped, the rest of the frame still draws).
  explicit TextCache(const std::filesystem::path& assetsDir);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool HasFont() const { return !regular_.empty(); }
  // The texture of one run of text at a pixel size; width 0 for an empty string.
  const TextTexture& Get(const std::string& text, int pixelSize, bool bold = false, bool italic = false);
  // Width of a run in pixels without keeping a texture (layout).
  int MeasureWidth(const std::string& text, int pixelSize, bool bold = false, bool italic = false);
  int LineHeight(int pixelSize, bool bold = false);
  int Ascent(int pixelSize, bool bold = false);

  // Called once per frame: forgets textures not used for maxIdleFrames frames.
  void EndFrame(int maxIdleFrames = 120);
  std::size_t Size() const { return entries_.size(); }

  // Where the font files are looked for, in order (tests).
  static std::filesystem::path FindFont(const std::filesystem::path& assetsDir, const std::string& file);

 private:
  TTF_Font* Font(int pixelSize, bool bold, bool italic = false);

  struct Entry {
    TextTexture tex;
    std::uint64_t lastUsed = 0;
  };
  // Faces by style: regular, bold, oblique, bold oblique.
  std::filesystem::path faces_[4];
  const std::filesystem::path& regular_ = faces_[0];
  bool ttfStarted_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int>, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
