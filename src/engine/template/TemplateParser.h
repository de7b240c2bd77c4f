#pragma once
// JSON → Template: the document, its node tree and nested template references; the sections a
// node carries are read by their units (TemplateSections). Fails on the first problem with a
// TemplateError naming the file, the element and the key.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/template/Template.h"
#include "engine/template/TemplateReader.h"

namespace engine {

class TemplateParser {
 public:
  // Bounds that keep a hostile document from exhausting memory or the stack (the readers and the
  // JSON library's own copies recurse once per level). Documented in content/prefab/README.md.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  static constexpr int kMaxDepth = 128;  // objects and lists, nested in one another

  explicit TemplateParser(std::string source) : source_(std::move(source)) {}

  // Throws TemplateError.
  std::shared_ptr<Template> Parse(std::string_view json);

 private:
  nlohmann::json ParseJson(std::string_view text) const;
  void ReadNode(const nlohmann::json& j, const std::string& parentElement, TemplateNode& out) const;
  void ReadTransform(const TemplateReader& r, TemplateNode& out) const;
  void ReadParts(const TemplateReader& r, TemplateNode& out) const;
  void ReadNested(const TemplateReader& r, TemplateNode& out) const;

  std::string source_;
};

}  // namespace engine
