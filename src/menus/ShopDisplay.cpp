/*
 * Builds the shop's 3D scene: a stand placed by the camera's position and field of view, and
 * models hung on it. CreateStand comes first, since its result is the parent that CreateModel
 * works under. Both return a node even when a prefab fails to load, so callers can go on with an
 * empty one.
 */
#include "menus/ShopDisplay.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "menus/BowAround.h"

namespace tallowfen {

engine::Node* ShopDisplay::CreateStand() {
  engine::Node* stand = engine::Resources::Instantiate(engine::Resources::Load("prefab/shop/stand"));
  if (!stand) {
    engine::Log::Error("no display stand \"prefab/shop/stand\"; the shop shows its goods without one");
    stand = engine::Node::Create("stand");
  }
  if (engine::Camera* camera = engine::Camera::Main()) {
    engine::Node* eye = camera->GetNode();
    // Upright whatever the camera's pitch: only its heading turns the stand.
    glm::vec3 ahead = eye->Forward();
    ahead.y = 0.0f;
    // A camera looking straight up or down leaves almost no horizontal part, and normalizing that
    // would give a useless direction, so +z stands in.
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    // Half the view's height at distance d is d * tan(fov / 2), solved here for d: a field of view
    // of 60 degrees gives 1.2 / 0.577, about 2.08 units.
    const float distance = HalfHeight / std::tan(glm::radians(camera->fieldOfView * 0.5f));
    stand->SetPosition(eye->Position() + eye->Forward() * distance + eye->Up() * Lift);
    // The angle is measured from +z towards +x, so a camera looking along +x has heading 90 and
    // the stand is turned to 270.
    const float heading = glm::degrees(std::atan2(ahead.x, ahead.z));
    // The stand faces the camera: its +z points back at the eye.
    stand->SetLocalEulerAngles({0.0f, heading + 180.0f, 0.0f});
  }
  return stand;
}

engine::Node* ShopDisplay::CreateModel(engine::Node* stand, const std::string& path, const std::string& centre, float scale) {
  engine::Node* holder = stand ? stand->FindDeep("models") : nullptr;
  if (!holder) holder = stand;
  // Scale and rotation sit on this extra node, which leaves the model free to be shifted beneath
  // it without moving the turning axis.
  engine::Node* turn = engine::Node::Create("turn", holder);
  turn->SetLocalScale(glm::vec3(scale * ModelScale));
  turn->AddComponent<BowAround>();
  engine::Node* model = engine::Resources::Instantiate(engine::Resources::Load(path), turn);
  if (!model) {
    engine::Log::Error("no display model \"{}\"", path);
  } else {
    model->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    model->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The sight belongs to the hand's view, not to a bow on show.
    if (engine::Node* sight = model->FindDeep("zhunxing")) sight->SetActive(false);
    // Shifting the model by the negated offset brings the centre onto the axis: a centre at (0,
    // 0.4, 0) moves the model to (0, -0.4, 0). This is exact for a direct child of an unscaled
    // root, and it relies on the rotation having been zeroed above.
    if (engine::Node* c = centre.empty() ? nullptr : model->FindDeep(centre)) model->SetLocalPosition(-c->LocalPosition());
  }
  turn->SetActive(false);
  return turn;
}

}  // namespace tallowfen
