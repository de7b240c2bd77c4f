// The template reader: whatever the text, Template::Parse gives a template or null (after one log
// line); it never throws, never crashes and never runs away in time or memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/template/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);  // one line per refused document would drown the fuzzer's output
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Any exception escaping here is a finding: libFuzzer reports it as a crash.
  engine::Template::Parse(text, "fuzz");
  return 0;
}
