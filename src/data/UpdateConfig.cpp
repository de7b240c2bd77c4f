/*
 * Decides which server address a run uses and holds the run's source for the native host name.
 * ServerAddress takes the first setting that is present, and an empty one counts as present and
 * ends the search. The override lives in a Runtime global while StoreServerAddress writes to the
 * preferences, so a stored address has no effect in a run that has an override.
 */
#include "data/UpdateConfig.h"

#include <optional>
#include <string_view>
#include <utility>

#include "data/PrefKeys.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"

#ifndef TALLOWFEN_UPDATE_SERVER
#define TALLOWFEN_UPDATE_SERVER ""
#endif

namespace tallowfen {

namespace {

// Lives in the Runtime, so an override never outlives its run (or leaks from one test to the next).
struct UpdateServerSetting {
  // Unset means no override; a set but empty string turns updates off for the run.
  std::optional<std::string> address;
  std::function<std::string()> hostName;
};

}  // namespace

std::string UpdateConfig::BuiltInServerAddress() { return TALLOWFEN_UPDATE_SERVER; }

std::string UpdateConfig::ServerAddress() {
  auto& runtime = engine::Runtime::Current();
  const auto& setting = runtime.Global<UpdateServerSetting>();
  if (setting.address) return *setting.address;
  engine::Preferences& prefs = runtime.Prefs();
  if (prefs.HasKey(PrefKeys::UpdateServer)) {
    std::string stored = prefs.GetString(PrefKeys::UpdateServer);
    if (IsServerAddress(stored)) return stored;
    engine::Log::Warn("stored update server \"{}\" is not an http(s) address; updates are off", stored);
    // A bad stored value does not fall back to the built-in address.
    return {};
  }
  return BuiltInServerAddress();
}

bool UpdateConfig::IsServerAddress(const std::string& address) {
  if (address.empty()) return true;
  std::string_view rest(address);
  if (rest.starts_with("https://"))
    rest.remove_prefix(8);
  else if (rest.starts_with("http://"))
    rest.remove_prefix(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  // Unsigned, because a byte above 0x7F can be negative as a plain char and would then be refused
  // as a control character.
  for (unsigned char c : rest)
    if (c <= 0x20 || c == 0x7F || c == '?' || c == '#' || c == '\\') return false;
  return true;
}

bool UpdateConfig::StoreServerAddress(const std::string& address) {
  if (!IsServerAddress(address)) return false;
  // The request path is added to the address: a trailing slash would double it.
  std::string clean = address;
  while (!clean.empty() && clean.back() == '/') clean.pop_back();
  engine::Runtime::Current().Prefs().SetString(PrefKeys::UpdateServer, clean);
  return true;
}

void UpdateConfig::SetServerAddress(std::string address) {
  engine::Runtime::Current().Global<UpdateServerSetting>().address = std::move(address);
}

std::string UpdateConfig::NativeHostName() {
  const auto& setting = engine::Runtime::Current().Global<UpdateServerSetting>();
  return setting.hostName ? setting.hostName() : std::string("none");
}

void UpdateConfig::SetNativeHostNameSource(std::function<std::string()> source) {
  engine::Runtime::Current().Global<UpdateServerSetting>().hostName = std::move(source);
}

}  // namespace tallowfen
