/*
 * Checks the PNG encoder by taking its output apart again: the bytes are split into chunks, each
 * CRC is recomputed with zlib, and the inflated pixel data is compared with the input row by row.
 * The remaining tests cover sizes that do not fit the pixel buffer and the reversal of row order.
 */
#include "engine/sdl/PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace engine::sdl {
namespace {

std::uint32_t U32(const std::string& s, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

struct Chunk {
  std::string type, data;
  bool crcOk;
};

std::vector<Chunk> Chunks(const std::string& png) {
  std::vector<Chunk> out;
  std::size_t at = 8;
  // A chunk without data takes 12 bytes: length, type and CRC, 4 each. The walk ends when fewer
  // are left.
  while (at + 12 <= png.size()) {
    const std::uint32_t len = U32(png, at);
    Chunk c{png.substr(at + 4, 4), png.substr(at + 8, len), false};
    // The CRC covers type and data but not the length field, so it starts 4 bytes in and runs over
    // 4 + len.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), 4 + len);
    c.crcOk = crc == U32(png, at + 8 + len);
    out.push_back(c);
    at += 12 + len;
  }
  return out;
}

TEST(PngWriter, WritesDecodableTruecolourImage) {
  // 3 × 2 pixels with distinct values, so a swapped row or channel shows.
  const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255,  // top row
                                         10, 20, 30, 40, 50, 60, 70, 80, 90};
  const std::string png = EncodePng(3, 2, rgb);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const auto chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  for (const auto& c : chunks) EXPECT_TRUE(c.crcOk) << c.type;
  EXPECT_EQ(U32(chunks[0].data, 0), 3u);
  EXPECT_EQ(U32(chunks[0].data, 4), 2u);
  EXPECT_EQ(chunks[0].data[8], 8);  // bits per channel
  EXPECT_EQ(chunks[0].data[9], 2);  // RGB

  // Each row is a filter byte plus 3 pixels of 3 bytes, so the second row starts at index 10 and
  // its pixels at 11.
  std::vector<std::uint8_t> raw(2 * (1 + 9));
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(chunks[1].data.data()),
                       chunks[1].data.size()),
            Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  EXPECT_EQ(raw[0], 0);  // filter byte of each row
  EXPECT_EQ(raw[10], 0);
  EXPECT_EQ(0, std::memcmp(raw.data() + 1, rgb.data(), 9));
  EXPECT_EQ(0, std::memcmp(raw.data() + 11, rgb.data() + 9, 9));
}

TEST(PngWriter, RejectsPixelsThatDoNotMatchTheSize) {
  // 2 × 2 RGB pixels need 12 bytes, so 11 is one short. A zero width is refused although an empty
  // buffer matches its size.
  EXPECT_THROW(EncodePng(2, 2, std::vector<std::uint8_t>(11)), std::invalid_argument);
  EXPECT_THROW(EncodePng(0, 2, {}), std::invalid_argument);
}

TEST(PngWriter, FlipRowsTurnsBottomUpIntoTopDown) {
  const std::vector<std::uint8_t> bottomUp = {1, 2, 3, 4, 5, 6};  // 1 × 3 pixels of 2 channels
  EXPECT_EQ(FlipRows(bottomUp, 1, 3, 2), (std::vector<std::uint8_t>{5, 6, 3, 4, 1, 2}));
}

}  // namespace
}  // namespace engine::sdl
