#pragma once
// Fakes of the host application's native side that write down every call, so tests can check
// the exact method names, arguments, codes and texts the game sends.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "platform/AndroidActivity.h"
#include "platform/CppBridge.h"
#include "platform/MetaNativeSide.h"

namespace test {

using Journal = std::vector<std::string>;

// An activity that has every method except those listed as missing; int queries answer from a
// table (0 when not set).
class RecordingActivity final : public tallowfen::AndroidActivity {
 public:
  explicit RecordingActivity(Journal& journal) : journal_(journal) {}

  std::map<std::string, int> answers;
  std::vector<std::string> missing;

  bool CallStatic(const std::string& method, const std::vector<Argument>& args) override {
    if (IsMissing(method)) return false;
    std::string line = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) line += ",";
      if (const int* n = std::get_if<int>(&args[i]))
        line += std::to_string(*n);
      else
        line += "\"" + std::get<std::string>(args[i]) + "\"";
    }
    journal_.push_back(line + ")");
    return true;
  }

  std::optional<int> CallStaticInt(const std::string& method) override {
    if (IsMissing(method)) return std::nullopt;
    journal_.push_back(method + "()");
    auto it = answers.find(method);
    return it == answers.end() ? 0 : it->second;
  }

 private:
  bool IsMissing(const std::string& method) const {
    for (const auto& m : missing)
      if (m == method) return true;
    return false;
  }
  Journal& journal_;
};

// Writes "meta <code> <text>" and "bridge <function> <argument>".
class RecordingMeta final : public tallowfen::MetaNativeSide {
 public:
  explicit RecordingMeta(Journal& journal) : journal_(journal) {}
  std::string invokeMeta(int type, const std::string& msg) override {
    journal_.push_back(fmt::format("meta {} {}", type, msg));
    return "ignored";
  }

 private:
  Journal& journal_;
};

class RecordingBridge final : public tallowfen::CppBridge {
 public:
  explicit RecordingBridge(Journal& journal) : journal_(journal) {}
  void GoToRate() override { journal_.push_back("bridge GoToRate"); }
  void StartLevel(const std::string& s) override { journal_.push_back("bridge StartLevel " + s); }
  void FinishLevel(const std::string& s) override { journal_.push_back("bridge FinishLevel " + s); }
  void FailLevel(const std::string& s) override { journal_.push_back("bridge FailLevel " + s); }

 private:
  Journal& journal_;
};

}  // namespace test
