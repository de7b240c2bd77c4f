// The save file reader: whatever the bytes, ReadJsonText either fills a DataDefine or throws
// DataStoreError; and what it read writes out and reads back to the very same text, so a loaded
// progress can always be saved again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/DataDefine.h"
#include "data/DataDefineJson.h"
#include "data/DataStoreProcessor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The store refuses larger files before parsing them.
  if (size > tallowfen::DataStoreProcessor::kMaxFileBytes) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tallowfen::DataDefine loaded;
  try {
    tallowfen::ReadJsonText(text, loaded);
  } catch (const tallowfen::DataStoreError&) {
    return 0;
  }
  std::string once;
  try {
    once = tallowfen::WriteJsonText(loaded);
  } catch (const tallowfen::DataStoreError& e) {
    std::fprintf(stderr, "a loaded progress cannot be saved again: %s\n", e.what());
    std::abort();
  }
  tallowfen::DataDefine back;
  try {
    tallowfen::ReadJsonText(once, back);
  } catch (const tallowfen::DataStoreError& e) {
    std::fprintf(stderr, "a saved progress does not read back: %s\n", e.what());
    std::abort();
  }
  if (tallowfen::WriteJsonText(back) != once) {
    std::fprintf(stderr, "a saved progress reads back different\n");
    std::abort();
  }
  return 0;
}
