/*
 * Parses a document into a template, turning a failed parse into a log line and a null result, and
 * hands instantiation to a TemplateInstantiator made for that call. The node tree is held by
 * shared pointer, so Share copies a pointer and the source name, not the nodes.
 */
#include "engine/template/Template.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/template/TemplateInstantiator.h"
#include "engine/template/TemplateParser.h"

namespace engine {
namespace {

// Visits a node before its children, which gives document order; a path nested twice is listed
// twice.
void CollectNested(const TemplateNode& node, std::vector<std::string>& out) {
  if (!node.nested.empty()) out.push_back(node.nested);
  for (const auto& child : node.children) CollectNested(child, out);
}

}  // namespace

bool TemplateNode::IsUi() const {
  return rect || std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p->IsUi(); });
}

std::shared_ptr<Template> Template::Parse(std::string_view json, std::string source) {
  try {
    return TemplateParser(source).Parse(json);
  } catch (const TemplateError& e) {
    Log::Error("{}", e.what());
  } catch (const std::exception& e) {
    // Whatever else a hostile document sets off, it is this template's failure, not the game's.
    Log::Error("template {}: cannot be read: {}", source, e.what());
  }
  return nullptr;
}

std::vector<std::string> Template::NestedPaths() const {
  std::vector<std::string> out;
  CollectNested(*root_, out);
  return out;
}

std::shared_ptr<Template> Template::Share() const {
  auto t = std::make_shared<Template>();
  t->source_ = source_;
  t->root_ = root_;
  return t;
}

Node* Template::Instantiate(Node* parent, bool worldPositionStays) const {
  return TemplateInstantiator().Run(*this, parent, worldPositionStays);
}

// The set's insert reports whether the line was new, so only identical text is held back,
// separately for each Template object.
void Template::ReportOnce(const std::string& line) const {
  if (reported_.insert(line).second) Log::Error("{}", line);
}

}  // namespace engine
