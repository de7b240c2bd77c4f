#include "data/UpdateConfig.h"

#include <optional>
#include <utility>

#include "engine/Runtime.h"

#ifndef TALLOWFEN_UPDATE_SERVER
#define TALLOWFEN_UPDATE_SERVER ""
#endif

namespace tallowfen {

namespace {

// Lives in the Runtime, so an override never outlives its run (or leaks from one test to the next).
struct UpdateServerSetting {
  std::optional<std::string> address;
  std::function<std::string()> hostName;
};

}  // namespace

std::string UpdateConfig::BuiltInServerAddress() { return TALLOWFEN_UPDATE_SERVER; }

std::string UpdateConfig::ServerAddress() {
  const auto& setting = engine::Runtime::Current().Global<UpdateServerSetting>();
  return setting.address ? *setting.address : BuiltInServerAddress();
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
