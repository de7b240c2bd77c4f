#include "engine/Resources.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/template/TemplateParser.h"

namespace engine {
namespace {

constexpr std::string_view kPrefabPrefix = "prefab/";
constexpr std::string_view kMusicPrefix = "music/";

// Resource paths come from data (templates, the configuration database): only plain relative
// names are looked up, never anything that could leave the assets folder.
bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The <= lets a trailing slash produce one last empty part, so "prefab/" is refused just like
  // "prefab//x". "prefab/../x" fails at its second part.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    // char may be signed; without the cast, the bytes of non-ASCII UTF-8 letters would be negative
    // and count as control characters.
    for (char c : part)
      if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

// Documents already parsed in this process: a simulation plays thousands of runs, each loading
// the same templates. One is found again only by the same path and the same whole text, so an
// edited file is parsed anew; only documents that parsed without a log line are kept, so every
// run still hears about a flawed one. Shared across threads (each run's loader may be on its own).
class ParsedDocuments {
 public:
  std::shared_ptr<const Template> Find(const std::string& key, const std::string& text) {
    std::lock_guard lock(mutex_);
    auto it = byKey_.find(key);
    return it != byKey_.end() && it->second.text == text ? it->second.parsed : nullptr;
  }
  void Keep(const std::string& key, const std::string& text, std::shared_ptr<const Template> parsed) {
    std::lock_guard lock(mutex_);
    byKey_[key] = {text, std::move(parsed)};
  }

 private:
  struct Document {
    std::string text;
    std::shared_ptr<const Template> parsed;
  };
  std::mutex mutex_;
  std::unordered_map<std::string, Document> byKey_;
};

ParsedDocuments& Parsed() {
  static ParsedDocuments documents;
  return documents;
}

// Advances the asynchronous loads, one resource a frame. Lives on a hidden node of its own.
class ResourceLoaderPump : public Component {
 protected:
  void Update() override { Resources::Current().Step(); }
};

}  // namespace

// Before the start, the requested resource itself is the 1 added to the total. The total grows as
// nested templates turn up, so the value can fall: one loaded and one waiting is 0.5, but if the
// second brings three more it becomes 2 / 5 = 0.4.
float ResourceRequest::Progress() const {
  if (done_) return 1.0f;
  const int total = loaded_ + static_cast<int>(remaining_.size()) + (started_ ? 0 : 1);
  return total > 0 ? static_cast<float>(loaded_) / static_cast<float>(total) : 0.0f;
}

Resources& Resources::Current() { return Runtime::Current().Global<Resources>(); }

// An empty result means the path was refused. The extension is optional: "prefab/a/b" and
// "prefab/a/b.json" lead to the same file, though LoadNow caches them under separate keys.
std::filesystem::path Resources::TemplateFile(std::string_view path) const {
  if (!path.starts_with(kPrefabPrefix) || !IsSafeRelativePath(path)) return {};
  std::string file(path);
  if (!file.ends_with(".json")) file += ".json";
  return Runtime::Current().GetFiles().AssetPath(file);
}

void Resources::ReportMissing(const std::string& path, const std::string& why) {
  // insert reports true only for a path not yet in the set, so a path is warned about once, even
  // if it later fails for another reason.
  if (reported_.insert(path).second) Log::Warn("resource \"{}\" not found: {}", path, why);
}

std::shared_ptr<const Template> Resources::ReadTemplate(const std::string& path) {
  const auto file = TemplateFile(path);
  if (file.empty()) {
    ReportMissing(path, "not a template path (prefab/<kind>/<name>)");
    return nullptr;
  }
  std::optional<std::string> text;
  try {
    // Capped at what the reader accepts, so an oversized file is refused unread.
    text = Files::TryReadAll(file, TemplateParser::kMaxBytes);
  } catch (const FileError& e) {
    ReportMissing(path, e.what());
    return nullptr;
  }
  if (!text) {
    ReportMissing(path, "no file " + file.string());
    return nullptr;
  }
  const std::string key = path + '\n' + file.string();
  if (auto parsed = Parsed().Find(key, *text)) return parsed->Share();
  // Parse logs its own line naming the file and the element; count it as reported.
  const std::uint64_t linesBefore = Log::LinesOnThisThread();
  auto t = Template::Parse(*text, path);
  if (!t) reported_.insert(path);
  else if (Log::LinesOnThisThread() == linesBefore) Parsed().Keep(key, *text, t->Share());
  return t;
}

// Looks in the cache first, then chooses the loader by prefix. The path is checked here for music
// and in TemplateFile for prefabs.
ResourcePtr Resources::LoadNow(const std::string& path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  ResourcePtr result;
  if (path.starts_with(kMusicPrefix) && IsSafeRelativePath(path)) {
    if (auto clip = Runtime::Current().Audio().LoadClip(path))
      result = std::make_shared<Resource>(path, std::move(clip));
    else
      ReportMissing(path, "no such sound clip");
  } else if (path.starts_with(kPrefabPrefix)) {
    if (auto t = ReadTemplate(path)) result = std::make_shared<Resource>(path, std::move(t));
  } else {
    ReportMissing(path, "resource paths begin with \"prefab/\" or \"music/\"");
  }
  // A null result is stored too, so a path that failed is neither read nor reported again while
  // its entry stays.
  cache_[path] = result;
  return result;
}

ResourcePtr Resources::Load(std::string_view path) {
  Resources& self = Current();
  ResourcePtr r = self.LoadNow(std::string(path));
  // Nested templates load with their parent, so that instantiating it reads no file.
  std::vector<ResourcePtr> todo{r};
  // LoadNow caches a path before it enters this list, and cached paths are not added, so templates
  // that nest each other cannot keep the loop going.
  while (!todo.empty()) {
    ResourcePtr next = todo.back();
    todo.pop_back();
    if (!next || !next->AsTemplate()) continue;
    for (const auto& p : next->AsTemplate()->NestedPaths())
      if (self.cache_.find(p) == self.cache_.end()) todo.push_back(self.LoadNow(p));
  }
  return r;
}

// Reads only the named template, not the ones nested in it. Null when loading fails or the path
// names a clip.
std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
  ResourcePtr r = Current().LoadNow(std::string(path));
  return r ? r->AsTemplate() : nullptr;
}

