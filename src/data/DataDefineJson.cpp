/*
 * Converts a DataDefine to JSON text and back, with one routine per record type in each direction.
 * Writing goes through a Writer that appends to a single string and keeps a stack of flags for the
 * commas. Reading parses the whole text into a json document first; Reader then takes members out
 * by name, carrying a path such as Chapters[0].Value.Levels so that an error can name its place. A
 * member added to a record has to be added to both its Write and its Read.
 */
#include "data/DataDefineJson.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/DataStoreProcessor.h"

namespace tallowfen {
namespace {

using nlohmann::json;

// ---- writing ------------------------------------------------------------------------------
// Written by hand rather than dumped from a json value: the file form fixes the member order,
// the empty-map form and the spelling of reals, which a generic dump does not promise.

class Writer {
 public:
  std::string out;

  void BeginObject() {
    out.push_back('{');
    first_.push_back(true);
  }
  void EndObject() {
    out.push_back('}');
    first_.pop_back();
  }
  void BeginArray() {
    out.push_back('[');
    first_.push_back(true);
  }
  void EndArray() {
    out.push_back(']');
    first_.pop_back();
  }
  // Starts the next element of the array being written.
  void Element() { Separate(); }
  // The name is written unescaped, so it must hold no quotes or backslashes. Its value has to be
  // written next.
  void Key(const char* name) {
    Separate();
    out.push_back('"');
    out += name;
    out += "\":";
  }

  void Int(int v) { fmt::format_to(std::back_inserter(out), "{}", v); }
  void Bool(bool v) { out += v ? "true" : "false"; }
  // JSON has no spelling for infinity or NaN, so those throw, and DataStoreProcessor::Save then
  // never reaches its file.
  void Real(double v) {
    if (!std::isfinite(v)) throw DataStoreError(fmt::format("cannot write the number {} in JSON", v));
    // Shortest text that reads back to the same value; an integral one gets ".0" so that it
    // stays a real for every reader.
    const std::size_t start = out.size();
    fmt::format_to(std::back_inserter(out), "{}", v);
    // 0.5 stays as it is and 1e+30 already has an exponent, while 3 becomes 3.0. The search begins
    // at start, since a dot in text written earlier would otherwise count as this number's.
    if (out.find_first_of(".eE", start) == std::string::npos) out += ".0";
  }
  void String(const std::string& v) {
    // Most texts are plain printable ASCII and need no escaping at all.
    bool plain = true;
    for (unsigned char ch : v)
      if (ch < 0x20 || ch >= 0x7f || ch == '"' || ch == '\\') {
        plain = false;
        break;
      }
    // A quote, a backslash, a control character or a byte from 0x7f up takes the library's
    // escaping further down, which keeps valid non-ASCII text as UTF-8.
    if (plain) {
      out.push_back('"');
      out += v;
      out.push_back('"');
      return;
    }
    // Bytes that are not UTF-8 become U+FFFD, so the file always parses again.
    out += json(v).dump(-1, ' ', false, json::error_handler_t::replace);
  }
  void OptionalString(const std::optional<std::string>& v) {
    if (v)
      String(*v);
    else
      out += "null";
  }

  // Writes entries in the map's own order, ascending by key for the std::map fields. A map holding
  // only key 3 becomes [{"Key":3,"Value":...}]. writeValue must append exactly one complete JSON
  // value, because the entry's closing brace follows at once.
  template <typename Map, typename F>
  void MapOf(const Map& map, F writeValue) {
    if (map.empty()) {
      out += "{}";
      return;
    }
    BeginArray();
    for (const auto& [key, value] : map) {
      Element();
      BeginObject();
      Key("Key");
      Int(key);
      Key("Value");
      writeValue(value);
      EndObject();
    }
    EndArray();
  }

