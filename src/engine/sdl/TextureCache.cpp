/*
 * Loads BMP pictures from the assets folder into mipmapped GL textures and remembers the outcome
 * for each path, failures included. Get finds the file, converts it to RGBA and hands it to
 * Upload, which also makes the white texture on first request. Nothing is evicted: textures live
 * until the destructor, which needs the GL context current.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// Leaves the new texture bound. Rows are taken as tightly packed unless the caller has set
// GL_UNPACK_ROW_LENGTH.
GLuint Upload(int w, int h, const void* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Must follow the upload of level 0, from which the smaller levels are built; the minifying
  // filter below needs them.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [path, t] : textures_)
    if (t.id) glDeleteTextures(1, &t.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::White() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, px);
  }
  return white_;
}

// A failed load is stored with id 0, so a missing picture costs one disk search and one warning.
// Map nodes do not move, so the returned reference stays valid as more pictures load.
const GlTexture& TextureCache::Get(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  GlTexture t;
  std::error_code ec;
  std::filesystem::path file;
  // An empty path, or one with two dots in a row anywhere, even inside a file name, skips the
  // search and ends in the warning below.
  if (!path.empty() && path.find("..") == std::string::npos) {
    for (const auto& candidate : {assets_ / path, assets_ / (path + ".bmp")})
      if (std::filesystem::is_regular_file(candidate, ec)) {
        file = candidate;
        break;
      }
  }
  if (file.empty()) {
    Log::Warn("render: no picture \"{}\" in the assets; drawing its colour only", path);
  } else if (SDL_Surface* loaded = SDL_LoadBMP(file.c_str())) {
    // PNG-style top-down rows become GL's bottom-up by flipping the texture coordinates when drawn.
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0)) {
      // Upload does not set the row length itself, so the surface's pitch is given here and reset
      // afterwards for later uploads.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
      t = {Upload(rgba->w, rgba->h, rgba->pixels), rgba->w, rgba->h};
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
  } else {
    Log::Warn("render: cannot read picture {} ({})", file.string(), SDL_GetError());
  }
  return textures_.emplace(path, t).first->second;
}

}  // namespace engine::sdl
