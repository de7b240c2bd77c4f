/*
 * Holds the settings of each visual section between reading and attaching. The Read functions
 * append parts to the caller's list, and Attach is const, so a part is not changed by being put on
 * a node. The member initialisers double as the template's defaults: the readers pass them as
 * fallbacks.
 */
#pragma once
// The sections of a template node that draw or see the world: mesh, skinned mesh, camera and
// light.

#include <cstdint>
#include <optional>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Primitive.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/template/TemplatePart.h"
#include "engine/template/TemplateReader.h"

namespace engine {

struct MeshPart : TemplatePart {
  Primitive primitive;
  Material material;
  void Attach(const TemplateAttach& at) const override;
};

// Bones are kept as names here and become nodes only in Attach.
struct SkinnedMeshPart : TemplatePart {
  SkinnedMeshSpec spec;
  void Attach(const TemplateAttach& at) const override;
};

struct CameraPart : TemplatePart {
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  CameraClear clear = CameraClear::SkyGradient;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
  // Empty means the template did not give the colour, and the camera's own stays.
  std::optional<Color> skyTop, skyHorizon, skyBottom;
  float depth = 0.0f;
  // All 32 layers are set unless the template lists some.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  void Attach(const TemplateAttach& at) const override;
};

struct LightPart : TemplatePart {
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  std::optional<Color> ambient;
  void Attach(const TemplateAttach& at) const override;
};

void ReadMesh(const TemplateReader& value, TemplateParts& out);
void ReadSkinnedMesh(const TemplateReader& value, TemplateParts& out);
void ReadCamera(const TemplateReader& value, TemplateParts& out);
void ReadLight(const TemplateReader& value, TemplateParts& out);

}  // namespace engine
