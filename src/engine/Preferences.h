#pragma once
// Key/value preferences (int and string), written through at once to a small SQLite database.
// SQLite's own transactions make every write atomic. A write that changes nothing (the same
// value again, a key that is not there deleted) does not touch the disk. A damaged file found at
// start is set aside as "preferences.sqlite.corrupt" (numbered) and the game starts with default
// preferences. A write the disk refuses (full, failing) is logged and kept in memory for the rest
// of the run, so the game reads back what it wrote and goes on; the next write of that key tries
// the disk again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

class Preferences {
 public:
  // Larger than this, the file is not the game's preferences (they hold a few dozen values).
  static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

  // An empty path keeps the values in memory only. Throws UnusableFileError when a folder or a
  // FIFO stands at the path. A scratch file (in a folder removed when the run ends) is never
  // synced to disk.
  explicit Preferences(const std::filesystem::path& file = {}, bool scratch = false);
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
  // Where a damaged file found at start was moved; none when the file was sound or absent.
  const std::optional<std::filesystem::path>& SetAsideAtOpen() const { return setAside_; }
  // The file was there but empty (a first start stopped before it wrote them): no preferences yet.
  bool EmptyAtOpen() const { return emptyAtOpen_; }

 private:
  void Exec(const char* sql) const;
  // The journal mode and the table; throws FileError when the disk refuses them.
  void SetUp(bool onDisk, bool scratch);
  // The key holds exactly this value of this kind (0 int, 1 string).
  bool Holds(const std::string& key, int kind, int intValue, const std::string& textValue) const;
  void SetAsideIfDamaged();

  // A value (or, with `present` false, a deletion) the disk refused.
  struct Unsaved {
    bool present = false;
    int kind = 0;
    int intValue = 0;
    std::string textValue;
  };
  // The value in memory when the disk refused it, else null.
  const Unsaved* UnsavedValue(const std::string& key) const;
  // Runs a write of key; on failure the value is kept in memory and the failure logged.
  template <typename Write>
  void TryWrite(const std::string& key, Unsaved value, Write write);

  std::filesystem::path file_;
  std::optional<std::filesystem::path> setAside_;
  bool emptyAtOpen_ = false;
  sqlite3* db_ = nullptr;
  std::map<std::string, Unsaved> unsaved_;
  // A DeleteAll the disk refused: what the file still holds is not read any more.
  bool cleared_ = false;
};

}  // namespace engine
