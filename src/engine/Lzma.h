#pragma once
// Decoding of the LZMA "alone" layout (.lzma): 5 bytes of coder properties, the unpacked size as
// an 8-byte little-endian integer (all ones: unknown, the stream then ends with an end marker),
// then the LZMA stream. Input comes from outside (a download), so every fault of it — truncated,
// garbage, a dictionary too large to allocate, more output than we accept — is a LzmaError with
// a clear text, never a crash and never a partial result.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class LzmaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LzmaLimits {
  std::uint64_t memoryBytes = 256ull << 20;     // decoder memory (mostly the dictionary)
  std::uint64_t maxOutputBytes = 256ull << 20;  // unpacked bytes
};

class Lzma {
 public:
  static constexpr std::size_t kHeaderSize = 13;

  // The whole unpacked data. Bytes after the end of a stream of known size are ignored.
  static std::string DecodeAlone(std::string_view packed, const LzmaLimits& limits = {});
};

}  // namespace engine
