#pragma once
// What tallowfen-prefabview is asked to draw, read from its command line.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace prefabview {

struct ViewOptions {
  std::filesystem::path assetsDir;
  std::filesystem::path out;
  int width = 540;
  int height = 960;
  glm::vec3 cameraPosition{0.0f, 0.761f, -35.85f};
  glm::vec3 cameraRotation{0.0f};
  std::optional<glm::vec3> lookAt;
  float fieldOfView = 60.0f;
  float nearPlane = 0.3f;
  std::vector<std::string> sky{"#5492E2", "#CCE2F4", "#96B08C"};
  glm::vec3 sunRotation{50.0f, -30.0f, 0.0f};
  double seconds = 0.0;
  std::map<std::string, bool> parameters;  // set on every animator
  std::vector<std::string> avatar;         // skeleton template first, then the skinned parts merged onto it
  std::vector<std::string> mounts;         // "NODE=TEMPLATE": an instance put under NODE at its origin
  std::vector<std::string> templates;      // instantiated as they are
};

// Parses argv; prints usage or the error and returns nothing when the run should stop.
std::optional<ViewOptions> ParseViewOptions(int argc, char** argv, int& exitCode);

}  // namespace prefabview
