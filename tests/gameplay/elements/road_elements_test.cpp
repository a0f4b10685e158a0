// What the cases in plays/ cannot say.
#include "engine/input/viewport.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/barrier.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class RoadElementsTest : public test::LevelTest {
 protected:
  static LevelGenerationData& Board() { return GameManager::Get().GetActiveLevelHandler().Data(); }
};

// The rows run from the top down while y counts from the bottom: the VS car is at {1, 2}, the
// button at {1, 1} and the VL car at {1, 0}.
constexpr const char* kJumperBoard = R"(
    # VS>+CJC{car_jumper_index=0} #
    . CJ{car_jumper_index=0}      .
    # VL>+CJC{car_jumper_index=0} #)";

TEST_F(RoadElementsTest, TheJumperTutorialTakesOnlyItsButtonAndASlideOffIsNoTap) {
  StartLevel(kJumperBoard, 5);
  const Vehicle* upper = VehicleAt({1, 2});
  CarJumperTutorialManager::Instance()->Show();
  // Neither of these may have an effect: a tap on a car during the tutorial, and a press that
  // starts on the button but is let go elsewhere. Drag takes fractions of the viewport, hence the
  // division.
  TapCell({1, 0});
  Drag(LocateCell({1, 1}) / Viewport::Size(), {0.95f, 0.2f}, 0.3f);
  Settle();
  Snapshot("jumper_tutorial");
  EXPECT_EQ(VehiclesLeft(), 2);
  EXPECT_EQ(VehicleAt({1, 2}), upper);

  TapCell({1, 1});
  Settle();
  // The button has traded the two cars. The one now below can drive off, so the tutorial no longer
  // holds back taps on cars.
  EXPECT_EQ(VehicleAt({1, 0}), upper);
  TapCell({1, 0});
  EXPECT_EQ(VehiclesLeft(), 1);
}

TEST_F(RoadElementsTest, StonesThatAreGoneStayGoneAndThoseSetDownBlockAgain) {
  StartLevel("# VS> # O", 5);
  const Vehicle& car = *VehicleAt({1, 0});
  Obstacle& stones = *Board().obstacles.at(0);
  stones.RemoveObstacleFormCrashMap();
  stones.SetColliderEnabled(false);
  EXPECT_FALSE(car.IsCrashPredicted());
  // Turning the collider on again must also bring the stones back into the crash prediction, which
  // the call before had taken them out of.
  stones.SetColliderEnabled(true);
  EXPECT_TRUE(car.IsCrashPredicted());
  stones.Disable();
  // Rebuilding the maps from the board must not find the disabled stones again, though they are
  // still in its list.
  Oracle::GenerateCrashMaps();
  EXPECT_FALSE(car.IsCrashPredicted());
}

TEST_F(RoadElementsTest, ABarrierCallsBackOncePerOpening) {
  StartLevel("# # # \n # VS> #", 5);
  Barrier& barrier = PoolManager::GetPoolObject(PoolObjectType::Barrier, Board().GetSpawnPos({1, 1})).Get<Barrier>();
  std::string calls;
  barrier.Init();
  Wait(1);
  barrier.PlayHitAnim();
  Snapshot("barrier");
  barrier.OpenTheRoad([&] { calls += "a"; });
  // The first opening is still under way, so this request is dropped together with its callback.
  // Nothing is called at once either: "a" comes only during the wait.
  barrier.OpenTheRoad([&] { calls += "b"; });
  EXPECT_EQ(calls, "");
  Wait(1);
  // After this the barrier can be opened anew, and the third callback is heard.
  barrier.HandleTrafficLightScenerio();
  barrier.OpenTheRoad([&] { calls += "c"; });
  Wait(1);
  EXPECT_EQ(calls, "ac");
}

TEST_F(RoadElementsTest, TheStuckGlowComesWithEveryLoopAndGoesWithTheRevive) {
  // The car stops at x = 3 and meets the one at x = 6 head on, so neither can ever go. The glow is
  // on the blocker, not on the car that was tapped.
  StartLevel("# VS> # ST> # # VS< #", 5);
  const MeshRenderer& blocker = *VehicleAt({6, 0})->GetNode().FindInChildren<MeshRenderer>();
  TapCell({1, 0});
  for (const bool glows : {true, false, true}) WaitUntil([&] { return (blocker.flash.a > 0) == glows; }, "the glow");
  EXPECT_TRUE(offer.value().stuckView);
  Revive();
  Settle();
  // The revive may come while the glow is at its brightest, so the flash must be cleared and not
  // just left to stop.
  EXPECT_EQ(blocker.flash, kClear);
  EXPECT_EQ(blocker.tint, kWhite);
  EXPECT_TRUE(VehicleAt({1, 0}));
}

