/*
 * Reads a template's animator and skeleton sections into data objects, which the parts hand to a
 * component when they are attached to a node. ReadAnimator and ReadSkeleton walk their lists
 * through EachObject, and each entry has its own reader function. Names are checked as they are
 * read, so the order matters: clips come before the states that play them, and states and
 * parameters before the transitions that refer to them. Key times flow back up, so that a clip
 * without a stated length can take it from its last key. The part joins the output only once its
 * whole section has passed.
 */
#include "engine/template/TemplateAnimation.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/template/TemplateAttach.h"

namespace engine {
namespace {

using json = nlohmann::json;
using ClipMap = std::map<std::string, std::shared_ptr<const AnimationClip>>;

// A list under key whose entries must be objects; each is handed to read with a reader named
// section. Absent: nothing.
template <typename Read>
void EachObject(const TemplateReader& r, const char* key, const std::string& section, const std::string& listProblem,
                const std::string& entryProblem, Read read) {
  // An absent list passes silently, so a caller that requires one has to check for it first, as
  // ReadAnimator does for its states.
  if (!r.Has(key)) return;
  const json& list = r.Json().at(key);
  // The readers here count on Fail not returning: nothing after a call handles the bad value, and
  // ReadState would otherwise go on to use clips.end().
  if (!list.is_array()) r.Fail(listProblem);
  for (const json& entry : list) {
    if (!entry.is_object()) r.Fail(entryProblem);
    read(r.In(entry, section));
  }
}

// Keys [time, v1 … vwidth] in increasing time into keys; gives the last time.
template <typename Key>
float ReadKeys(const TemplateReader& r, const std::string& where, int width, const std::string& shapeProblem,
               std::vector<Key>& keys) {
  // Callers run HasKeys first, so the key is known to be present and to hold a list that isn't
  // empty.
  const json& list = r.Json().at("keys");
  float last = 0.0f;
  for (const json& key : list) {
    // A key is its time plus width values: for width 2, [0.5, 10, 20] passes and [0.5, 10] fails.
    // The types are checked here, before FloatOf reads the entries.
    if (!key.is_array() || static_cast<int>(key.size()) != width + 1 ||
        !std::all_of(key.begin(), key.end(), [](const json& e) { return e.is_number(); }))
      r.Fail(shapeProblem);
    const std::string range = where + ": a key holds a number out of range";
    Key k;
    k.time = r.FloatOf(key[0], range);
    // Entry 0 is the time, so value i sits at entry i + 1.
    for (int i = 0; i < width; ++i) k.value[i] = r.FloatOf(key[static_cast<std::size_t>(i) + 1], range);
    // Only a step back in time is refused. Times 0, 1, 1, 2 are accepted, while 0, 1, 0.5 fails at
    // the third key.
    if (!keys.empty() && k.time < keys.back().time) r.Fail(where + ": keys must be in increasing time");
    keys.push_back(k);
    last = std::max(last, k.time);
  }
  return last;
}

// Presence is tested first because at() throws on a missing key. An empty list counts as no keys,
// so every curve or timeline that is stored has at least one.
bool HasKeys(const TemplateReader& r) {
  return r.Has("keys") && r.Json().at("keys").is_array() && !r.Json().at("keys").empty();
}

float ReadCurve(const TemplateReader& r, const std::string& where, AnimationClip& clip) {
  r.WarnUnknown({"path", "property", "keys"});
  AnimationCurve curve;
  curve.path = r.String("path", "");
  const std::string prop = r.String("property", "");
  if (!AnimPropertyFromName(prop, curve.property))
    r.Fail(fmt::format("{}: property \"{}\" is not one of localPosition, localEulerAngles, localScale, active, "
                       "color, alpha, anchoredPosition, fillAmount",
                       where, prop));
  // The property has to be settled before the keys are read, since it decides how many values each
  // of them must hold.
  const int width = AnimPropertyWidth(curve.property);
  if (!HasKeys(r)) r.Fail(where + ": a curve needs \"keys\"");
  const float last = ReadKeys(r, where, width,
                              fmt::format("{}: each key of \"{}\" must be [time, {} value{}]", where, prop, width,
                                          width == 1 ? "" : "s"),
                              curve.keys);
  clip.curves.push_back(std::move(curve));
  return last;
}

void ReadClip(const TemplateReader& r, ClipMap& clips) {
  r.WarnUnknown({"name", "length", "loop", "curves"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = r.String("name", "");
  if (clip->name.empty()) r.Fail("an animation clip needs a \"name\"");
  const std::string where = "clip \"" + clip->name + "\"";
  clip->loop = r.Bool("loop", false);
  float lastKey = 0.0f;
  EachObject(r, "curves", "animator.clips.curves", where + ": \"curves\" must be a list",
             where + ": each curve must be an object",
             [&](const TemplateReader& cr) { lastKey = std::max(lastKey, ReadCurve(cr, where, *clip)); });
  // Read after the curves because the latest key among them is the default: curves ending at 0.5
  // and 2 give 2, and a clip without curves gets 0. A stated length is taken even when it is
  // shorter than the keys.
  clip->length = r.Number("length", lastKey);
  if (clip->length < 0.0f) r.Fail(where + ": \"length\" must not be negative");
  // Without this check the assignment below would silently replace the earlier clip of the same
  // name.
  if (clips.count(clip->name)) r.Fail(where + " is defined twice");
  clips[clip->name] = clip;
}

void ReadParameters(const TemplateReader& r, AnimatorController& controller) {
  if (!r.Has("parameters")) return;
  const json& p = r.Json().at("parameters");
  if (!p.is_object()) r.Fail("\"animator.parameters\" must map names to true or false");
  // A JSON object holds each key once, so no test for duplicates is needed here, unlike for the
  // named list entries.
  for (auto it = p.begin(); it != p.end(); ++it) {
    if (!it->is_boolean()) r.Fail(fmt::format("animator parameter \"{}\" must be true or false", it.key()));
    controller.parameters.emplace_back(it.key(), it->get<bool>());
  }
}

void ReadState(const TemplateReader& r, const ClipMap& clips, AnimatorController& controller) {
  r.WarnUnknown({"name", "clip", "speed"});
  AnimatorState state;
  state.name = r.String("name", "");
  if (state.name.empty()) r.Fail("an animator state needs a \"name\"");
  if (controller.FindState(state.name)) r.Fail(fmt::format("animator state \"{}\" is defined twice", state.name));
  const std::string clipName = r.String("clip", "");
  // A state may go without a clip; only a name that is given has to be found.
  if (!clipName.empty()) {
    auto it = clips.find(clipName);
    if (it == clips.end())
      r.Fail(fmt::format("animator state \"{}\" plays clip \"{}\", which is not defined", state.name, clipName));
    // States that name the same clip share one object.
    state.clip = it->second;
  }
  state.speed = r.Number("speed", 1.0f);
  controller.states.push_back(std::move(state));
}

void ReadTransition(const TemplateReader& r, AnimatorController& controller) {
  r.WarnUnknown({"from", "to", "when", "exitTime"});
  AnimatorTransition tran;
  tran.from = r.String("from", "");
  tran.to = r.String("to", "");
  // An absent "from" is let through without a lookup. "to" has no such exception: left out, it
  // reads as an empty name, which ReadState allows no state to have.
  if (!tran.from.empty() && !controller.FindState(tran.from))
    r.Fail(fmt::format("animator transition from \"{}\", which is not a state", tran.from));
  if (!controller.FindState(tran.to)) r.Fail(fmt::format("animator transition to \"{}\", which is not a state", tran.to));
  if (r.Has("when")) {
    const json& when = r.Json().at("when");
    if (!when.is_object()) r.Fail("\"animator.transitions.when\" must map parameters to true or false");
    for (auto it = when.begin(); it != when.end(); ++it) {
      // Needs the parameters to have been read already, or every condition would be refused.
      if (!controller.HasParameter(it.key()))
        r.Fail(fmt::format("animator transition tests \"{}\", which is not a parameter", it.key()));
      if (!it->is_boolean()) r.Fail(fmt::format("animator condition \"{}\" must be true or false", it.key()));
      tran.conditions.push_back({it.key(), it->get<bool>()});
    }
  }
  if (r.Has("exitTime")) tran.exitTime = r.Number("exitTime", 1.0f);
  // An empty "when" object adds no condition, so on its own it doesn't satisfy this check.
  if (tran.conditions.empty() && !tran.exitTime)
    r.Fail("an animator transition needs conditions (\"when\") or an \"exitTime\"");
  controller.transitions.push_back(std::move(tran));
}

void ReadTimeline(const TemplateReader& r, const std::string& where, SkeletonClip& clip, float& lastKey) {
  r.WarnUnknown({"bone", "property", "keys"});
  SkeletonTimeline line;
  line.bone = r.String("bone", "");
  if (line.bone.empty()) r.Fail(where + ": a timeline needs a \"bone\"");
  line.property = r.Enum<SkeletonProperty>("property", SkeletonProperty::Translate,
                                           {{"translate", SkeletonProperty::Translate},
                                            {"rotate", SkeletonProperty::Rotate},
                                            {"scale", SkeletonProperty::Scale}});
  // A rotation key carries one value, as in [0.5, 90]; translate and scale keys carry two, as in
  // [0.5, 10, 20].
  const int width = line.property == SkeletonProperty::Rotate ? 1 : 2;
  if (!HasKeys(r)) r.Fail(where + ": a timeline needs \"keys\"");
  const float last = ReadKeys(
      r, where, width, fmt::format("{}: each key must be [time, {} value{}]", where, width, width == 1 ? "" : "s"),
      line.keys);
  // lastKey belongs to the caller and runs across all the clip's timelines: ends of 1.5 and then
  // 0.8 leave it at 1.5.
  lastKey = std::max(lastKey, last);
  clip.timelines.push_back(std::move(line));
}

void ReadSkeletonClip(const TemplateReader& r, SkeletonData& data) {
  r.WarnUnknown({"name", "duration", "timelines"});
  SkeletonClip clip;
  clip.name = r.String("name", "");
  if (clip.name.empty()) r.Fail("a skeleton animation needs a \"name\"");
  if (data.Find(clip.name)) r.Fail(fmt::format("skeleton animation \"{}\" is defined twice", clip.name));
  const std::string where = "skeleton animation \"" + clip.name + "\"";
  float lastKey = 0.0f;
  EachObject(r, "timelines", "skeleton.animations.timelines", where + ": \"timelines\" must be a list",
             where + ": each timeline must be an object",
             [&](const TemplateReader& tr) { ReadTimeline(tr, where, clip, lastKey); });
  // Follows the same rule as an animator clip's length: the latest key unless a duration is given,
  // and zero is allowed.
  clip.duration = r.Number("duration", lastKey);
  if (clip.duration < 0.0f) r.Fail(where + ": \"duration\" must not be negative");
  data.animations.push_back(std::move(clip));
}

}  // namespace

void ReadAnimator(const TemplateReader& r, TemplateParts& out) {
  r.ExpectObject();
  r.WarnUnknown({"parameters", "default", "states", "transitions", "clips"});
  auto controller = std::make_shared<AnimatorController>();
  ClipMap clips;
  EachObject(r, "clips", "animator.clips", "\"animator.clips\" must be a list",
             "each of \"animator.clips\" must be an object", [&](const TemplateReader& cr) { ReadClip(cr, clips); });
  ReadParameters(r, *controller);
  // EachObject would accept a missing or empty list, so the requirement is enforced here. That is
  // also why the call below passes an empty list message: a value that isn't a list never gets
  // that far.
  if (!r.Has("states") || !r.Json().at("states").is_array() || r.Json().at("states").empty())
    r.Fail("\"animator.states\" must list at least one state");
  EachObject(r, "states", "animator.states", "", "each of \"animator.states\" must be an object",
             [&](const TemplateReader& sr) { ReadState(sr, clips, *controller); });
  // Checked only after the states are in place. A default left out stays an empty string in the
  // controller.
  controller->defaultState = r.String("default", "");
  if (!controller->defaultState.empty() && !controller->FindState(controller->defaultState))
    r.Fail(fmt::format("animator default state \"{}\" is not defined", controller->defaultState));
  EachObject(r, "transitions", "animator.transitions", "\"animator.transitions\" must be a list",
             "each of \"animator.transitions\" must be an object",
             [&](const TemplateReader& tr) { ReadTransition(tr, *controller); });
  auto part = std::make_shared<AnimatorPart>();
  part->controller = std::move(controller);
  out.push_back(std::move(part));
}

void AnimatorPart::Attach(const TemplateAttach& at) const {
  // The Animator is given the part's own controller pointer, so instances of one template share a
  // single controller and a change to it would reach them all.
  at.GetNode()->AddComponentConfigured<Animator>([this](Animator& animator) { animator.controller = controller; });
}

void ReadSkeleton(const TemplateReader& r, TemplateParts& out) {
  r.ExpectObject();
  r.WarnUnknown({"animations", "animation", "loop", "timeScale"});
  auto data = std::make_shared<SkeletonData>();
  // An absent or empty list is accepted here, unlike the animator's states, but then any start
  // animation that is named fails the lookup below.
  EachObject(r, "animations", "skeleton.animations", "\"skeleton.animations\" must be a list",
             "each of \"skeleton.animations\" must be an object",
             [&](const TemplateReader& ar) { ReadSkeletonClip(ar, *data); });
  data->startAnimation = r.String("animation", "");
  if (!data->startAnimation.empty() && !data->Find(data->startAnimation))
    r.Fail(fmt::format("\"skeleton.animation\" \"{}\" is not one of its animations", data->startAnimation));
  // Looping is on unless switched off, the opposite of an animator clip's default.
  data->startLoop = r.Bool("loop", true);
  data->timeScale = r.Number("timeScale", 1.0f);
  if (data->timeScale < 0.0f) r.Fail("\"skeleton.timeScale\" must not be negative");
  auto part = std::make_shared<SkeletonPart>();
  part->data = std::move(data);
  out.push_back(std::move(part));
}

void SkeletonPart::Attach(const TemplateAttach& at) const {
  at.GetNode()->AddComponentConfigured<SkeletonAnimation>([this](SkeletonAnimation& a) { a.skeletonData = data; });
}

}  // namespace engine
