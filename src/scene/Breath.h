#pragma once
// The first-person aiming hand: arms, bow and nocked arrow assembled onto the hand's skeleton
// from the equipped hero and bow, a slow sway of its own ("breath") that moves the sight while
// the player aims, the idle / draw / release animations, and the release of the nocked arrow.
// It gives the sight point the aiming ray goes through and the nocked arrow's position.
//
// Template settings: "zhunxingTrans" (node reference: the sight point).

#include <any>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/MsgSubscription.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "scene/AvtarInfo.h"

namespace tallowfen {

class Breath : public engine::Component {
 public:
  // The share of the drawing sway left with the aim assist on.
  static constexpr float AssistedSway = 0.4f;
  // The shader every material of the assembled hand is drawn with.
  static constexpr const char* AvatarShader = "自定义/贴图+颜色";
  // Makes sure the renderer knows AvatarShader (the textured, tinted lit program).
  static void RegisterAvatarShader();

  void Configure(const engine::TemplateSettings& settings);

  // 1: the player's hand; 2: the PVP opponent's. Set before the hand first runs.
  int Mode = 1;

  engine::Handle<engine::Node> myTransform;
  bool isShoot = false;
  float speed = 0.5f;   // sway rate, degrees per second on each axis
  float limite = 0.5f;  // length of a sway leg, seconds
  float counter = 0.0f;
  float shootCounter = 0.0f;
  glm::vec3 dir{0.0f};
  glm::vec3 originAngle{0.0f};
  std::string arrowParentName = "J";
  engine::Handle<engine::Node> arrowParent;
  engine::Handle<engine::Node> arrow;
  engine::Handle<engine::Animator> handAnim;
  engine::Handle<engine::Node> zhunxingTrans;

  void Ctrl(bool drawing);
  void Idle();
  void LaKai();
  void Shoot();
  void ResetAngle();
  glm::vec3 GetZhunxingPos() const;
  // The nocked arrow's world position; the hand's own when no arrow is mounted.
  glm::vec3 GetHandArrowPos() const;
  void EquipBowArrow();
  void MountEquip(engine::Node* root, const std::string& name);
  void ChangeArrow(const std::any& data);

  // ---- the look (BreathAvatar.cpp) -------------------------------------------------------------
  void _CreateAvtar();
  // Adds a record to info.skmr for every skinned mesh of the template (inactive ones too).
  static void _GetSkinMeshInfo(const engine::ResourcePtr& res, AvtarInfo& info);
  // Merges the records onto root's skinned-mesh renderer; returns root.
  static engine::Node* Generate(engine::Node* root, const SkinMeshDictionary& skmr);
  // The body and bow templates of the hand's hero and bow.
  static std::string BodyPath(int hero);
  static std::string BowPath(int bow);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Sway(float dt);
  void Release(float dt);
  engine::Routine ReturnArrow();
  static engine::ResourcePtr Template(const std::string& path);

  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
