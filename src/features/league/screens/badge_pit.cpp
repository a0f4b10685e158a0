/*
 * Runs a small Box2D world whose discs carry child nodes. The first Drop builds the world, each
 * Drop pairs a node with a body, and Update steps the world and copies positions and angles back
 * to the nodes. Clear throws it all away, so the next Drop measures the box afresh.
 */
#include "features/league/screens/badge_pit.h"

#include <box2d/box2d.h>

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace lark::features {
namespace {

constexpr float kUnitsPerMetre = 100;
constexpr float kGravity = 34;
constexpr float kPush = 2;
constexpr float kWallHeight = 100;  // metres: nothing is thrown over
constexpr float kLongestStep = 1 / 30.0f;

b2Vec2 ToMetres(Vec2 point) { return {point.x / kUnitsPerMetre, point.y / kUnitsPerMetre}; }

// The body keeps its place and speed while its fixture is replaced. Box2D works out the mass from
// density and area, so a grown disc is heavier too.
void GiveShape(b2Body& body, float radius) {
  if (b2Fixture* old = body.GetFixtureList()) body.DestroyFixture(old);
  b2CircleShape circle;
  circle.m_radius = radius / kUnitsPerMetre;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1;
  fixture.friction = 0.3f;
  fixture.restitution = 0.25f;
  body.CreateFixture(&fixture);
}

}  // namespace

BadgePit::BadgePit() = default;

// Defined here, where b2World is complete, as the unique_ptr needs that to delete it.
BadgePit::~BadgePit() = default;

void BadgePit::BuildWorld() {
  _world = std::make_unique<b2World>(b2Vec2(0, -kGravity));
  _world->SetAllowSleeping(false);  // A disc that grows must be able to shove a settled pile.
  const b2Vec2 low = ToMetres(GetRect().LocalBounds().min);
  const b2Vec2 high = ToMetres(GetRect().LocalBounds().max);
  // A chain is solid on its right-hand side.
  const std::array<b2Vec2, 4> corners{{{high.x, kWallHeight}, {high.x, low.y}, low, {low.x, kWallHeight}}};
  b2ChainShape box;
  // The loop also joins the last corner to the first, which closes the box 100 metres up.
  box.CreateLoop(corners.data(), corners.size());
  const b2BodyDef fixed;
  _world->CreateBody(&fixed)->CreateFixture(&box, 0);
}

void BadgePit::Drop(Node& badge, float radius) {
  if (!_world) BuildWorld();
  Rng& random = CosmeticRandom();
  const Bounds box = GetRect().LocalBounds();
  // For a box 860 wide this is 107.5, more than the largest radius dropped, about 83, so no disc
  // starts inside a wall.
  const float margin = box.Size().x / 8;
  const Vec2 start{random.Range(box.min.x + margin, box.max.x - margin), box.max.y + margin * random.Range(1.0f, 2.5f)};
  badge.SetLocalPosition(Vec3(start, 0));

  b2BodyDef falling;
  falling.type = b2_dynamicBody;
  falling.position = ToMetres(start);
  falling.angularDamping = 3;
  b2Body& body = *_world->CreateBody(&falling);
  GiveShape(body, radius);
  body.ApplyLinearImpulseToCenter({0, -kPush}, true);
  body.ApplyAngularImpulse(random.Range(-1.0f, 1.0f), true);
  _discs.push_back({badge, &body});
}

void BadgePit::SetRadius(const Node& badge, float radius) {
  for (const Disc& disc : _discs) {
    if (disc.node == &badge) GiveShape(*disc.body, radius);
  }
}

void BadgePit::Clear() {
  GetNode().DestroyChildren();
  // The discs hold raw body pointers, which die with the world.
  _discs.clear();
  _world.reset();
}

void BadgePit::Update() {
  if (!_world) return;
  // After a long frame the pile falls behind the clock instead of taking one big, unstable step.
  _world->Step(std::min(Time::Delta(), kLongestStep), 8, 3);
  for (const auto& [node, body] : _discs) {
    if (!node) continue;
    node->SetLocalPosition(Vec3(body->GetPosition().x, body->GetPosition().y, 0) * kUnitsPerMetre);
    node->SetLocalEuler({0, 0, glm::degrees(body->GetAngle())});
  }
}

}  // namespace lark::features
