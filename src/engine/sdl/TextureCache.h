#pragma once
// Pictures for materials and UI sprites, loaded once by path relative to the assets folder.
// Without an image library beyond SDL itself the files are BMP ("ui/frame" finds ui/frame.bmp);
// a path that resolves to nothing is reported once and draws as plain colour.

#include <filesystem>
#include <map>
#include <string>

#include "engine/sdl/Gl.h"

namespace engine::sdl {

struct GlTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetsDir) : assets_(std::move(assetsDir)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // id 0 when there is no such picture.
  const GlTexture& Get(const std::string& path);
  // A 1 × 1 white texture, bound when something draws without a picture.
  GLuint White();

 private:
  std::filesystem::path assets_;
  std::map<std::string, GlTexture> textures_;
  GLuint white_ = 0;
};

}  // namespace engine::sdl
