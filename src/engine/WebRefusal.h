#pragma once
// The rules a URL must meet before any transport sends it.

#include <string>
#include <string_view>

namespace engine {

// Why the URL may not go to the network (not http or https, no host, a space or a control
// character), or empty when it may.
std::string WebRefusal(std::string_view url);

}  // namespace engine
