#pragma once
// Component types that templates attach by name. The game registers its types once at start:
//
//   engine::ComponentRegistry::Register<GiftBox>("GiftBox");
//
// A type with a member `void Configure(const engine::TemplateSettings&)` receives its settings
// through it; any other type may pass its own settings callback. Settings arrive after the
// component is on its node and before its creation handler (Awake) runs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/template/TemplateSettings.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;
  using Configurer = std::function<void(Component&, const TemplateSettings&)>;

  template <typename T>
  static void Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Configurer configure;
    if constexpr (requires(T& t, const TemplateSettings& s) { t.Configure(s); })
      configure = [](Component& c, const TemplateSettings& s) { static_cast<T&>(c).Configure(s); };
    RegisterFactory(std::move(typeName), [] { return std::make_shared<T>(); }, std::move(configure));
  }

  template <typename T>
  static void Register(std::string typeName, std::function<void(T&, const TemplateSettings&)> configure) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    RegisterFactory(
        std::move(typeName), [] { return std::make_shared<T>(); },
        [configure = std::move(configure)](Component& c, const TemplateSettings& s) {
          if (configure) configure(static_cast<T&>(c), s);
        });
  }

  static void RegisterFactory(std::string typeName, Factory factory, Configurer configure);
  static bool Has(std::string_view typeName);
  static std::vector<std::string> Names();

  // A new component of that type on node, configured before its Awake; null for an unknown type.
  static Component* Add(Node& node, std::string_view typeName, const TemplateSettings& settings);
};

}  // namespace engine
