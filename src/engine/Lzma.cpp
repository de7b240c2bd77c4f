/*
 * Unpacks a whole LZMA-alone buffer in memory under limits on decoder memory and output size. The
 * header's declared size is checked first, then liblzma fills a fixed chunk again and again, and
 * each chunk is measured against the output limit before it is appended. Failures from the decoder
 * become LzmaError with a readable message.
 */
#include "engine/Lzma.h"

#include <fmt/format.h>
#include <lzma.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// All bits set in the header's size field means the size is not declared.
constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};

// lzma_end even when decoding throws half-way.
class StreamGuard {
 public:
  explicit StreamGuard(lzma_stream& stream) : stream_(stream) {}
  ~StreamGuard() { lzma_end(&stream_); }
  StreamGuard(const StreamGuard&) = delete;
  StreamGuard& operator=(const StreamGuard&) = delete;

 private:
  lzma_stream& stream_;
};

std::string Describe(lzma_ret rc, lzma_stream& stream, const LzmaLimits& limits) {
  switch (rc) {
    case LZMA_MEM_ERROR:
      return "LZMA data: out of memory";
    case LZMA_MEMLIMIT_ERROR:
      return fmt::format("LZMA data needs {} bytes of decoder memory, more than the limit of {}",
                         lzma_memusage(&stream), limits.memoryBytes);
    case LZMA_FORMAT_ERROR:
    case LZMA_OPTIONS_ERROR:
      return "not LZMA data: the header's coder properties are invalid";
    case LZMA_DATA_ERROR:
      return "LZMA data is corrupt";
    case LZMA_BUF_ERROR:
      return "LZMA data is truncated: the input ended before the stream did";
    default:
      return fmt::format("LZMA decoder failed (code {})", static_cast<int>(rc));
  }
}

}  // namespace

std::string Lzma::DecodeAlone(std::string_view packed, const LzmaLimits& limits) {
  if (packed.size() < kHeaderSize)
    throw LzmaError(fmt::format("LZMA data is truncated: {} bytes, shorter than its {}-byte header",
                                packed.size(), kHeaderSize));
  std::uint64_t declared = 0;
  // Reads the little-endian size from bytes 5 to 12, highest byte first: 00 01 followed by six
  // zero bytes gives 256. The cast keeps bytes above 127 from sign-extending over the higher bits.
  for (int i = 7; i >= 0; --i) declared = (declared << 8) | static_cast<unsigned char>(packed[5 + i]);
  const bool known = declared != kUnknownSize;
  if (known && declared > limits.maxOutputBytes)
    throw LzmaError(fmt::format("LZMA data declares {} unpacked bytes, more than the limit of {}", declared,
                                limits.maxOutputBytes));

  lzma_stream stream = LZMA_STREAM_INIT;
  StreamGuard guard(stream);
  // The message is built before the guard runs lzma_end, so Describe can still query the stream.
  if (lzma_ret rc = lzma_alone_decoder(&stream, std::max<std::uint64_t>(limits.memoryBytes, 1)); rc != LZMA_OK)
    throw LzmaError(Describe(rc, stream, limits));

  stream.next_in = reinterpret_cast<const std::uint8_t*>(packed.data());
  stream.avail_in = packed.size();

  std::string out;
  // The declared size is only a hint from outside: never let it alone decide an allocation.
  constexpr std::uint64_t kReserveCap = 16u << 20;
  // A declared 1 GiB reserves only 16 MiB, and the string grows from there as real output arrives.
  out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(known ? declared : packed.size() * 4ull, kReserveCap)));
  std::array<std::uint8_t, 1 << 16> chunk;
  for (;;) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    const lzma_ret rc = lzma_code(&stream, LZMA_FINISH);
    const std::size_t produced = chunk.size() - stream.avail_out;
    // Compares with the room left, which cannot wrap below zero. With a limit of 100000, a full
    // first chunk leaves 34464, so a second full chunk of 65536 throws.
    if (produced > limits.maxOutputBytes - std::min<std::uint64_t>(out.size(), limits.maxOutputBytes))
      throw LzmaError(fmt::format("LZMA data unpacks to more than the limit of {} bytes", limits.maxOutputBytes));
    // Appended before rc is examined, because the call that reports the stream's end can also
    // deliver its last bytes.
    out.append(reinterpret_cast<const char*>(chunk.data()), produced);
    if (rc == LZMA_STREAM_END) break;
    if (rc != LZMA_OK) throw LzmaError(Describe(rc, stream, limits));
  }
  if (known && out.size() != declared)
    throw LzmaError(fmt::format("LZMA data unpacked to {} bytes instead of the declared {}", out.size(), declared));
  return out;
}

}  // namespace engine