// What the meshes under a node cover of the ground, as its extent along x and z.
struct Footprint {
  // Both start at the wrong end of the range, so the first point replaces them. lowest() is needed
  // because min() of a float is the smallest positive number. The y of each Vec2 holds the world's
  // z.
  Vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
  Vec2 Size() const { return max - min; }
  Vec2 Middle() const { return (min + max) / 2.f; }
};

Footprint FootprintOf(const std::vector<MeshRenderer*>& renderers) {
  Footprint print;
  for (const MeshRenderer* renderer : renderers) {
    const Mesh& mesh = *renderer->mesh;
    // The three bits of the number choose the low or high bound on x, y and z: corner 5 is high x,
    // low y, high z. All eight go through ToWorld, since a turned node can make any of them the
    // outermost.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local(corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                       corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                       corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z);
      const Vec3 world = renderer->GetNode().ToWorld(local);
      print.min = glm::min(print.min, Vec2(world.x, world.z));
      print.max = glm::max(print.max, Vec2(world.x, world.z));
    }
  }
  return print;
}

Footprint FootprintOf(const Node& node) { return FootprintOf(node.FindAllInChildren<MeshRenderer>()); }

// The walker crosses along z here, over a road that runs along x.
TEST_F(RoadElementsTest, AWalkerIsMarkedOutAsLargeAsACarAndWaitsOffTheRoadByACrossingFromKerbToKerb) {
  StartLevel(R"(
      . .   . PE{pedestrian_id=0} .
      # VS> # C>                  #
      . .   . PS{pedestrian_id=0} .)",
             5);
  const Pedestrian& walker = *Board().pedestrians.at(0);
  const Footprint car = FootprintOf(VehicleAt({1, 1})->GetNode());

  std::vector<MeshRenderer*> spot = walker.GetNode().FindAllInChildren<MeshRenderer>();
  std::erase_if(spot, [](const MeshRenderer* renderer) { return renderer->GetNode().name != "Spot"; });
  ASSERT_EQ(spot.size(), 1u) << "the ground under a walker is marked";
  const Footprint mark = FootprintOf(spot);
  EXPECT_GE(std::min(mark.Size().x, mark.Size().y), std::min(car.Size().x, car.Size().y)) << "no narrower than a car";

  // It waits in the middle of the cell at each end of its path, where the mark must not reach onto the road.
  const Vec3 at = walker.GetNode().Position();
  EXPECT_LE(glm::distance(mark.Middle(), Vec2(at.x, at.z)), 0.01f);
  // Centred on its cell and no larger than it, the mark ends at the edge of the road at the
  // latest.
  EXPECT_LE(std::max(mark.Size().x, mark.Size().y), kCellOffset);

  const Vec3 crossingCell = Board().GetSpawnPos({3, 1});
  std::vector<MeshRenderer*> crossing = Scene::Persistent().FindAllInChildren<MeshRenderer>();
  // The persistent scene can hold crossings that are inactive or belong elsewhere, so only an
  // active one within a unit of this cell counts.
  std::erase_if(crossing, [&](const MeshRenderer* renderer) {
    return renderer->GetNode().name != "Crosswalk" || !renderer->GetNode().IsActiveInHierarchy() ||
           glm::distance(renderer->GetNode().Position(), crossingCell) > 1;
  });
  ASSERT_EQ(crossing.size(), 1u);
  const Footprint zebra = FootprintOf(crossing);
  // The walker goes along z, which is y in the footprint, so this is the length of the crossing
  // and not its width.
  EXPECT_GE(zebra.Size().y, 0.9f * kCellOffset) << "from kerb to kerb";
  EXPECT_LE(zebra.Size().y, kCellOffset + 0.01f) << "not over the kerbs";
}

}  // namespace
}  // namespace lark::gameplay
