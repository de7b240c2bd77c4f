// The LZMA "alone" decoder of downloaded databases: whatever the bytes, DecodeAlone gives the
// whole unpacked data within its limits or throws LzmaError; never a crash, never more output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Lzma.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Limits small enough that every input decodes in milliseconds.
  engine::LzmaLimits limits;
  limits.memoryBytes = 32u << 20;
  limits.maxOutputBytes = 1u << 20;
  try {
    const auto out = engine::Lzma::DecodeAlone(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (out.size() > limits.maxOutputBytes) std::abort();
  } catch (const engine::LzmaError&) {
  }
  return 0;
}
