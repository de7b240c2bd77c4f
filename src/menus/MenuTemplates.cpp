#include "menus/MenuTemplates.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "screens/LoadingManager.h"

namespace tallowfen {

engine::Node* CreateFromTemplate(const std::string& path, engine::Node* parent, bool active) {
  engine::ResourcePtr res;
  if (LoadingManager* loader = LoadingManager::FindInstance()) res = loader->GetObject(path);
  if (!res) res = engine::Resources::Load(path);
  if (!res || res->GetKind() != engine::Resource::Kind::Template) {
    engine::Log::Error("no template \"{}\" to open", path);
    return nullptr;
  }
  // Built inside a switched-off holder, so nothing in a piece meant to wait wakes before it is
  // shown; then moved to its place.
  engine::Node* holder = engine::Node::Create("holder");
  holder->SetActive(false);
  if (parent) holder->SetParent(parent, false);
  engine::Node* node = engine::Resources::Instantiate(res, holder, false);
  if (node) {
    node->SetActive(active);
    node->SetParent(parent, false);
  }
  engine::Destroy(holder);
  return node;
}

}  // namespace tallowfen
