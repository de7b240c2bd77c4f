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
  // is an error: treating it as missing would let the next save replace it.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) throw engine::FileError("cannot look for \"" + path.string() + "\": " + ec.message());
  if (status.type() != std::filesystem::file_type::regular)
    throw engine::FileError("\"" + path.string() + "\" is not a file");
  return engine::Files::ReadAll(path);
}

}  // namespace tallowfen
