#pragma once
// Turns an object into a JSON text file and back. A type takes part by providing
// WriteJsonText(const T&) and ReadJsonText(text, T&) (DataDefine does, in DataDefineJson.h).
//
// Saving replaces the file atomically (temp file, fsync, rename, fsync of the folder): a crash, a
// kill or a full disk during a save leaves the previous file whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/DataDefineJson.h"

namespace tallowfen {

// A file whose text cannot be read back into its object, or an object that has no text form.
class DataStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataStoreProcessor {
 public:
  static DataStoreProcessor& SharedInstance();

  // A file larger than this is not read (DataStoreError): a player's whole progress, every level
  // of every chapter with its results, is a few dozen kilobytes.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  // Throws engine::FileError when the file cannot be written (the old one stays as it was).
  template <typename T>
  void Save(const T& object, const std::filesystem::path& path) const {
    WriteFile(path, WriteJsonText(object));
  }

  // None when the file does not exist or is empty; DataStoreError when its text does not fit T or
  // the file is larger than kMaxFileBytes; engine::UnusableFileError when a folder or a FIFO
  // stands at the path.
  template <typename T>
  std::optional<T> Load(const std::filesystem::path& path) const {
    std::optional<std::string> text = ReadFile(path);
    if (!text || text->empty()) return std::nullopt;
    T object{};
    ReadJsonText(*text, object);
    return object;
  }

 private:
  static void WriteFile(const std::filesystem::path& path, const std::string& text);
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);
};

}  // namespace tallowfen
