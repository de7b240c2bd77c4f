// tallowfen-prefabview: instantiates templates in front of a camera, runs them for a while and
// writes what the window backend draws as a PNG (offscreen: no display needed).
//
//   tallowfen-prefabview --assets-dir content --out hand.png --fov 60
//       --avatar prefab/hero/GG,prefab/hero/S_nan,prefab/bow/bow_1 --mount J=prefab/arrow/jian_1
//       --param lakai=1 --seconds 1 prefab/cj/scene-1
//
// The camera stands at the shooting position unless told otherwise. --avatar builds the aiming
// hand the way the game assembles it: the skinned meshes of the parts merged onto the skeleton's
// bones by name.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ViewOptions.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ShaderRegistry.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/sdl/SdlBackend.h"

namespace {

using engine::Node;

Node* Instantiate(const std::string& path) {
  auto t = engine::Resources::LoadTemplate(path);
  if (!t) {
    std::fprintf(stderr, "tallowfen-prefabview: cannot load %s\n", path.c_str());
    return nullptr;
  }
  return t->Instantiate(nullptr, true);
}

engine::Color ColorOr(const std::string& text, engine::Color fallback) {
  auto c = engine::ParseHtmlColor(text);
  if (!c) std::fprintf(stderr, "tallowfen-prefabview: \"%s\" is not a colour\n", text.c_str());
  return c.value_or(fallback);
}

void AddCameraAndSun(const prefabview::ViewOptions& o) {
  Node* cam = Node::Create("PreviewCamera");
  cam->SetPosition(o.cameraPosition);
  if (o.lookAt)
    cam->LookAt(*o.lookAt);
  else
    cam->SetLocalEulerAngles(o.cameraRotation);
  auto* c = cam->AddComponent<engine::Camera>();
  c->fieldOfView = o.fieldOfView;
  c->nearClipPlane = o.nearPlane;
  c->farClipPlane = 400.0f;
  c->skyTop = ColorOr(o.sky[0], c->skyTop);
  c->skyHorizon = ColorOr(o.sky[1], c->skyHorizon);
  c->skyBottom = ColorOr(o.sky[2], c->skyBottom);
  Node* sun = Node::Create("PreviewSun");
  sun->SetLocalEulerAngles(o.sunRotation);
  auto* l = sun->AddComponent<engine::Light>();
  l->color = *engine::ParseHtmlColor("#FFF5E0");
  l->ambient = *engine::ParseHtmlColor("#6C7480");
}

// The parts' renderers merged onto the skeleton, the parts themselves removed.
bool BuildAvatar(const std::vector<std::string>& paths, std::vector<Node*>& roots) {
  Node* skeleton = Instantiate(paths.front());
  if (!skeleton) return false;
  roots.push_back(skeleton);
  std::vector<const engine::SkinnedMeshRenderer*> sources;
  std::vector<Node*> parts;
  for (std::size_t i = 1; i < paths.size(); ++i) {
    Node* part = Instantiate(paths[i]);
    if (!part) return false;
    parts.push_back(part);
    for (auto* r : part->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) sources.push_back(r);
  }
  engine::MergeSkinnedMeshes(skeleton, sources, "自定义/贴图+颜色");
  for (Node* part : parts) engine::Runtime::Current().GetScene().DestroyImmediate(part);
  return true;
}

bool Mount(const std::string& spec, const std::vector<Node*>& roots) {
  const auto eq = spec.find('=');
  if (eq == std::string::npos) {
    std::fprintf(stderr, "tallowfen-prefabview: --mount wants NODE=TEMPLATE, not \"%s\"\n", spec.c_str());
    return false;
  }
  const std::string name = spec.substr(0, eq);
  for (Node* root : roots) {
    Node* at = root->Name() == name ? root : root->FindDeep(name);
    if (!at) continue;
    Node* item = Instantiate(spec.substr(eq + 1));
    if (!item) return false;
    item->SetParent(at, false);
    item->SetLocalPosition(glm::vec3(0.0f));
    item->SetLocalEulerAngles(glm::vec3(0.0f));
    item->SetLocalScale(glm::vec3(1.0f));
    return true;
  }
  std::fprintf(stderr, "tallowfen-prefabview: no node \"%s\" to mount on\n", name.c_str());
  return false;
}

int Run(const prefabview::ViewOptions& o) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::RuntimeOptions ro;
  ro.assetsDir = o.assetsDir;
  ro.screenWidth = o.width;
  ro.screenHeight = o.height;
  engine::Runtime runtime(ro);
  engine::sdl::SdlOptions so;
  so.window.width = o.width;
  so.window.height = o.height;
  so.window.vsync = false;
  so.paceFps = 0;
  so.sound = false;
  so.keepStillFrames = false;  // every frame drawn, so the time a frame takes is measured
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  try {
    backend = std::make_unique<engine::sdl::SdlBackend>(runtime, so);
  } catch (const engine::sdl::WindowUnavailable& e) {
    std::fprintf(stderr, "tallowfen-prefabview: no window: %s\n", e.what());
    return 1;
  }
  // The game gives its art shader to the lit program; so does the preview.
  engine::ShaderRegistry::Current().Register("自定义/贴图+颜色", engine::Material::kLit);
  AddCameraAndSun(o);

  std::vector<Node*> roots;
  if (!o.avatar.empty() && !BuildAvatar(o.avatar, roots)) return 1;
  for (const auto& path : o.templates) {
    Node* n = Instantiate(path);
    if (!n) return 1;
    roots.push_back(n);
  }
  for (const auto& m : o.mounts)
    if (!Mount(m, roots)) return 1;

  backend->Frame(0.0);
  for (Node* root : roots)
    for (auto* a : root->GetComponentsInChildren<engine::Animator>(true))
      for (const auto& [name, value] : o.parameters) a->SetBool(name, value);
  const double step = 1.0 / 60.0;
  int frames = 0;
  const auto started = std::chrono::steady_clock::now();
  for (double t = 0.0; t < o.seconds - 1e-9; t += step, ++frames) backend->Frame(step);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  backend->SaveScreenshot(o.out);
  std::printf("%s: %d meshes drawn", o.out.c_str(), backend->LastFrame().meshes);
  if (frames > 0) std::printf(", %.1f ms a frame over %d frames", ms / frames, frames);
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = prefabview::ParseViewOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  return Run(*options);
}
