/*
 * Sets up bare nodes in an empty scene and checks how the helper scripts for the camera, the fog
 * and the pointer move or switch them. Scripts act as frames pass, so positions are read after a
 * step, except where a call takes effect at once. The expected vectors follow from yaw 90 facing
 * along positive x.
 */
#include "engine/input/input.h"
#include "engine/input/viewport.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "gameplay/scene/fog_manager.h"
#include "gameplay/scene/scene_scripts.h"
#include "gameplay/stage/camera_target_follower.h"
#include "gameplay/stage/screen_border_checker.h"
#include "support/engine_test.h"

namespace lark::gameplay {
namespace {

using SceneHelpersTest = test::EngineTest;

TEST_F(SceneHelpersTest, TheScreenBorderNamesTheEdgeCrossed) {
  const ScreenBorderChecker border{.topOffset = 0.25f};
  EXPECT_FALSE(border.IsOutsideInnerBounds({900, 0, 1})) << "without a camera";
  const Camera& camera = Scene::Root().AddChild("Camera").Add<Camera>();
  EXPECT_FALSE(border.IsOutsideInnerBounds({0, 0, 10}));
  EXPECT_TRUE(border.IsOutsideInnerBounds({0, 0, -10}));
  // The offset lowers the upper border from 1 to 0.75 of the view. The point is 0.05 beyond the
  // right edge and 0.15 beyond the top, so the top is named, while the border position is held to
  // both limits: 1 and 0.75.
  const auto crossing = border.FindCrossing(camera.ViewportToWorldPoint({1.05f, 0.9f, 10})).value();
  EXPECT_EQ(crossing.edge, ScreenEdge::Top);
  EXPECT_LT(glm::distance(camera.WorldToViewportPoint(crossing.borderWorldPos), Vec3(1, 0.75f, 10)), 0.001f);
}

TEST_F(SceneHelpersTest, TheFollowerEasesBehindItsTargetOnTheChosenAxes) {
  Node& target = Scene::Root().AddChild("Target").SetPosition({20, 0, 0}).SetRotation(FromYaw(90));
  Node& node = Scene::Root().AddChild("Follower");
  auto& follower = node.Add<CameraTargetFollower>();
  follower.target = target;
  follower.follow.y = false;
  follower.rotationFollowSpeed = 90;
  StepSeconds(0.5f);
  // Half a second at 90 degrees a second gives half of the target's turn. The position comes to
  // rest 8 units behind the target, at 20 - 8 = 12.
  EXPECT_NEAR(node.Euler().y, 45, 2);
  EXPECT_LT(node.Position().x, 12);
  StepSeconds(1);
  EXPECT_LT(glm::distance(node.Position(), Vec3(12, 0, 0)), 0.01f);

  target.SetPosition({0, 0, 50});
  follower.SnapToTarget(true);
  EXPECT_LT(glm::distance(node.Position(), Vec3(-8, 0, 50)), 0.01f);
}

TEST_F(SceneHelpersTest, TheFogStandsAheadOfWhatItFollowsAndFacesIt) {
  Node& root = Scene::Root();
  Node& node = root.AddChild("Fog");
  auto& fog = node.Add<FogManager>();
  fog.mainCam = root.AddChild("Camera").SetPosition({5, 70, 0}).SetEuler({80, 0, 0});
  fog.end2 = root.AddChild("End").SetRotation(FromYaw(90));
  fog.visuals = node.AddChild("Bank");
  Node& watcher = root.AddChild("Watcher");
  watcher.Add<LookAt>().target = node;
  EXPECT_FALSE(node.IsActive()) << "outside a survivor run";
  node.SetActive(true);
  Step();
  // The fog takes over the camera's x and stands 100 ahead on the ground; the camera's height and
  // pitch have no part in it.
  EXPECT_LT(glm::distance(node.Position(), Vec3(5, 0, 100)), 0.01f);

  fog.SwipeToEnd(2);
  StepSeconds(0.1f);
  // The second end faces along positive x, so the fog moves out that way and turns back to face
  // what it follows.
  EXPECT_LT(glm::distance(node.Forward(), -kRight), 0.01f);
  EXPECT_LT(glm::distance(watcher.Forward(), kRight), 0.01f);
  fog.SwipeToEnd(1);
  EXPECT_FALSE(fog.visuals->IsActive());
}

TEST_F(SceneHelpersTest, TheShowcaseScriptsAnswerThePointer) {
  Node& root = Scene::Root();
  Node& camera = root.AddChild("Camera");
  camera.Add<Camera>();
  auto& controls = root.Add<AppControls>();
  controls.camera = camera;
  controls.cameraControl = true;
  Node& cursor = root.AddChild("Cursor");
  cursor.Add<FollowMouse>();
  Node& car = root.AddChild("Car").SetPosition({0, 0, 20});
  car.layer = VehicleCrusher::kLayer;
  car.Add<RigidBody>();
  car.Add<Collider>(Box{});
  auto& crusher = car.Add<VehicleCrusher>();
  crusher.baseVehicle = car.AddChild("Whole");
  crusher.crushedVehicles = {car.AddChild("Wreck")};

  // One touch in the middle of the screen serves all three scripts: it hits the car straight ahead
  // and puts the cursor on the view axis.
  Input::Queue(Touch{TouchPhase::Began, Viewport::Size() / 2.f});
  Step();
  EXPECT_FALSE(crusher.baseVehicle->IsActive());
  EXPECT_LT(glm::distance(cursor.Position(), Vec3(0, 0, 65)), 0.01f);
  // The finger goes from the middle to the left edge, half a screen width, which turns the camera
  // by half a degree. The press needs a step of its own first, to give the drag a starting point.
  Input::Queue(Touch{TouchPhase::Moved, Viewport::Size() * Vec2(0, 0.5f)});
  Step();
  EXPECT_NEAR(camera.Euler().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace lark::gameplay
