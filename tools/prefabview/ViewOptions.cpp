/*
 * Turns the command line into a ViewOptions in two passes. CLI11 first checks the flags and stores
 * plain values directly, then the texts with a structure of their own, such as sizes and vectors,
 * are split and converted. A text left empty keeps the default from ViewOptions. Failures in
 * either pass set exitCode and return nothing, while success leaves exitCode untouched.
 */
#include "ViewOptions.h"

#include <sstream>

#include <CLI/CLI.hpp>

namespace prefabview {
namespace {

// Reads "0,1.5,-36" as three floats. The ValidationError is a CLI11 ParseError, so a bad vector is
// reported the same way as a bad flag.
glm::vec3 Vec3(const std::string& text) {
  glm::vec3 v{0.0f};
  std::stringstream in(text);
  char comma = 0;
  if (!(in >> v.x >> comma >> v.y >> comma >> v.z)) throw CLI::ValidationError("\"" + text + "\" is not x,y,z");
  return v;
}

// An empty text gives no parts and a separator at the end adds none, so "lakai=" yields one part
// and fails the two-part test for --param. An empty part in the middle is kept.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

}  // namespace

std::optional<ViewOptions> ParseViewOptions(int argc, char** argv, int& exitCode) {
  ViewOptions o;
  CLI::App cli{"tallowfen-prefabview: draws templates offscreen and writes a PNG", "tallowfen-prefabview"};
  cli.set_version_flag("--version", std::string("tallowfen-prefabview ") + TALLOWFEN_VERSION);
  std::string size = "540x960", camera, rotation, look, sky, sun, avatar;
  std::vector<std::string> params;
  cli.add_option("--assets-dir", o.assetsDir, "folder holding prefab/ (the build's assets, or content/)")->required();
  cli.add_option("--out", o.out, "PNG to write")->required();
  cli.add_option("--size", size, "picture size WxH");
  cli.add_option("--camera", camera, "camera position x,y,z");
  cli.add_option("--rotation", rotation, "camera Euler angles x,y,z");
  cli.add_option("--look", look, "point x,y,z the camera looks at (instead of --rotation)");
  cli.add_option("--fov", o.fieldOfView, "vertical field of view, degrees");
  cli.add_option("--near", o.nearPlane, "near clip plane");
  cli.add_option("--sky", sky, "sky colours top,horizon,bottom");
  cli.add_option("--sun", sun, "sun Euler angles x,y,z");
  cli.add_option("--seconds", o.seconds, "game time to run before the picture");
  // A vector option would otherwise go on taking the words after it, and in "--param lakai=1
  // prefab/cj/scene-1" the template would be read as a parameter.
  cli.add_option("--param", params, "animator parameter NAME=0|1, set on every animator")->allow_extra_args(false);
  cli.add_option("--avatar", avatar, "SKELETON,PART,...: parts' skinned meshes merged onto the skeleton");
  cli.add_option("--mount", o.mounts, "NODE=TEMPLATE: an instance mounted under NODE")->allow_extra_args(false);
  cli.add_option("templates", o.templates, "templates to instantiate (prefab/<kind>/<name>)");
  try {
    cli.parse(argc, argv);
    const auto wh = Split(size, 'x');
    if (wh.size() != 2) throw CLI::ValidationError("--size must be WxH");
    o.width = std::stoi(wh[0]);
    o.height = std::stoi(wh[1]);
    if (!camera.empty()) o.cameraPosition = Vec3(camera);
    if (!rotation.empty()) o.cameraRotation = Vec3(rotation);
    if (!look.empty()) o.lookAt = Vec3(look);
    if (!sun.empty()) o.sunRotation = Vec3(sun);
    if (!sky.empty()) {
      o.sky = Split(sky, ',');
      // The drawing code indexes sky 0 to 2 without checking, so exactly three must get through.
      if (o.sky.size() != 3) throw CLI::ValidationError("--sky needs three colours");
    }
    if (!avatar.empty()) o.avatar = Split(avatar, ',');
    for (const auto& p : params) {
      const auto kv = Split(p, '=');
      if (kv.size() != 2) throw CLI::ValidationError("--param must be NAME=0|1");
      // Every value but "0" switches the parameter on, and a repeated name keeps its last value.
      o.parameters[kv[0]] = kv[1] != "0";
    }
  } catch (const CLI::ParseError& e) {
    // --help and --version are a success; any usage error exits with 2, like the game's own command line.
    exitCode = cli.exit(e) == 0 ? 0 : 2;
    return std::nullopt;
  } catch (const std::exception& e) {
    // Reached by errors from outside CLI11, such as std::stoi on a size like "axb". ParseError is
    // itself a std::exception, so its handler has to come first.
    std::fprintf(stderr, "tallowfen-prefabview: %s\n", e.what());
    exitCode = 2;
    return std::nullopt;
  }
  return o;
}

}  // namespace prefabview
