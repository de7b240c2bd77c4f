#pragma once
// Font files installed on the system, found through fontconfig (wherever the distribution or the
// user keeps them) rather than at a path of our own guessing.

#include <filesystem>
#include <string>

namespace engine::sdl {

// The installed font whose file is named `file` (e.g. "DejaVuSans-Bold.ttf"); empty when
// fontconfig knows none.
std::filesystem::path FindSystemFont(const std::string& file);

}  // namespace engine::sdl
