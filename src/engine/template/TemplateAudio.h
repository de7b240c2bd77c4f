#pragma once
// The sound section of a template node: an audio source with its clip.

#include <string>

#include "engine/template/TemplatePart.h"
#include "engine/template/TemplateReader.h"

namespace engine {

struct AudioPart : TemplatePart {
  std::string clip;  // "music/…"
  bool loop = false;
  float volume = 1.0f;
  void Attach(const TemplateAttach& at) const override;
};

void ReadAudio(const TemplateReader& value, TemplateParts& out);

}  // namespace engine
