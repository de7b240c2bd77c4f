/*
 * Matches the name exactly, so "Sim" or an empty string gives null, which SDKManager::SetHost
 * replaces with NoneHost.
 */
#include "platform/NativeHostFactory.h"

#include "platform/NoneHost.h"
#include "platform/SimHost.h"

namespace tallowfen {

std::unique_ptr<NativeHost> NativeHostFactory::Make(const std::string& name) {
  if (name == "none") return std::make_unique<NoneHost>();
  if (name == "sim") return std::make_unique<SimHost>();
  return nullptr;
}

}  // namespace tallowfen
