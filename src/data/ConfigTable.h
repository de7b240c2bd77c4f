#pragma once
// A configuration table held in memory: records keyed by an int (id, day or chapter).
// Looking up a key the table does not hold throws ConfigKeyError naming the table and key,
// so a gap in the shipped data shows up as a readable error instead of a default record.

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace tallowfen {

class ConfigKeyError : public std::out_of_range {
 public:
  ConfigKeyError(const std::string& table, const std::string& keyColumn, int key)
      : std::out_of_range("configuration table \"" + table + "\" has no row with " + keyColumn +
                          " " + std::to_string(key)),
        table_(table),
        key_(key) {}

  const std::string& Table() const { return table_; }
  int Key() const { return key_; }

 private:
  std::string table_;
  int key_;
};

template <typename T>
class ConfigTable {
 public:
  using Map = std::map<int, T>;
  using const_iterator = typename Map::const_iterator;

  ConfigTable(std::string table, std::string keyColumn)
      : table_(std::move(table)), keyColumn_(std::move(keyColumn)) {}

  // The record under key; throws ConfigKeyError when there is none.
  const T& operator[](int key) const { return at(key); }
  const T& at(int key) const {
    auto it = rows_.find(key);
    if (it == rows_.end()) throw ConfigKeyError(table_, keyColumn_, key);
    return it->second;
  }

  const T* Find(int key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
  }
  bool contains(int key) const { return rows_.count(key) != 0; }

  // A later row with the same key replaces the earlier one.
  void Set(int key, T value) { rows_.insert_or_assign(key, std::move(value)); }
  // The record under key, default-made when the key is new (used while loading).
  T& GetOrCreate(int key) { return rows_[key]; }
  void clear() { rows_.clear(); }

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }

  const std::string& TableName() const { return table_; }
  const std::string& KeyColumn() const { return keyColumn_; }

 private:
  std::string table_;
  std::string keyColumn_;
  Map rows_;
};

}  // namespace tallowfen