std::shared_ptr<AudioClip> Resources::LoadClip(std::string_view path) {
  ResourcePtr r = Current().LoadNow(std::string(path));
  return r ? r->AsClip() : nullptr;
}

// Nothing is read here; even a cached path is done only after a later Step. The queue shares
// ownership, so the load goes on if the caller drops the request.
ResourceRequestPtr Resources::LoadAsync(std::string_view path) {
  Resources& self = Current();
  auto request = std::make_shared<ResourceRequest>(std::string(path));
  self.pending_.push_back(request);
  self.EnsurePump();
  return request;
}

void Resources::EnsurePump() {
  if (pump_) return;
  Runtime& rt = Runtime::Current();
  // No node is created once shutdown has begun, so a request made then gets no new pump to advance
  // it.
  if (rt.ShuttingDown()) return;
  Node* node = Node::Create("ResourceLoader");
  node->dontDestroyOnLoad = true;
  node->hideInHierarchy = true;
  node->AddComponent<ResourceLoaderPump>();
  pump_ = node;
}

// Makes at most one LoadNow call, for the oldest unfinished request; later requests wait until
// that one is done. A template with two unloaded nested ones takes three calls, a music clip one.
void Resources::Step() {
  while (!pending_.empty() && pending_.front()->done_) pending_.pop_front();
  if (pending_.empty()) return;
  ResourceRequest& req = *pending_.front();
  // Queues the templates nested in t that are not loaded yet (each once).
  auto queueNested = [&](const ResourcePtr& r) {
    if (!r || !r->AsTemplate()) return;
    for (const auto& p : r->AsTemplate()->NestedPaths())
      if (cache_.find(p) == cache_.end() && std::find(req.remaining_.begin(), req.remaining_.end(), p) == req.remaining_.end())
        req.remaining_.push_back(p);
  };
  if (!req.started_) {
    req.started_ = true;
    req.result_ = LoadNow(req.path_);
    req.loaded_ = 1;
    queueNested(req.result_);
  } else if (!req.remaining_.empty()) {
    // Copied, because the erase below destroys the string in the list.
    const std::string next = req.remaining_.front();
    req.remaining_.erase(req.remaining_.begin());
    // Counted whether or not the load succeeds, so a missing nested template cannot hold the
    // request up.
    ++req.loaded_;
    queueNested(LoadNow(next));
  }
  // Also true right after a first load that failed or had nothing nested; the request is then
  // done, with a null result in case of failure.
  if (req.remaining_.empty()) {
    // Set before the pop, since the queue may hold the last reference to the request.
    req.done_ = true;
    pending_.pop_front();
  }
}

Node* Resources::Instantiate(const ResourcePtr& resource, Node* parent, bool worldPositionStays) {
  if (!resource) {
    Log::Warn("cannot instantiate: no resource");
    return nullptr;
  }
  auto t = resource->AsTemplate();
  if (!t) {
    Log::Warn("cannot instantiate \"{}\": it is not a template", resource->Path());
    return nullptr;
  }
  return t->Instantiate(parent, worldPositionStays);
}

}  // namespace engine
