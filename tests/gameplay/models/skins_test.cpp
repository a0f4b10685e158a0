/*
 * Builds the car meshes and the pooled ground, trail and effect rows, and checks that cars keep to
 * their size and triangle limits and that each row but Trail0 draws something.
 */
#include "engine/render/camera.h"
#include "engine/render/world_view.h"
#include "engine/scene/scene.h"
#include "gameplay/models/cars.h"
#include "gameplay/models/scenery.h"
#include "support/engine_test.h"

namespace lark::gameplay {
namespace {

using SkinModelsTest = test::EngineTest;

TEST_F(SkinModelsTest, EveryCarFitsItsLaneAndItsShareOfTriangles) {
  for (int i = 0; i < kCarSkinCount; ++i) {
    SCOPED_TRACE(i);
    const Mesh& car = *CarMesh(PoolObjectType::DefaultVehicle01 + i);
    // The farther side from the origin on each axis: bounds from -1.8 to 1.5 reach 1.8, so an
    // off-centre car gets no allowance.
    const Vec3 reach = glm::max(-car.boundsMin, car.boundsMax);
    EXPECT_LE(reach.x, 2);
    EXPECT_LE(reach.z, 3.51f);
    EXPECT_LE(car.boundsMax.y, 2.2f) << "it would cover the arrow";
    EXPECT_LE(car.TriangleCount(), 230);
  }
}

TEST_F(SkinModelsTest, EveryGroundTrailAndEffectShows) {
  const auto& camera = Scene::Root().AddChild("Camera").SetPosition({0, 50, 0}).SetEuler({80, 0, 0}).Add<Camera>();
  PoolData rows;
  for (const auto add : {AddGroundRows, AddTrailRows, AddEffectRows}) add(rows);
  for (const PoolContainer& row : rows) {
    Node& node = Scene::Root().AddChild("Sample", row.build);
    for (int frame = 0; frame < 5; ++frame) {
      // Moves one unit along z per frame, so the sample is seen in motion.
      node.SetPosition({0, 0, frame});
      Step();
    }
    EXPECT_EQ(WorldView(camera).IsEmpty(), row.poolObjectType == PoolObjectType::Trail0) << NameOf(row.poolObjectType);
    // Hidden so that it can't make the next row's view look filled.
    node.SetActive(false);
  }
}

}  // namespace
}  // namespace lark::gameplay
