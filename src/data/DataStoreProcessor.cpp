#include "data/DataStoreProcessor.h"

#include "engine/Files.h"
#include "engine/Runtime.h"

namespace tallowfen {

DataStoreProcessor& DataStoreProcessor::SharedInstance() {
  return engine::Runtime::Current().Global<DataStoreProcessor>();
}

void DataStoreProcessor::WriteFile(const std::filesystem::path& path, const std::string& text) {
  engine::Runtime::Current().GetFiles().WriteAtomic(path, text);
}

std::optional<std::string> DataStoreProcessor::ReadFile(const std::filesystem::path& path) {
  // Only a file that is not there counts as "no progress". One that is there but cannot be read
  // is an error: treating it as missing would let the next save replace it. Something that is not
  // a file at all (a folder, a FIFO) is engine::UnusableFileError.
  if (!engine::Files::FileSize(path)) return std::nullopt;
  try {
    return engine::Files::ReadAll(path, kMaxFileBytes);
  } catch (const engine::FileTooLargeError& e) {
    // Not one of ours: a save holds a few dozen kilobytes. Read, it would take gigabytes.
    throw DataStoreError(e.what());
  }
}

}  // namespace tallowfen
