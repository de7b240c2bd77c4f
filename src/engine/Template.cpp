/*
 * Wraps parsing so that a TemplateError becomes a log line and a null result, and hands each
 * instantiation to a fresh TemplateInstantiator, so runs share no build state.
 */
#include "engine/Template.h"

#include "engine/Log.h"
#include "engine/TemplateInstantiator.h"
#include "engine/TemplateParser.h"

namespace engine {
namespace {

// Parents come before children; a path used twice is listed twice.
void CollectNested(const TemplateNode& node, std::vector<std::string>& out) {
  if (!node.nested.empty()) out.push_back(node.nested);
  for (const auto& child : node.children) CollectNested(child, out);
}

}  // namespace

std::shared_ptr<Template> Template::Parse(std::string_view json, std::string source) {
  try {
    return TemplateParser(std::move(source)).Parse(json);
  } catch (const TemplateError& e) {
    Log::Error("{}", e.what());
    return nullptr;
  }
}

std::vector<std::string> Template::NestedPaths() const {
  std::vector<std::string> out;
  CollectNested(root_, out);
  return out;
}

Node* Template::Instantiate(Node* parent, bool worldPositionStays) const {
  return TemplateInstantiator().Run(*this, parent, worldPositionStays);
}

void Template::ReportOnce(const std::string& line) const {
  // Only an exactly equal line is held back.
  if (reported_.insert(line).second) Log::Error("{}", line);
}

}  // namespace engine
