/*
 * Declares the reader that turns JSON text into a shared Template tree. Parse is the one public
 * way in. The private readers behind it each take a piece of the JSON and the name of the element
 * it belongs to, and hand back the matching spec. That name travels along so that a problem found
 * deep in the tree can still be reported against its element.
 */
#pragma once
// JSON → Template. Fails on the first problem with an error naming the element and the key.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Template.h"

namespace engine {

// Inherits the runtime_error constructors, so it carries just a message, read with what(). A
// handler for std::runtime_error or std::exception catches it too.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TemplateParser {
 public:
  // Taken by value and moved, so the parser keeps its own string and the caller's may go away.
  explicit TemplateParser(std::string source) : source_(std::move(source)) {}

  // Throws TemplateError.
  std::shared_ptr<Template> Parse(std::string_view json);

 private:
  void ReadNode(const nlohmann::json& j, const std::string& parentElement, TemplateNode& out);
  void ReadNested(const nlohmann::json& j, TemplateNode& out);
  RectSpec ReadRect(const nlohmann::json& j, const std::string& element, std::set<std::string>* given);
  CanvasSpec ReadCanvas(const nlohmann::json& j, const std::string& element);
  ImageSpec ReadImage(const nlohmann::json& j, const std::string& element);
  TextSpec ReadText(const nlohmann::json& j, const std::string& element);
  SelectableSpec ReadSelectable(const nlohmann::json& j, const std::string& element, SelectableSpec::Kind kind);
  PageViewSpec ReadPageView(const nlohmann::json& j, const std::string& element);
  MeshSpec ReadMesh(const nlohmann::json& j, const std::string& element);
  ColliderSpec ReadCollider(const nlohmann::json& j, const std::string& element);
  CameraSpec ReadCamera(const nlohmann::json& j, const std::string& element);
  LightSpec ReadLight(const nlohmann::json& j, const std::string& element);
  AudioSpec ReadAudio(const nlohmann::json& j, const std::string& element);
  std::shared_ptr<AnimatorController> ReadAnimator(const nlohmann::json& j, const std::string& element);
  SkinnedMeshSpec ReadSkinnedMesh(const nlohmann::json& j, const std::string& element);
  std::shared_ptr<SkeletonData> ReadSkeleton(const nlohmann::json& j, const std::string& element);
  std::vector<ComponentSpec> ReadComponents(const nlohmann::json& j, const std::string& element);
  TemplateSettings ReadSettings(const nlohmann::json& j, const std::string& element, const std::string& type);

  // Must leave by throwing: returning from a [[noreturn]] function is undefined behaviour. A
  // reader can end a branch with this call and needs no dummy return value after it.
  [[noreturn]] void Fail(const std::string& element, const std::string& problem) const;

  std::string source_;
};

}  // namespace engine
