/*
 * Fills the component registry with the types that templates attach by name, so it must run before
 * such templates are instantiated. Each string is a contract with the template data: a class can
 * be renamed freely, but a changed string no longer matches the templates that use it. The camera
 * components and ShowcasePanel are registered by their own functions elsewhere.
 */
#include "core/GameComponents.h"

#include "core/LoadingPanel.h"
#include "core/SceneBase.h"
#include "engine/ComponentRegistry.h"
#include "menus/BowRangePanel.h"
#include "menus/BuySurePanel.h"
#include "menus/CoinNotEnoughPanel.h"
#include "menus/CoinUpdater.h"
#include "menus/ImageBreathParam.h"
#include "menus/ImageHeartBeat.h"
#include "menus/BowAround.h"
#include "menus/ImgBreath.h"
#include "menus/TextFade.h"
#include "platform/ButtonSound.h"
#include "targets/AnimalJianba.h"
#include "targets/ColorSwitch.h"
#include "targets/Gift.h"
#include "targets/Jianba.h"
#include "targets/Jiazi.h"
#include "targets/SpecialJianba.h"

namespace tallowfen {

void RegisterGameComponents() {
  // LoadingPanel supplies its own registration function, so its template name is not set here.
  LoadingPanel::RegisterType();
  engine::ComponentRegistry::Register<SceneBase>("SceneBase");
  engine::ComponentRegistry::Register<ButtonSound>("ButtonSound");
  engine::ComponentRegistry::Register<Jiazi>("Jiazi");
  engine::ComponentRegistry::Register<Jianba>("Jianba");
  // Variants need entries of their own, because a template selects the concrete type purely by its
  // string.
  engine::ComponentRegistry::Register<AnimalJianba>("AnimalJianba");
  engine::ComponentRegistry::Register<SpecialJianba>("SpecialJianba");
  engine::ComponentRegistry::Register<Gift>("Gift");
  engine::ComponentRegistry::Register<ColorSwitch>("ColorSwitch");
  engine::ComponentRegistry::Register<CoinUpdater>("CoinUpdater");
  engine::ComponentRegistry::Register<TextFade>("TextFade");
  engine::ComponentRegistry::Register<BowAround>("BowAround");
  engine::ComponentRegistry::Register<ImgBreath>("ImgBreath");
  engine::ComponentRegistry::Register<ImageBreathParam>("ImageBreathParam");
  engine::ComponentRegistry::Register<ImageHeartBeat>("ImageHeartBeat");
  engine::ComponentRegistry::Register<BuySurePanel>("BuySurePanel");
  engine::ComponentRegistry::Register<BowRangePanel>("BowRangePanel");
  engine::ComponentRegistry::Register<CoinNotEnoughPanel>("CoinNotEnoughPanel");
}

}  // namespace tallowfen
