/*
 * Tests overlap of shapes, contacts between colliders, rays and impulses. Each car or gate is a
 * node with its collider, and a witness beside a collider or its body writes down the contacts it
 * hears as text, in order. Scenes are set up first and then stepped, since contacts are found
 * during a step. Moves between steps are either swept or treated as placing, and several tests
 * turn on that difference.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "support/engine_test.h"

namespace lark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Reaches from 0 to 2.5 in height and 3.5 to each end along z, which the distances in the tests
// below rely on.
constexpr Box kCarBox{{0, 1.25f, 0}, {2.5f, 2.5f, 7}};

struct Witness : Component, ContactListener {
  void OnCollisionEnter(const Collision& collision) override {
    heard.push_back("hit " + collision.other.GetNode().name);
    point = collision.point;
  }
  void OnTriggerEnter(Collider& other) override {
    heard.push_back("enter " + other.GetNode().name);
    // Runs while contacts are still being reported, so a test can change the scene from inside
    // one.
    Call(afterEnter);
  }
  void OnTriggerExit(Collider& other) override { heard.push_back("leave " + other.GetNode().name); }

  std::vector<std::string> heard;
  Vec3 point;
  Action afterEnter;
};

struct Car {
  Car(std::string name, Vec3 position) : node(Scene::Root().AddChild(std::move(name)).SetPosition(position)) {}

  // Members are initialised in the order they are declared, and the ones below are added to this
  // node, so it has to stay first.
  Node& node;
  RigidBody& body = node.Add<RigidBody>();
  Collider& solid = node.Add<Collider>(kCarBox);
  Witness& witness = node.Add<Witness>();
};

Collider& AddGate(std::string name, Vec3 position) {
  return Scene::Root()
      .AddChild(std::move(name))
      .SetPosition(position)
      .Add<Collider>(Box{.size = {2, 2, 0.2f}}, Collider::Trigger);
}

using PhysicsTest = test::EngineTest;

TEST(Shapes, OverlapRespectsTurnsAndCorners) {
  const Volume cube{.halfSize = Vec3(1)};
  const auto box = [](Vec3 at, float yaw) { return Volume{at, FromYaw(yaw), Vec3(1)}; };
  const auto ball = [](Vec3 at) { return Volume{.center = at, .halfSize = Vec3(1), .isSphere = true}; };
  // Touching at exactly 2 is no overlap. Turned by 45 degrees a box reaches 1.41 along x, so 2.3
  // is within 1 + 1.41. At (1.8, 1.8) only the turned box's own axis parts them: the centres are
  // 2.55 apart along it, and the reaches sum to 2.41. The ball there is 1.13 from the cube's
  // nearest edge, beyond its radius of 1.
  const std::pair<Volume, bool> cases[] = {
      {box({1.9f, 0, 0}, 0), true},      {box({2, 0, 0}, 90), false},    {box({2.3f, 0, 0}, 45), true},
      {box({1.8f, 0, 1.8f}, 45), false}, {box({0, 2.1f, 0}, 30), false}, {ball({1.9f, 0, 0}), true},
      {ball({1.8f, 0, 1.8f}), false},
  };
  for (const auto& [other, expected] : cases) {
    EXPECT_EQ(Overlap(cube, other), expected) << other.center.x;
    EXPECT_EQ(Overlap(other, cube), expected) << other.center.x;
  }
}

TEST_F(PhysicsTest, SolidsCollideOncePerMeetingAndOnlyWhenOneIsDynamic) {
  Car car("Car", {0, 0, 0});
  Car parked("Parked", {0, 0, 6.5f});
  Step();
  EXPECT_THAT(car.witness.heard, IsEmpty());

  car.body.SetKinematic(false);
  // The parked car overlaps by half a unit at 0 and a whole one at 0.5, which is one meeting. At
  // -2 they are 8.5 apart, more than their length of 7, so the return to 0 is a second.
  for (const float z : {0.0f, 0.5f, -2.0f, 0.0f}) {
    car.node.SetPosition({0, 0, z});
    Step();
  }
  EXPECT_THAT(car.witness.heard, ElementsAre("hit Parked", "hit Parked"));
  EXPECT_THAT(parked.witness.heard, ElementsAre("hit Car", "hit Car"));
  // The shared part runs from z = 3 to 3.5, so its middle is 3.25, at half the height of the box.
  EXPECT_NEAR(glm::distance(car.witness.point, Vec3(0, 1.25f, 3.25f)), 0, 0.3f);
}

TEST_F(PhysicsTest, ALongFrameMeetsThinTriggersInOrderButPlacingSkipsThem) {
  // Added before the nearer gate, so that the order heard must come from the path and not from the
  // order of creation.
  AddGate("Far", {0, 1, 60});
  AddGate("Near", {0, 1, 20});
  // Its lower edge is at 3, above the car's roof at 2.5, so passing beneath must not count.
  AddGate("Overhead", {0, 4, 40});
  Car car("Car", {0, 0, 0});
  Step();
  Tween(car.node).Move(car.node, {0, 0, 100}, 1);
  Step(1, 1);
  car.node.SetPosition({0, 0, 0});
  // The way back covers the same 100 units in one ordinary short step. That is a placing, so
  // neither gate is heard again.
  Step();
  EXPECT_THAT(car.witness.heard, ElementsAre("enter Near", "leave Near", "enter Far", "leave Far"));
}

// Far apart after the step, the pair is still swept, since it was overlapping before it.
TEST_F(PhysicsTest, PlacedOutOfATriggerItLeavesIt) {
  AddGate("Gate", {0, 1, 0});
  Car car("Car", {0, 0, 0});
  Step();
  car.node.SetPosition({0, 0, 500});
  Step();
  EXPECT_THAT(car.witness.heard, ElementsAre("enter Gate", "leave Gate"));
}

// The colliders behind one that goes move up the roster; the pair that leaps apart is still found by its place.
TEST_F(PhysicsTest, APairThatLeapsApartAfterAnotherHasGoneStillParts) {
  Collider& first = AddGate("First", {0, 1, -50});
  AddGate("Gate", {0, 1, 0});
  Car car("Car", {0, 0, 0});
  // The two cars overlap each other as well, but neither is dynamic, so only the gate is heard.
  Car other("Other", {0, 0, 0.5f});
  Step();
  first.SetEnabled(false);
  Step();
  car.node.SetPosition({0, 0, 500});
  other.node.SetPosition({0, 0, -500});
  Step();
  EXPECT_THAT(car.witness.heard, ElementsAre("enter Gate", "leave Gate"));
  EXPECT_THAT(other.witness.heard, ElementsAre("enter Gate", "leave Gate"));
}

TEST_F(PhysicsTest, ABodyHearsItsChildCollidersButNotEachOther) {
  Car car("Car", {0, 0, 0});
  Collider& tapBox = car.node.AddChild("TapBox").Add<Collider>(kCarBox, Collider::Trigger);
  Step();
  car.solid.SetEnabled(false);
  Collider& gate = AddGate("Gate", {0, 1, 0});
  const Witness& atGate = gate.GetNode().Add<Witness>();
  Step(3);
  // Off and on again between two steps still makes a new meeting: a second enter, with no leave
  // for the first.
  tapBox.SetEnabled(false);
  tapBox.SetEnabled(true);
  Step();
  gate.GetNode().Destroy();
  EXPECT_THAT(atGate.heard, ElementsAre("enter TapBox", "enter TapBox"));
  Step(2);
  // The car's own witness hears what its child collider meets, but never the child itself. The
  // gate's destruction brings no leave either.
  EXPECT_THAT(car.witness.heard, ElementsAre("enter Gate", "enter Gate"));
}

TEST_F(PhysicsTest, AColliderDisabledByAContactReportsNoMore) {
  AddGate("Near", {0, 1, 20});
  AddGate("Far", {0, 1, 60});
  Car car("Car", {0, 0, 0});
  car.witness.afterEnter = [&] { car.solid.SetEnabled(false); };
  Step();
  car.node.SetPosition({0, 0, 100});
  // With a step of a whole second the leap is swept, so the far gate lies on the path too.
  // Disabling the collider at the near one must silence the rest, even the leave.
  Step(1, 1);
  EXPECT_THAT(car.witness.heard, ElementsAre("enter Near"));
}

TEST_F(PhysicsTest, ARayFindsTheNearestOnItsLayersWithinReach) {
  Car car("Car", {0, 0, 0});
  // The turn lays the car's length along x, reaching 3.5 each way and only 1.25 along z. So the
  // ray at x = 3 meets its roof and the one at z = 3 misses.
  car.node.SetEuler({0, 90, 0}).layer = 15;
  Collider& ball = Scene::Root()
                       .AddChild("Ball")
                       .SetPosition({3, 10, 0})
                       .SetLocalScale(2)
                       .Add<Collider>(Sphere{}, Collider::Trigger);
  EXPECT_EQ(Physics::Raycast({3, 20, 0}, -kUp, 300).value().collider, &ball);
  // The ball's top is at 11, 9 below the start, so a reach of 8 falls short.
  EXPECT_NEAR(Physics::Raycast({3, 20, 0}, -kUp, 300).value().distance, 9, 1e-4f);
  EXPECT_NEAR(Physics::Raycast({3, 20, 0}, -kUp, 300, 1u << 15).value().point.y, 2.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({3, 20, 0}, -kUp, 8));
  EXPECT_FALSE(Physics::Raycast({3, 20, 0}, kUp, 300));
  EXPECT_FALSE(Physics::Raycast({0, 20, 3}, -kUp, 300));
}

TEST_F(PhysicsTest, AnImpulseIsASmallShoveOfADynamicBody) {
  Car car("Car", {0, 0, 0});
  // Given while the body is still kinematic, it must be dropped and not saved up: the step after
  // the switch leaves the car where it was.
  car.body.AddImpulse({30, 5, 0}, {-1, 1, 3});
  car.body.SetKinematic(false);
  Step();
  EXPECT_EQ(car.node.Position(), Vec3(0));
  car.body.AddImpulse({30, 5, 0}, {-1, 1, 3});
  StepSeconds(2);
  EXPECT_NEAR(car.node.Position().x, 1, 0.2f);
  // The push along x acts 3 units ahead of the middle, so it also turns the car, towards positive
  // yaw.
  EXPECT_NEAR(car.node.Euler().y, 8, 5);
}

}  // namespace
}  // namespace lark