 private:
  // Puts a comma before all but the first item of the innermost container. It reads first_.back(),
  // so Key and Element need an open object or array.
  void Separate() {
    if (!first_.back()) out.push_back(',');
    first_.back() = false;
  }
  // One flag per object or array still open, innermost last; true until its first item is written.
  std::vector<bool> first_;
};

void Write(Writer& w, const BowConfig& r) {
  w.BeginObject();
  w.Key("id"), w.Int(r.id);
  w.Key("Name"), w.String(r.Name);
  w.Key("Power"), w.Int(r.Power);
  w.Key("Price"), w.Int(r.Price);
  w.EndObject();
}

void Write(Writer& w, const ArrowConfig& r) {
  w.BeginObject();
  w.Key("id"), w.Int(r.id);
  w.Key("Name"), w.String(r.Name);
  w.Key("Defend"), w.Real(r.Defend);
  w.Key("Price"), w.Int(r.Price);
  w.EndObject();
}

void Write(Writer& w, const ComConfig& r) {
  w.BeginObject();
  w.Key("id"), w.Int(r.id);
  w.Key("Name"), w.String(r.Name);
  w.Key("Price"), w.Int(r.Price);
  w.EndObject();
}

void Write(Writer& w, const HeroConfig& r) {
  w.BeginObject();
  w.Key("id"), w.Int(r.id);
  w.Key("name"), w.String(r.name);
  w.Key("price"), w.Int(r.price);
  w.EndObject();
}

void Write(Writer& w, const SignConfig& r) {
  w.BeginObject();
  w.Key("day"), w.Int(r.day);
  w.Key("sign"), w.Bool(r.sign);
  w.Key("coin"), w.Int(r.coin);
  w.EndObject();
}

void Write(Writer& w, const LevelData& r) {
  w.BeginObject();
  w.Key("id"), w.Int(r.id);
  w.Key("Level"), w.Int(r.Level);
  w.Key("Star"), w.Int(r.Star);
  w.Key("Score"), w.Int(r.Score);
  w.Key("Metal"), w.Bool(r.Metal);
  w.Key("OneComplete"), w.Bool(r.OneComplete);
  w.Key("TwoComplete"), w.Bool(r.TwoComplete);
  w.Key("ThreeComplete"), w.Bool(r.ThreeComplete);
  w.Key("lastTime"), w.OptionalString(r.lastTime);
  w.EndObject();
}

void Write(Writer& w, const ChapterData& r) {
  w.BeginObject();
  w.Key("Chapter"), w.Int(r.Chapter);
  w.Key("Name"), w.String(r.Name);
  w.Key("Levels"), w.MapOf(r.Levels, [&](const LevelData& l) { Write(w, l); });
  w.EndObject();
}

// Wraps the overloaded Write as a single callable, since an overload set cannot be passed to MapOf
// by name; T picks the overload. The result holds w by reference and must not outlive it.
template <typename T>
auto Writes(Writer& w) {
  return [&w](const T& value) { Write(w, value); };
}

// ---- reading ------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw DataStoreError(fmt::format("{}: {}", where.empty() ? "document" : where, what));
}

// Extends the path by one member: an empty path and Coin give Coin, SignData[2].Value and day give
// SignData[2].Value.day.
std::string Member(const std::string& where, const char* name) {
  return where.empty() ? std::string(name) : where + "." + name;
}

// Reads the members of one JSON object by name; a missing member keeps its value, an unknown
// one is ignored.
class Reader {
 public:
  // Keeps a reference to the object, not a copy, so the parsed document must outlive the Reader.
  // The check here lets the other methods look members up without testing the type again.
  Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Fail(where_, "expected an object");
  }

  void Int(const char* name, int& into) const {
    if (const json* v = Find(name)) into = ReadInt(*v, Member(where_, name));
  }
  void Bool(const char* name, bool& into) const {
    if (const json* v = Find(name)) {
      if (!v->is_boolean()) Fail(Member(where_, name), "expected true or false");
      into = v->get<bool>();
    }
  }
  void Real(const char* name, double& into) const {
    if (const json* v = Find(name)) {
      if (!v->is_number()) Fail(Member(where_, name), "expected a number");
      into = v->get<double>();
    }
  }
  // An absent string (null) reads as the empty one where the field cannot be absent.
  void String(const char* name, std::string& into) const {
    if (const json* v = Find(name)) {
      if (v->is_null())
        into.clear();
      else if (v->is_string())
        into = v->get<std::string>();
      else
        Fail(Member(where_, name), "expected a string or null");
    }
  }
  void OptionalString(const char* name, std::optional<std::string>& into) const {
    if (const json* v = Find(name)) {
      if (v->is_null())
        into.reset();
      else if (v->is_string())
        into = v->get<std::string>();
      else
        Fail(Member(where_, name), "expected a string or null");
    }
  }
  template <typename T>
  void MapOf(const char* name, std::map<int, T>& into) const {
    if (const json* v = Find(name)) ReadMap(*v, Member(where_, name), into);
  }

  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, and
  // is_number_integer is true for both. The unsigned case therefore comes first: read as int64, a
  // value above that range would turn negative. 2147483647 passes, 2147483648 is out of range, and
  // 3.0 is refused as a real.
  static int ReadInt(const json& v, const std::string& where) {
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        Fail(where, "number out of range");
      return static_cast<int>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer()) {
      const std::int64_t n = v.get<std::int64_t>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Fail(where, "number out of range");
      return static_cast<int>(n);
    }
    Fail(where, "expected a whole number");
  }

  // Replaces whatever into held. When a key occurs twice the later entry wins, and Key is not
  // compared with the id inside the record. A bad entry throws and leaves into partly filled.
  template <typename T>
  static void ReadMap(const json& v, const std::string& where, std::map<int, T>& into) {
    into.clear();
    if (v.is_object()) {
      // The writer's form of an empty map.
      if (!v.empty()) Fail(where, "expected an array of {\"Key\",\"Value\"} entries");
      return;
    }
    if (!v.is_array()) Fail(where, "expected an array of {\"Key\",\"Value\"} entries");
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = fmt::format("{}[{}]", where, i);
      const json& entry = v[i];
      if (!entry.is_object()) Fail(at, "expected a {\"Key\",\"Value\"} object");
      auto key = entry.find("Key");
      auto value = entry.find("Value");
      if (key == entry.end()) Fail(at, "missing \"Key\"");
      if (value == entry.end()) Fail(at, "missing \"Value\"");
      // Starting from a fresh record gives missing members their defaults. The type of record
      // selects the Read overload, and the one for ChapterData comes back here through MapOf for
      // its Levels.
      T record{};
      Read(*value, at + ".Value", record);
      into.insert_or_assign(ReadInt(*key, at + ".Key"), std::move(record));
    }
  }

 private:
  const json* Find(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }

  const json& object_;
  std::string where_;

  static void Read(const json& v, const std::string& where, BowConfig& r) {
    Reader m(v, where);
    m.Int("id", r.id), m.String("Name", r.Name), m.Int("Power", r.Power), m.Int("Price", r.Price);
  }
  static void Read(const json& v, const std::string& where, ArrowConfig& r) {
    Reader m(v, where);
    m.Int("id", r.id), m.String("Name", r.Name), m.Real("Defend", r.Defend), m.Int("Price", r.Price);
  }
  static void Read(const json& v, const std::string& where, ComConfig& r) {
    Reader m(v, where);
    m.Int("id", r.id), m.String("Name", r.Name), m.Int("Price", r.Price);
  }
  static void Read(const json& v, const std::string& where, HeroConfig& r) {
    Reader m(v, where);
    m.Int("id", r.id), m.String("name", r.name), m.Int("price", r.price);
  }
  static void Read(const json& v, const std::string& where, SignConfig& r) {
    Reader m(v, where);
    m.Int("day", r.day), m.Bool("sign", r.sign), m.Int("coin", r.coin);
  }
  static void Read(const json& v, const std::string& where, LevelData& r) {
    Reader m(v, where);
    m.Int("id", r.id), m.Int("Level", r.Level), m.Int("Star", r.Star), m.Int("Score", r.Score);
    m.Bool("Metal", r.Metal), m.Bool("OneComplete", r.OneComplete);
    m.Bool("TwoComplete", r.TwoComplete), m.Bool("ThreeComplete", r.ThreeComplete);
    m.OptionalString("lastTime", r.lastTime);
  }
  static void Read(const json& v, const std::string& where, ChapterData& r) {
    Reader m(v, where);
    m.Int("Chapter", r.Chapter), m.String("Name", r.Name), m.MapOf("Levels", r.Levels);
  }
};

}  // namespace

