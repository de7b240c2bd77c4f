// The replay reader: whatever the bytes, ParseReplay either gives a Replay or throws ReplayError;
// and what it read writes out and reads back to the very same replay and text, so a replay that
// plays can always be kept again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Replay replay;
  try {
    replay = engine::ParseReplay(text);
  } catch (const engine::ReplayError&) {
    return 0;
  }
  std::string once;
  try {
    once = engine::WriteReplay(replay);
  } catch (const engine::ReplayError& e) {
    std::fprintf(stderr, "a replay that reads cannot be written again: %s\n", e.what());
    std::abort();
  }
  engine::Replay back;
  try {
    back = engine::ParseReplay(once);
  } catch (const engine::ReplayError& e) {
    std::fprintf(stderr, "a written replay does not read back: %s\n", e.what());
    std::abort();
  }
  if (!(back == replay) || engine::WriteReplay(back) != once) {
    std::fprintf(stderr, "a written replay reads back different\n");
    std::abort();
  }
  return 0;
}
