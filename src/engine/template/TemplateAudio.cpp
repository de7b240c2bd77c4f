#include "engine/template/TemplateAudio.h"

#include <algorithm>
#include <memory>

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/template/TemplateAttach.h"

namespace engine {

void ReadAudio(const TemplateReader& r, TemplateParts& out) {
  r.ExpectObject();
  r.WarnUnknown({"clip", "loop", "volume"});
  auto s = std::make_shared<AudioPart>();
  s->clip = r.String("clip", "");
  s->loop = r.Bool("loop", false);
  s->volume = std::clamp(r.Number("volume", 1.0f), 0.0f, 1.0f);
  out.push_back(std::move(s));
}

void AudioPart::Attach(const TemplateAttach& at) const {
  auto loaded = clip.empty() ? nullptr : Resources::LoadClip(clip);
  at.GetNode()->AddComponentConfigured<AudioSource>([this, loaded](AudioSource& src) {
    src.clip = loaded;
    src.loop = loop;
    src.SetVolume(volume);
  });
}

}  // namespace engine
