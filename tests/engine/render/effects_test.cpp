/*
 * Steps a small scene and checks its particles and trails by number. Each test adds effects under
 * the root, steps the engine, then reads the particle counts or the z span of the vertices that a
 * view of the fixture's camera holds.
 */
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_view.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace lark {
namespace {

class EffectsTest : public test::EngineTest {
 protected:
  // The least and the greatest z of what is drawn.
  std::pair<float, float> DrawnSpan() const {
    const WorldView view(camera);
    // Starts inside out, so that the first vertex sets both ends. With nothing drawn it is
    // returned as {1000, -1000}.
    std::pair<float, float> span{1000, -1000};
    for (const DrawVertex& vertex : view.Flats().Vertices()) {
      span = {std::min(span.first, vertex.position.z), std::max(span.second, vertex.position.z)};
    }
    return span;
  }

  Camera& camera = Scene::Root().AddChild("Camera").Add<Camera>();
};

TEST_F(EffectsTest, ARoundEmitsItsBurstAndItsRateThenEndsUnlessItLoops) {
  for (const bool loop : {false, true}) {
    auto& sparks = AddParticles(Scene::Root(), "Sparks", {.burst = 5, .rate = 10, .loop = loop, .lifetime = 2});
    Step(3, 0.5f);
    // In 1.5 seconds the looping system gives two bursts of 5 and 15 by its rate; the other stops
    // after 5 and 10. The lifetime of 2 outlasts these steps, so none has gone yet.
    EXPECT_EQ(sparks.Count(), loop ? 25 : 15);
    StepSeconds(2);
    EXPECT_EQ(sparks.IsPlaying(), loop);
  }
}

// Only a system with work is stepped, however it got that work: a burst of its own, one played while it was off, or
// particles handed to it.
TEST_F(EffectsTest, EverySystemWithWorkIsSteppedUntilItHasNone) {
  auto& played = AddParticles(Scene::Root(), "Played", {.burst = 2, .playOnEnable = false, .lifetime = 0.5f});
  auto& handed = AddParticles(Scene::Root(), "Handed", {.playOnEnable = false, .lifetime = 0.5f});
  Step();
  EXPECT_FALSE(ParticleSystem::AnyPlaying());
  played.GetNode().SetActive(false);
  played.Play();
  Step();
  EXPECT_EQ(played.Count(), 0);
  played.GetNode().SetActive(true);
  handed.Emit(3);
  Step();
  EXPECT_EQ(played.Count(), 2);
  EXPECT_EQ(handed.Count(), 3);
  EXPECT_TRUE(ParticleSystem::AnyPlaying());
  StepSeconds(1);
  EXPECT_EQ(played.Count() + handed.Count(), 0);
  EXPECT_FALSE(ParticleSystem::AnyPlaying());
  // No system has work by now, so these particles age only if Emit brings theirs back among those
  // stepped.
  handed.Emit(1);
  StepSeconds(1);
  EXPECT_EQ(handed.Count(), 0);
}

TEST_F(EffectsTest, AReusedEffectLeavesNothingWhereItWasBefore) {
  Node& effect = Scene::Root().AddChild("Effect");
  effect.Add<ParticleSystem>(ParticleSettings{.burst = 3, .ratePerUnit = 1, .loop = true, .worldSpace = true});
  effect.Add<TrailRenderer>();
  Step(2);
  effect.SetActive(false);
  effect.SetActive(true);
  // Measured from the old place, this jump would give 50 more particles at one a unit, and a trail
  // from 0 to 50.
  effect.SetPosition({0, 0, 50});
  Step(2);
  EXPECT_EQ(effect.Get<ParticleSystem>().Count(), 3);
  EXPECT_EQ(DrawnSpan(), std::pair(50.0f, 50.0f));
}

TEST_F(EffectsTest, ATrailCoversTheLastOfTheWayAndShrinksAwayAtRest) {
  Node& car = Scene::Root().AddChild("Car");
  car.Add<TrailRenderer>(TrailSettings{.seconds = 0.5f});
  for (int frame = 1; frame <= 100; ++frame) {
    car.SetPosition({0, 0, frame});
    Step();
  }
  // At a unit a frame and 60 frames a second, half a second is the last 30 units: 100 - 30 = 70.
  EXPECT_NEAR(DrawnSpan().first, 70, 1.1f);
  EXPECT_EQ(DrawnSpan().second, 100);
  StepSeconds(0.6f);
  EXPECT_TRUE(WorldView(camera).Flats().Vertices().empty());
}

}  // namespace
}  // namespace lark
