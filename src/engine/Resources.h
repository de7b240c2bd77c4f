#pragma once
// Loading by resource path, from the packaged assets folder:
//   "prefab/<kind>/<name>"  a template (the document prefab/<kind>/<name>.json)
//   "music/<name>"          a sound clip (through the audio device)
// Results are kept for the run, so a path is read once. A path that resolves to nothing gives no
// result and is reported once in the log.
//
// Asynchronous loads are requests polled once per frame: the loader advances on the game thread
// by one resource per frame (a template, then each template nested in it), and a request's
// progress is the share of its resources loaded so far.

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/template/Template.h"

namespace engine {

class Node;

class Resource {
 public:
  enum class Kind { Template, Clip };

  Resource(std::string path, std::shared_ptr<const Template> t) : path_(std::move(path)), template_(std::move(t)) {}
  Resource(std::string path, std::shared_ptr<AudioClip> c) : path_(std::move(path)), clip_(std::move(c)) {}

  const std::string& Path() const { return path_; }
  Kind GetKind() const { return template_ ? Kind::Template : Kind::Clip; }
  std::shared_ptr<const Template> AsTemplate() const { return template_; }
  std::shared_ptr<AudioClip> AsClip() const { return clip_; }

 private:
  std::string path_;
  std::shared_ptr<const Template> template_;
  std::shared_ptr<AudioClip> clip_;
};

using ResourcePtr = std::shared_ptr<const Resource>;

class ResourceRequest {
 public:
  const std::string& Path() const { return path_; }
  bool IsDone() const { return done_; }
  float Progress() const;
  // Null until done, and when the path resolved to nothing.
  ResourcePtr Result() const { return done_ ? result_ : nullptr; }

  explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

 private:
  friend class Resources;
  std::string path_;
  bool started_ = false;
  bool done_ = false;
  int loaded_ = 0;
  std::vector<std::string> remaining_;
  ResourcePtr result_;
};

using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

class Resources {
 public:
  // The current Runtime's loader.
  static Resources& Current();

  static ResourcePtr Load(std::string_view path);
  static ResourceRequestPtr LoadAsync(std::string_view path);
  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  static std::shared_ptr<AudioClip> LoadClip(std::string_view path);

  // An instance of a loaded template; null (with a log line) when the resource is not one.
  static Node* Instantiate(const ResourcePtr& resource, Node* parent = nullptr, bool worldPositionStays = false);

  // Loads one resource of the oldest pending request; the loader calls it once per frame.
  void Step();
  std::size_t PendingRequests() const { return pending_.size(); }

  // The file behind a template path, or empty when the path is not a safe template path.
  std::filesystem::path TemplateFile(std::string_view path) const;

 private:
  ResourcePtr LoadNow(const std::string& path);
  std::shared_ptr<const Template> ReadTemplate(const std::string& path);
  void ReportMissing(const std::string& path, const std::string& why);
  void EnsurePump();

  std::map<std::string, ResourcePtr, std::less<>> cache_;  // null: known to resolve to nothing
  std::set<std::string, std::less<>> reported_;
  std::deque<ResourceRequestPtr> pending_;
  Handle<Node> pump_;
};

}  // namespace engine
