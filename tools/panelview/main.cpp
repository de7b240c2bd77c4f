// tallowfen-panelview --assets-dir build/default/assets --out shop.png prefab/ui/shopPanel
//
// The panel is made under a 1080 x 1920 canvas in front of a camera over the first chapter's
// scenery, with the game's components registered and a fresh player's progress in a scratch
// folder (--coins sets the purse). --click NAME presses a named button through the component
// calls a click makes (before the picture), --seconds runs game time first.

#include <CLI/CLI.hpp>

#include <any>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ShaderRegistry.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "game/GameComponents.h"
#include "game/PanelHooks.h"
#include "screens/LayerOderManager.h"

namespace {

// An empty dataDir means a temporary folder, and negative coins leave the purse as it is.
struct Options {
  std::string assetsDir, out, panel, dataDir;
  int width = 540, height = 960;
  double seconds = 1.0;
  int coins = -1;
  std::vector<std::string> clicks;
  std::vector<std::string> messages;
};

// Searches depth first, a parent before its children, and returns the first match. Inactive nodes
// of the same name are passed over, so a hidden copy doesn't hide the one on show. Returns null
// when nothing matches.
engine::Node* FindActive(engine::Node* root, const std::string& name) {
  if (root->Name() == name && root->ActiveInHierarchy()) return root;
  for (engine::Node* c : root->Children())
    if (engine::Node* hit = FindActive(c, name)) return hit;
  return nullptr;
}

int Run(const Options& o) {
  // The final 0 keeps a value already in the environment, so a caller can still choose another
  // video driver. It must be set before the backend is made.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The process id keeps runs at the same time from sharing one progress folder, as in
  // "panelview-4711".
  std::filesystem::path data = o.dataDir.empty() ? std::filesystem::temp_directory_path() / ("panelview-" + std::to_string(getpid()))
                                                 : std::filesystem::path(o.dataDir);
  std::filesystem::create_directories(data);
  engine::RuntimeOptions ro;
  ro.assetsDir = o.assetsDir;
  ro.persistentDir = data;
  ro.configDir = data;
  ro.screenWidth = o.width;
  ro.screenHeight = o.height;
  ro.seed = 1;
  // Declared before the backend, which is built on it, so that it is destroyed after the backend.
  engine::Runtime runtime(ro);
  engine::sdl::SdlOptions so;
  so.window.width = o.width;
  so.window.height = o.height;
  so.window.vsync = false;
  so.paceFps = 0;
  so.sound = false;
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  try {
    backend = std::make_unique<engine::sdl::SdlBackend>(runtime, so);
  } catch (const engine::sdl::WindowUnavailable& e) {
    std::fprintf(stderr, "tallowfen-panelview: no window: %s\n", e.what());
    return 1;
  }
  // The shader name and the game's components are registered before the first template is
  // instantiated further down, so that the scenery and the panel can use them.
  engine::ShaderRegistry::Current().Register("自定义/贴图+颜色", engine::Material::kLit);
  tallowfen::RegisterGameComponents();
  tallowfen::InstallRunHooks();
  tallowfen::GameData::GetInstance().GetData();
  tallowfen::UserData& user = tallowfen::UserData::GetInstance();
  // AddCoin takes a difference: to reach 500 from 200 it adds 300, and to reach 0 it adds -200.
  if (o.coins >= 0) user.AddCoin(o.coins - user.GetCoin());
  // The result is dropped; the call is there to bring the manager into being before the panel is
  // made.
  tallowfen::LayerOderManager::GetInstance();

  engine::Node* cam = engine::Node::Create("Camera");
  cam->SetPosition({4.48f, 1.75f, -38.08f});
  cam->SetLocalEulerAngles({9.0f, -61.5f, 0.0f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = 40.0f;
  engine::Node* sun = engine::Node::Create("Sun");
  sun->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<engine::Light>();
  engine::Resources::Instantiate(engine::Resources::Load("prefab/cj/scene-1"));

  engine::Node* ui = engine::Node::Create("UIRoot");
  ui->AddComponent<engine::Canvas>();
  engine::Node* panel = engine::Resources::Instantiate(engine::Resources::Load(o.panel), ui);
  if (!panel) return 1;
  const double step = 1.0 / 60.0;
  // Runs one frame before any click or message, so the panel has been through an update first.
  backend->Frame(step);
  for (const std::string& name : o.clicks) {
    // Gives the panel about 42 frames before each click, so that an opening animation or the
    // effect of the previous click can play out. This time comes on top of --seconds.
    for (double t = 0.0; t < 0.7; t += step) backend->Frame(step);
    // Looked up only when its turn comes, so a click can name a button that an earlier click
    // brought up.
    engine::Node* hit = FindActive(ui, name);
    if (!hit) {
      std::fprintf(stderr, "tallowfen-panelview: nothing active named \"%s\" to click\n", name.c_str());
      return 1;
    }
    // Invokes the handlers directly, with no pointer position involved, so a button covered by
    // something else or outside the picture is still pressed. A node with both components counts
    // as a button.
    if (auto* b = hit->GetComponent<engine::Button>())
      b->onClick.Invoke();
    else if (auto* t = hit->GetComponent<engine::Toggle>())
      t->PointerClick();
  }
  for (const std::string& m : o.messages) {
    // Without "=", eq is npos, so the name is the whole text and the payload stays empty.
    // "NAME=true" carries a bool and "NAME=5" an int. The distinction matters because std::any
    // gives its value back only as the exact type stored, so 1 doesn't stand for true.
    const auto eq = m.find('=');
    const std::string name = m.substr(0, eq);
    std::any payload;
    if (eq != std::string::npos) {
      const std::string v = m.substr(eq + 1);
      if (v == "true" || v == "false")
        payload = v == "true";
      else
        payload = std::stoi(v);
    }
    tallowfen::MSGCenter::GetInstance().RunListener(name, payload);
    backend->Frame(step);
  }
  // The small margin absorbs rounding in the repeated additions: one second is meant to be 60
  // steps, and a sum just short of 1.0 would otherwise add another.
  for (double t = 0.0; t < o.seconds - 1e-9; t += step) backend->Frame(step);
  backend->SaveScreenshot(o.out);
  std::printf("%s\n", o.out.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli("tallowfen-panelview: draws a UI panel of the game offscreen and writes a PNG");
  cli.add_option("panel", o.panel, "panel template (prefab/ui/<name>)")->required();
  cli.add_option("--assets-dir", o.assetsDir, "the build's assets folder")->required();
  cli.add_option("--out", o.out, "PNG to write")->required();
  cli.add_option("--data-dir", o.dataDir, "folder for the scratch progress (a temporary one by default)");
  cli.add_option("--width", o.width, "picture width");
  cli.add_option("--height", o.height, "picture height");
  cli.add_option("--seconds", o.seconds, "game time before the picture");
  cli.add_option("--coins", o.coins, "coins in the purse");
  cli.add_option("--send", o.messages, "publish a message NAME, NAME=true|false or NAME=INT (repeatable, after the clicks)");
  cli.add_option("--click", o.clicks, "press the named button or toggle (repeatable, in order)");
  // The macro returns from main by itself on help or a usage error, so Run sees only options that
  // parsed.
  CLI11_PARSE(cli, argc, argv);
  return Run(o);
}