std::string WriteJsonText(const DataDefine& d) {
  Writer w;
  w.BeginObject();
  w.Key("Coin"), w.Int(d.Coin);
  w.Key("EquipBow"), w.Int(d.EquipBow);
  w.Key("JianDaiNum"), w.Int(d.JianDaiNum);
  w.Key("EquipArrow"), w.Int(d.EquipArrow);
  w.Key("EquipEffect"), w.Int(d.EquipEffect);
  w.Key("Miaozhun"), w.Bool(d.Miaozhun);
  w.Key("EquipHero"), w.Int(d.EquipHero);
  w.Key("OwnGong"), w.MapOf(d.OwnGong, Writes<BowConfig>(w));
  w.Key("OwnArrow"), w.MapOf(d.OwnArrow, Writes<ArrowConfig>(w));
  w.Key("OwnCom"), w.MapOf(d.OwnCom, Writes<ComConfig>(w));
  w.Key("Chapters"), w.MapOf(d.Chapters, Writes<ChapterData>(w));
  w.Key("SignData"), w.MapOf(d.SignData, Writes<SignConfig>(w));
  w.Key("HeroData"), w.MapOf(d.HeroData, Writes<HeroConfig>(w));
  w.EndObject();
  // out is a member of a local object, so a plain return would copy it; the move hands the buffer
  // over.
  return std::move(w.out);
}

// The result is built in d and moved out only at the end, so a throw part-way leaves the caller's
// data as it was. Members missing from the text take DataDefine's defaults, not the values into
// had before.
void ReadJsonText(std::string_view text, DataDefine& into) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // Bad syntax thus arrives as the same exception type as a member that does not fit. Empty text
    // ends up here too.
    throw DataStoreError(fmt::format("not a JSON text: {}", e.what()));
  }
  DataDefine d;
  Reader m(doc, "");
  m.Int("Coin", d.Coin);
  m.Int("EquipBow", d.EquipBow);
  m.Int("JianDaiNum", d.JianDaiNum);
  m.Int("EquipArrow", d.EquipArrow);
  m.Int("EquipEffect", d.EquipEffect);
  m.Bool("Miaozhun", d.Miaozhun);
  m.Int("EquipHero", d.EquipHero);
  m.MapOf("OwnGong", d.OwnGong);
  m.MapOf("OwnArrow", d.OwnArrow);
  m.MapOf("OwnCom", d.OwnCom);
  m.MapOf("Chapters", d.Chapters);
  m.MapOf("SignData", d.SignData);
  m.MapOf("HeroData", d.HeroData);
  into = std::move(d);
}

}  // namespace tallowfen
