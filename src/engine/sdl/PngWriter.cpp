/*
 * Turns packed RGB rows into the bytes of a complete PNG held in memory. EncodePng checks the
 * size, puts a filter byte before each row, compresses everything in one go and appends the
 * header, data and end chunks to one string. FlipRows is a separate step that must come first when
 * the rows are stored bottom-up, because the encoder keeps the order it is given.
 */
#include "engine/sdl/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace engine::sdl {
namespace {

// PNG stores integers with the most significant byte first: 640 (0x00000280) goes out as 00 00 02
// 80.
void PutU32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  // Kept as an offset rather than a pointer, since the appends may reallocate the string.
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  // The CRC covers the type and the data, not the length.
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("PNG size must be positive");
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  // A 2 × 2 picture needs exactly 12 bytes. The row copies rely on this check and do none of their
  // own.
  if (rgb.size() != stride * static_cast<std::size_t>(height))
    throw std::invalid_argument("PNG pixels do not match the size");

  // Every row starts with its filter byte; 0 (none) keeps the encoder trivial and the result exact.
  std::string raw;
  raw.reserve((stride + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(rgb.data()) + stride * static_cast<std::size_t>(y), stride);
  }
  // compressBound gives the worst case. compress2 then overwrites packedSize with the length it
  // used, and the resize cuts off the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
    throw std::runtime_error("PNG compression failed");
  packed.resize(packedSize);

  std::string header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header += '\x08';  // bit depth
  header += '\x02';  // colour type: truecolour
  header += '\0';    // compression
  header += '\0';    // filter method
  header += '\0';    // no interlace

  std::string out("\x89PNG\r\n\x1a\n", 8);
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

// Row y lands in row height - 1 - y, so rows 0, 1, 2 of three become 2, 1, 0. The buffer must hold
// at least width × height × channels bytes.
std::vector<std::uint8_t> FlipRows(const std::vector<std::uint8_t>& rows, int width, int height, int channels) {
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  std::vector<std::uint8_t> out(rows.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)), stride,
                out.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - y)));
  return out;
}

}  // namespace engine::sdl
