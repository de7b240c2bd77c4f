#pragma once
// Key/value preferences (int and string), written through at once to a small SQLite database.
// SQLite's own transactions make every write atomic. A write that changes nothing (the same
// value again, a key that is not there deleted) does not touch the disk.

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class Preferences {
 public:
  // An empty path keeps the values in memory only.
  explicit Preferences(const std::filesystem::path& file = {});
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  void Exec(const char* sql) const;
  // The key holds exactly this value of this kind (0 int, 1 string).
  bool Holds(const std::string& key, int kind, int intValue, const std::string& textValue) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

}  // namespace engine
