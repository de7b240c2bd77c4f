#pragma once
// The host activity of the Android application, as the app's glue hands it to the game: its
// static methods, called by name. The glue answers whether the activity has the method at all.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tallowfen {

class AndroidActivity {
 public:
  using Argument = std::variant<int, std::string>;

  virtual ~AndroidActivity() = default;
  // Calls a static method that returns nothing; false when the activity has no such method.
  virtual bool CallStatic(const std::string& method, const std::vector<Argument>& args) = 0;
  // Calls a static method without arguments that answers an int; empty when there is none.
  virtual std::optional<int> CallStaticInt(const std::string& method) = 0;
};

}  // namespace tallowfen
