#pragma once
// A small PNG encoder for screenshots: 8-bit RGB, one zlib stream, no filtering tricks.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

// Encodes rows of packed RGB pixels (width × 3 bytes each, top row first) as a PNG file's bytes.
// Throws std::invalid_argument when the size does not match the pixels.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgbTopDown);

// OpenGL reads rows bottom-up; this flips them into the top-down order PNG wants.
std::vector<std::uint8_t> FlipRows(const std::vector<std::uint8_t>& rows, int width, int height, int channels);

}  // namespace engine::sdl
