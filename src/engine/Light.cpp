/*
 * Enabling adds a light to the current Runtime's set and disabling removes it, so a re-enabled
 * light goes last.
 */
#include "engine/Light.h"

#include "engine/EnabledSet.h"

namespace engine {

std::vector<Light*> Light::All() { return EnabledSet<Light>::Current().Snapshot(); }

Light* Light::Main() {
  const auto all = All();
  return all.empty() ? nullptr : all.front();
}

void Light::OnEnable() { EnabledSet<Light>::Current().Add(this); }
void Light::OnDisable() { EnabledSet<Light>::Current().Remove(this); }

}  // namespace engine
