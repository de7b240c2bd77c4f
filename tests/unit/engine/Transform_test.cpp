/*
 * Pins down the conventions of node rotation, scale and parenting by setting one thing on a Node
 * and reading back another: angles in, angles or Forward() out; a new parent in, world placement
 * out. Each test builds its own Runtime before it creates nodes. Vectors are compared component by
 * component and angles are not wrapped, so 359.99 does not pass for 0.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace {

using engine::Node;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesAreReportedIn0To360) {
  engine::Runtime rt;
  Node* n = Node::Create("n");
  struct Case {
    glm::vec3 in;
    glm::vec3 expected;
  };
  // Results must be at least 0 and strictly below 360. The -1e-5 case is the edge: in float, 360 -
  // 1e-5 rounds to exactly 360, so adding a full turn is not enough and 0 is expected.
  const Case cases[] = {
      {{-4, 0, 0}, {356, 0, 0}},    {{0, -9, 0}, {0, 351, 0}},      {{0, 0, -0.5f}, {0, 0, 359.5f}},
      {{5, -9, 0}, {5, 351, 0}},    {{0, 370, 0}, {0, 10, 0}},      {{30, 45, 60}, {30, 45, 60}},
      {{-1e-5f, 0, 0}, {0, 0, 0}},  {{0, 180, 0}, {0, 180, 0}},
  };
  for (const auto& c : cases) {
    n->SetLocalEulerAngles(c.in);
    const glm::vec3 e = n->LocalEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f) << c.in[i];
      EXPECT_LT(e[i], 360.0f) << c.in[i];
    }
    ExpectNear(e, c.expected, 1e-2f);
  }
}

TEST(Transform, RotationOrderTurnsForwardLikeTheGameExpects) {
  engine::Runtime rt;
  Node* n = Node::Create("n");
  n->SetEulerAngles({0, 90, 0});
  ExpectNear(n->Forward(), {1, 0, 0});
  n->SetEulerAngles({-90, 0, 0});  // pitch up: forward turns to +y
  ExpectNear(n->Forward(), {0, 1, 0});
}

TEST(Transform, ReparentingKeepsOrDropsTheWorldPlacement) {
  engine::Runtime rt;
  Node* parent = Node::Create("parent");
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Node* a = Node::Create("a");
  a->SetPosition({1, 2, 3});
  // Keeping the world placement means the local values absorb the parent's: its scale of 2 is
  // undone by a local 0.5, its 90° turn by -90°.
  a->SetParent(parent, true);
  ExpectNear(a->Position(), {1, 2, 3});
  ExpectNear(a->LossyScale(), {1, 1, 1});
  ExpectNear(a->EulerAngles(), {0, 0, 0}, 1e-2f);

  Node* b = Node::Create("b");
  b->SetLocalPosition({1, 0, 0});
  b->SetParent(parent, false);
  ExpectNear(b->LocalPosition(), {1, 0, 0});
  ExpectNear(b->Position(), {10, 0, -2});  // +x of a parent turned 90° about y is -z, scaled by 2

  // And back to the root keeping the world position.
  b->SetParent(nullptr, true);
  ExpectNear(b->Position(), {10, 0, -2});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  engine::Runtime rt;
  Node* n = Node::Create("n");
  n->SetPosition({0, 1, -36});
  n->LookAt({0, 1, 14});
  ExpectNear(n->Forward(), {0, 0, 1});
  n->LookAt({3, 1, -33});
  ExpectNear(n->Forward(), glm::normalize(glm::vec3(1, 0, 1)));
}

}  // namespace
