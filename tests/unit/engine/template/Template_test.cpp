/*
 * Turns inline JSON into templates with Template::Parse, builds node trees from them with
 * Instantiate, and checks the nodes, the components and the log. Two kinds of failure are kept
 * apart. A malformed document yields a null template and one log line, while a name that cannot be
 * resolved passes Parse, is reported during Instantiate and leaves the rest of the tree usable.
 * GiftBox stands in for a game component and records what its settings delivered and when. The
 * last test skips documents and reads TemplateSettings directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "unit/engine/template/TemplateFixture.h"

namespace {

using engine::LogCapture;
using engine::Node;
using engine::Template;

// A component the way game code writes one: fields from settings, read in Configure, used in
// Awake.
class GiftBox : public engine::Component {
 public:
  int score = 0;
  std::string colour;
  bool bonus = false;
  // Points at a node of the same instance, or stays null when the named node does not exist.
  Node* box = nullptr;
  std::vector<Node*> stars;
  bool configuredBeforeAwake = false;
  bool sawSiblingInAwake = false;
  static inline std::vector<std::string> order;

  // Copies each setting into its field. References arrive here as node pointers, so the nodes they
  // name must exist before this is called.
  void Configure(const engine::TemplateSettings& s) {
    score = s.Int("score");
    colour = s.String("colour", "none");
    bonus = s.Bool("bonus");
    box = s.NodeRef("box");
    stars = s.NodeRefs("stars");
    // True only if Awake has not run yet, since Awake is what sets the flag; this is how the test
    // sees the order of the two calls.
    configuredBeforeAwake = !awoken;
  }

 protected:
  // Runs after Configure. It looks for the lid through the parent, so it needs the node to be
  // attached to its tree already; without a parent the result is false.
  void Awake() override {
    awoken = true;
    order.push_back(GetNode()->Name());
    // The whole instance stands before anything wakes: the lid, a later sibling, is there.
    sawSiblingInAwake = GetNode()->Parent() && GetNode()->Parent()->FindDeep("lid") != nullptr;
  }

 private:
  bool awoken = false;
};

// Compares position and size within a hundredth of a unit, which leaves room for rounding in the
// layout arithmetic.
void ExpectRectNear(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-2f);
  EXPECT_NEAR(r.y, y, 1e-2f);
  EXPECT_NEAR(r.width, w, 1e-2f);
  EXPECT_NEAR(r.height, h, 1e-2f);
}

// Base of the tests that need GiftBox: googletest builds a new fixture for each test, so the
// constructor below runs before every one of them.
class TemplateParse : public test::TemplateTest {
 protected:
  // Documents name components by string, so the class has to be registered under "GiftBox" before
  // a template using it is instantiated; otherwise it would be reported as an unknown component.
  TemplateParse() {
    engine::ComponentRegistry::Register<GiftBox>("GiftBox");
    GiftBox::order.clear();
  }
};

// One document that mixes the accepted spellings: a colour as hex or as a list, a size as one
// number or three, a collider list with two shapes, and node references as a bare name or as a
// path from the root. The gift comes before the lid it refers to, so its reference to s2 points
// forward in the document.
const char* kRack = R"({
  "name": "jiazi", "layer": 3, "tag": "Jiazi", "position": [0, 1, 20], "rotation": [0, 90, 0], "scale": 2,
  "children": [
    {"name": "gift", "components": [
       {"type": "GiftBox", "settings": {"score": 20, "colour": "red", "bonus": true,
                                        "box": {"node": "body"}, "stars": [{"node": "s1"}, {"node": "jiazi/lid/s2"}]}}],
     "mesh": {"primitive": "box", "size": [0.5, 0.5, 0.5], "material": {"color": "#D02020", "shader": "Lit"}},
     "collider": [{"shape": "box", "size": 0.5, "trigger": true}, {"shape": "sphere", "radius": 0.3}],
     "children": [{"name": "body", "active": false}, {"name": "s1"}]},
    {"name": "lid", "children": [{"name": "s2"}],
     "mesh": {"primitive": "ring", "radius": 0.6, "innerRadius": 0.4, "segments": 48,
              "material": {"color": [1, 1, 1, 0.5], "transparent": true}}}
  ]
})";

TEST_F(TemplateParse, AnInstanceHasTheDocumentsTreeTransformsAndParts) {
  auto t = Template::Parse(kRack, "prefab/jianba/jiazi");
  ASSERT_TRUE(t);
  Node* root = t->Instantiate();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "jiazi");
  EXPECT_EQ(root->Layer(), 3);
  EXPECT_TRUE(root->CompareTag("Jiazi"));
  EXPECT_EQ(root->LocalPosition(), glm::vec3(0, 1, 20));
  EXPECT_NEAR(root->LocalEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(root->LocalScale(), glm::vec3(2));
  // Fatal, because Child(1) is read next.
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->Child(1)->Name(), "lid");
  EXPECT_FALSE(root->Find("gift/body")->ActiveSelf());

  Node* gift = root->Find("gift");
  auto* mesh = gift->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->mesh.kind, engine::PrimitiveKind::Box);
  EXPECT_EQ(mesh->mesh.size, glm::vec3(0.5f));
  // 0xD0 is 208, so the red channel is 208 / 255, about 0.816.
  EXPECT_NEAR(mesh->material.color.r, 0xD0 / 255.0f, 1e-6f);
  auto colliders = gift->GetComponents<engine::Collider>();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_TRUE(colliders[0]->isTrigger);
  // The casts below are unchecked and rely on the colliders keeping the document's order, box
  // first and sphere second. The single number 0.5 for the size fills all three axes.
  EXPECT_EQ(static_cast<engine::BoxCollider*>(colliders[0])->size, glm::vec3(0.5f));
  EXPECT_FLOAT_EQ(static_cast<engine::SphereCollider*>(colliders[1])->radius, 0.3f);
  auto* ring = root->Find("lid")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(ring->mesh.kind, engine::PrimitiveKind::Ring);
  EXPECT_TRUE(ring->material.transparent);

  auto* box = gift->GetComponent<GiftBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->score, 20);
  EXPECT_EQ(box->colour, "red");
  EXPECT_TRUE(box->bonus);
  EXPECT_EQ(box->box, root->Find("gift/body")) << "references find inactive nodes too";
  // Both spellings resolve: "s1" is a bare name found below the gift, while "jiazi/lid/s2" starts
  // with the root's own name and crosses to the other branch. The order of the list is kept.
  EXPECT_EQ(box->stars, (std::vector<Node*>{root->Find("gift/s1"), root->Find("lid/s2")}));
  EXPECT_TRUE(box->configuredBeforeAwake);
  EXPECT_TRUE(box->sawSiblingInAwake);

  // A second instance is a separate tree with its own references.
  Node* other = t->Instantiate();
  // If references were resolved once for the template, this would still point into the first tree.
  EXPECT_EQ(other->Find("gift")->GetComponent<GiftBox>()->box, other->Find("gift/body"));
}

TEST_F(TemplateParse, InstancesGoUnderAParentLocallyOrKeepingTheirWorldPlace) {
  auto t = Template::Parse(R"({"name": "arrow", "position": [1, 2, 3]})", "prefab/arrow/arrow_1");
  ASSERT_TRUE(t);
  Node* parent = Node::Create("hand");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale(glm::vec3(2));
  // With false, the document's position is taken as local to the parent. Under a parent at x = 10
  // with scale 2, the local point (1, 2, 3) lies at (12, 4, 6) in the world.
  Node* local = t->Instantiate(parent, false);
  EXPECT_EQ(local->Parent(), parent);
  EXPECT_EQ(local->LocalPosition(), glm::vec3(1, 2, 3));
  // With true, the document's position and scale hold in the world. To stand at (1, 2, 3) under
  // this parent, the node needs the local position (-4.5, 1, 1.5) and a local scale of 0.5, which
  // brings the overall scale back to 1.
  Node* world = t->Instantiate(parent, true);
  EXPECT_NEAR(glm::distance(world->Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(world->LossyScale().x, 1.0f, 1e-5f);
}

TEST_F(TemplateParse, UiWidgetsComeWithTheirSettings) {
  auto t = Template::Parse(R"({
    "name": "panel", "canvas": {"match": 0},
    "children": [
      {"name": "ok", "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 40], "size": [300, 100]},
       "image": {"color": "#FFFFFF80", "sprite": "ui/btn"}, "button": {"interactable": false},
       "children": [{"name": "label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                     "text": {"text": "<color=#FF0000FF>OK</color>", "fontSize": 48, "alignment": "lowerRight"}}]},
      {"name": "music", "rect": {"anchoredPosition": [0, 300]}, "image": {}, "toggle": {"isOn": false, "checkmark": "tick"},
       "children": [{"name": "tick", "image": {"raycast": false}}]},
      {"name": "ring", "image": {"type": "filled", "fillMethod": "radial360", "fillAmount": 0.5, "fillOrigin": 2}}
    ]})",
                           "prefab/ui/test");
  ASSERT_TRUE(t);
  Node* panel = t->Instantiate();
  auto* okRect = panel->Find("ok")->GetComponent<engine::RectTransform>();
  // Anchor and pivot both sit at the middle of the bottom edge. With the anchor at x = 540 and a
  // width of 300, the left edge is at 390, and the bottom edge is 40 above the canvas's.
  ExpectRectNear(okRect->ScreenRect(), 540 - 150, 40, 300, 100);
  EXPECT_FALSE(panel->Find("ok")->GetComponent<engine::Button>()->Interactable());
  // The last hex pair is alpha: 0x80 is 128, so 128 / 255.
  EXPECT_NEAR(panel->Find("ok")->GetComponent<engine::Image>()->color.a, 128 / 255.0f, 1e-6f);
  auto* label = panel->Find("ok/label")->GetComponent<engine::Text>();
  EXPECT_EQ(label->alignment, engine::TextAnchor::LowerRight);
  // Anchors from (0, 0) to (1, 1) with a size of zero stretch the label over its parent, so it has
  // the button's rectangle.
  ExpectRectNear(label->Rect()->ScreenRect(), 540 - 150, 40, 300, 100);
  auto* toggle = panel->Find("music")->GetComponent<engine::Toggle>();
  EXPECT_FALSE(toggle->IsOn());
  // The checkmark is given by node name. As the toggle starts off, the image on that node is
  // disabled, though the document does not say so on the tick itself.
  EXPECT_FALSE(panel->Find("music/tick")->GetComponent<engine::Image>()->Enabled());
  auto* ring = panel->Find("ring")->GetComponent<engine::Image>();
  EXPECT_EQ(ring->type, engine::ImageType::Filled);
  EXPECT_FLOAT_EQ(ring->fillAmount, 0.5f);
  EXPECT_EQ(ring->fillOrigin, 2);
}

TEST_F(TemplateParse, ABrokenDocumentGivesOneLineNamingTheFileAndThePlace) {
  struct Case {
    const char* json;
    std::vector<std::string> expected;  // all in the one line
  };
  // The cases go from broken syntax, located by line and column, to values that are valid JSON but
  // wrong for their key, located by node path and key. A nested node is named by its full path,
  // such as "a/b". The last case is valid JSON whose top level is a list.
  const Case cases[] = {
      {"{\"name\": \"a\",\n \"children\": [}", {"prefab/ui/bad", "line 2", "column"}},
      {R"({"name": "a", "children": [{"name": "b", "position": [1, 2]}]})", {"prefab/ui/bad", "\"a/b\"", "\"position\""}},
      {R"({"name": "a", "mesh": {"primitive": "teapot"}})", {"\"a\"", "teapot"}},
      {R"({"name": "a", "image": {"color": "#GG0000"}})", {"\"image.color\""}},
      {R"({"name": "a", "text": {"alignment": "centre"}})", {"\"text.alignment\"", "middleCenter"}},
      {R"({"name": "a", "animator": {"states": [{"name": "idle", "clip": "none"}]}})", {"clip \"none\""}},
      {R"([1, 2])", {"prefab/ui/bad", "JSON object"}},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(Template::Parse(c.json, "prefab/ui/bad"), nullptr) << c.json;
    // Fatal, because the loop below reads the first line. It also holds the parser to stopping at
    // the first error instead of logging a chain of them.
    ASSERT_EQ(log.Lines().size(), 1u) << c.json;
    for (const auto& piece : c.expected) EXPECT_NE(log.Lines()[0].find(piece), std::string::npos) << log.Lines()[0];
  }
}

TEST_F(TemplateParse, AnUnknownComponentOrMissingNodeIsReportedOnceAndTheRestStands) {
  auto t = Template::Parse(R"({"name": "panel", "children": [
      {"name": "a", "components": ["NoSuchThing", {"type": "GiftBox", "settings": {"score": 5, "box": {"node": "ghost"}}}]}]})",
                           "prefab/ui/panel");
  // Unknown names are no parse error: the template exists, and the problems come up on
  // instantiation.
  ASSERT_TRUE(t);
  // Starts after Parse, so the counts below cover the two Instantiate calls only.
  LogCapture log;
  Node* first = t->Instantiate();
  Node* second = t->Instantiate();
  EXPECT_EQ(log.Count("unknown component \"NoSuchThing\""), 1);
  EXPECT_EQ(log.Count("names node \"ghost\""), 1);
  EXPECT_TRUE(log.Contains("prefab/ui/panel"));
  for (Node* instance : {first, second}) {
    auto* box = instance->Find("a")->GetComponent<GiftBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->score, 5);
    // The failed reference costs only its own field; the score from the same settings still
    // arrived.
    EXPECT_EQ(box->box, nullptr);
  }
}

// Every part that names a node reports a missing one the same way, once per template.
TEST_F(TemplateParse, EveryKindOfNodeReferenceReportsAMissingNodeAlike) {
  auto t = Template::Parse(R"({"name": "panel", "canvas": true, "children": [
      {"name": "music", "toggle": {"checkmark": "noTick"}},
      {"name": "pages", "pageView": {"content": "noContent"}},
      {"name": "hand", "skinnedMesh": {"bones": ["noBone"], "rootBone": "noRoot"}},
      {"name": "box", "components": [{"type": "GiftBox", "settings": {"box": {"node": "noBox"}}}]}]})",
                           "prefab/ui/refs");
  ASSERT_TRUE(t);
  LogCapture log;
  t->Instantiate();
  t->Instantiate();
  // Five names are missing: checkmark, content, one bone, the root bone and one component setting.
  // Reporting them again for the second instance would give ten lines.
  ASSERT_EQ(log.Lines().size(), 5u);
  for (const char* name : {"noTick", "noContent", "noBone", "noRoot", "noBox"})
    EXPECT_EQ(log.Count(std::string("names node \"") + name + "\", which is not in the template"), 1) << name;
  // The message gives the template, the path of the node from the root, and the exact setting.
  EXPECT_TRUE(log.Contains("template prefab/ui/refs: node \"panel/box\": component \"GiftBox\" setting \"box\""));
}

TEST_F(TemplateParse, NestedTemplatesExpandWithOverridesAndRefuseLoops) {
  // Nested templates are named by path, so the files are written before the outer document is
  // used.
  WriteAsset("prefab/ui/stageButton.json", R"({"name": "stageButton", "rect": {"size": [120, 120]}, "image": {},
      "components": [{"type": "GiftBox", "settings": {"score": 1, "box": {"node": "star"}}}],
      "children": [{"name": "star"}]})");
  // This template has itself as its only child, which would expand without end if nothing stopped
  // it.
  WriteAsset("prefab/ui/loop.json", R"({"name": "loop", "children": [{"template": "prefab/ui/loop"}]})");
  auto t = Template::Parse(R"({"name": "stageSelect", "canvas": true, "children": [
      {"template": "prefab/ui/stageButton", "name": "level7", "rect": {"anchoredPosition": [100, -50]},
       "overrides": {"GiftBox": {"score": 7}}, "children": [{"name": "extra"}]},
      {"template": "prefab/ui/stageButton"},
      {"template": "prefab/ui/missing"},
      {"template": "prefab/ui/loop"}]})",
                           "prefab/ui/stageSelect");
  ASSERT_TRUE(t);
  // The paths come in document order and repeat for repeated use. The missing file is listed too,
  // so the list tells what is referred to, not what could be loaded.
  EXPECT_EQ(t->NestedPaths(), (std::vector<std::string>{"prefab/ui/stageButton", "prefab/ui/stageButton",
                                                         "prefab/ui/missing", "prefab/ui/loop"}));
  // The missing file and the loop are both reported while instantiating, after Parse has already
  // accepted the outer document.
  LogCapture log;
  Node* root = t->Instantiate();
  Node* level7 = root->Find("level7");
  ASSERT_NE(level7, nullptr);
  auto* rt = level7->GetComponent<engine::RectTransform>();
  // The rect is merged key by key: the position comes from the outer document and the size from
  // the nested one.
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(100, -50));
  EXPECT_EQ(rt->SizeDelta(), glm::vec2(120, 120)) << "what is not overridden comes from the nested template";
  auto* box = level7->GetComponent<GiftBox>();
  // The override replaces the score of 1 and leaves the other settings of the component alone, as
  // the box reference below shows.
  EXPECT_EQ(box->score, 7);
  EXPECT_EQ(box->box, level7->Find("star")) << "references resolve inside their own instance";
  EXPECT_NE(level7->Find("extra"), nullptr);
  // Used without a name of its own, a nested template keeps the name of its root node. Its score
  // of 1 shows that the override on level7 did not leak into the shared template.
  Node* plain = root->Find("stageButton");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetComponent<GiftBox>()->score, 1);
  EXPECT_EQ(plain->GetComponent<GiftBox>()->box, plain->Find("star"));
  EXPECT_TRUE(log.Contains("nested template \"prefab/ui/missing\" could not be loaded"));
  EXPECT_TRUE(log.Contains("contains itself"));
  ASSERT_NE(root->Find("loop"), nullptr);
  // The first level of the loop is built, and only the child that would repeat it is left out.
  EXPECT_EQ(root->Find("loop")->ChildCount(), 0);
}

// Hostile documents: whatever is wrong, the result is no template and one line naming the file,
// never an exit or a crash.
TEST_F(TemplateParse, OutOfRangeNumbersAndWrongTypesAreTemplateErrors) {
  struct Case {
    std::string json;
    std::string expected;  // in the one line, besides the file
  };
  // The numbers aim at each limit in turn. 1e400 is too large for a double; 1e39 fits a double but
  // not a float, whose maximum is about 3.4e38; 4294967296 is 2 to the 32nd and would become 0 if
  // cut to 32 bits. The remaining cases put a value of the wrong JSON type where another is
  // expected.
  const Case cases[] = {
      {R"({"position": [1e400, 0, 0]})", "out of range"},
      {R"({"children": [{"name": "a", "scale": 1e300}]})", "\"scale\""},
      {R"({"layer": 4294967296})", "\"layer\""},
      {R"({"camera": {"cullingMask": [4294967296]}})", "\"camera.cullingMask\""},
      {R"({"image": {"fillOrigin": -9223372036854775808}})", "\"image.fillOrigin\""},
      {R"({"mesh": {"primitive": "box", "material": {"color": [1e39, 0, 0]}}})", "\"mesh.material.color\""},
      {R"({"animator": {"states": [{"name": "a", "clip": "c"}], "clips": [{"name": "c",
          "curves": [{"property": "alpha", "keys": [[0, 1e39]]}]}]}})", "clip \"c\""},
      {R"({"name": 5})", "\"name\""},
      {R"({"children": {"name": "a"}})", "\"children\""},
      {R"({"children": [5]})", "child"},
      {R"({"mesh": []})", "\"mesh\""},
      {R"({"collider": [5]})", "\"collider\""},
      {R"({"image": {"fillAmount": "full"}})", "\"image.fillAmount\""},
      {R"({"text": {"text": ["a"]}})", "\"text.text\""},
      {R"({"template": 5})", "\"template\""},
      {R"({"animator": {"states": "idle"}})", "\"animator.states\""},
      {R"({"skinnedMesh": {"pieces": [{"primitive": "box", "material": 1e400}]}})", "out of range"},
      {R"({"components": [{"type": 5}]})", "component"},
      {R"({"components": [{"type": "GiftBox", "settings": {"stars": [[1]]}}]})", "\"stars\""},
      {R"({"template": "prefab/ui/a", "overrides": {"GiftBox": 3}})", "GiftBox"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(Template::Parse(c.json, "prefab/ui/hostile"), nullptr) << c.json;
    // Fatal, because the first line is read below.
    ASSERT_EQ(log.Lines().size(), 1u) << c.json;
    EXPECT_NE(log.Lines()[0].find("prefab/ui/hostile"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.expected), std::string::npos) << log.Lines()[0];
  }
}

// Wraps inner in depth copies of open and close: Nested(2, "[", "1", "]") gives [[1]]. A depth of
// 0 gives inner alone.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += open;
  out += inner;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

TEST_F(TemplateParse, NestingBeyondTheLimitIsRefusedBeforeItCanExhaustTheStack) {
  // Each document is deep in a different place, since a limit applied only to child nodes would
  // miss depth inside plain data.
  const std::string cases[] = {
      // 30,000 levels of children.
      Nested(30000, R"({"children": [)", "{}", "]}"),
      // Deep lists and objects where a node only carries data: in a setting, a skinned mesh piece
      // (whose keys are copied while reading) and unknown keys.
      R"({"components": [{"type": "GiftBox", "settings": {"stars": )" + Nested(100000, "[", "1", "]") + "}}]}",
      R"({"skinnedMesh": {"pieces": [{"primitive": "box", "deep": )" + Nested(100000, "[", "", "]") + "}]}}",
      R"({"typo": )" + Nested(100000, R"({"a": )", "1", "}") + "}",
      Nested(400000, "[", "", "]"),
  };
  for (const auto& doc : cases) {
    LogCapture log;
    // Only the first 60 characters go into a failure message, as these documents run to hundreds
    // of thousands.
    EXPECT_EQ(Template::Parse(doc, "prefab/ui/deep"), nullptr) << doc.substr(0, 60);
    ASSERT_EQ(log.Lines().size(), 1u) << doc.substr(0, 60);
    EXPECT_TRUE(log.Contains("prefab/ui/deep"));
    // The wording matters here: some of these documents also hold unknown keys or odd values, and
    // the refusal has to be about the depth.
    EXPECT_TRUE(log.Contains("nested deeper than")) << log.Lines()[0];
  }
  // Well inside the limit, a deep tree loads and instantiates whole.
  auto t = Template::Parse(Nested(40, R"({"name": "n", "children": [)", R"({"name": "leaf"})", "]}"), "prefab/ui/deep");
  // Each of the 40 levels adds an object and a list, so the JSON is about 80 levels deep before
  // the leaf.
  ASSERT_TRUE(t);
  Node* root = t->Instantiate();
  EXPECT_NE(root->FindDeep("leaf"), nullptr);
}

TEST_F(TemplateParse, ADocumentOverTheSizeCapIsRefused) {
  // The text alone is 2 MiB, so the whole document is slightly larger. It is well-formed JSON with
  // a known key, which leaves its size as the reason for the refusal.
  const std::string doc = R"({"text": {"text": ")" + std::string(2 * 1024 * 1024, 'a') + R"("}})";
  LogCapture log;
  EXPECT_EQ(Template::Parse(doc, "prefab/ui/huge"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("prefab/ui/huge"));
  EXPECT_TRUE(log.Contains("larger than")) << log.Lines()[0];
}

// A whole-number setting takes only whole numbers that fit; anything else gives the fallback.
TEST(TemplateSettingsValues, WholeNumbersOutsideTheirRangeFallBack) {
  engine::LogCapture log;
  // The fallback is -1, which no accepted case uses, so a fallback cannot be mistaken for a value.
  // 2.5 has a fraction, while 3e9 and -3e9 are whole but lie outside a 32-bit int, which ends at
  // 2147483647.
  const struct {
    double value;
    int expected;
  } cases[] = {{7.0, 7}, {-3.0, -3}, {2.5, -1}, {3e9, -1}, {-3e9, -1}, {1e300, -1}};
  for (const auto& c : cases) {
    engine::TemplateSettings s("test");
    s.Set("n", engine::TemplateValue::Of(c.value));
    EXPECT_EQ(s.Int("n", -1), c.expected) << c.value;
  }
  // A float setting past float's range falls back too (it would otherwise read as infinity).
  engine::TemplateSettings s("test");
  s.Set("f", engine::TemplateValue::Of(1e300));
  // One component out of range discards the whole vector: the good 1.0 is not kept, and the result
  // is (3, 3) instead of a mix.
  s.Set("v", engine::TemplateValue::List({1.0, -1e300}));
  EXPECT_EQ(s.Float("f", 2.0f), 2.0f);
  EXPECT_EQ(s.Vec2("v", glm::vec2(3.0f)), glm::vec2(3.0f));
  // 1e300 fits a double, so the same stored value that fell back as a float is returned unchanged
  // here; the range is checked on reading, by the type asked for.
  EXPECT_EQ(s.Number("f"), 1e300) << "a double setting keeps its value";
}

}  // namespace
