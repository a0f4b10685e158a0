#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "gameplay/scene/camera_target_follower.h"
#include "gameplay/scene/screen_border_checker.h"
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
  EXPECT_NEAR(node.Euler().y, 45, 2);
  EXPECT_LT(node.Position().x, 12);
  StepSeconds(1);
  EXPECT_LT(glm::distance(node.Position(), Vec3(12, 0, 0)), 0.01f);

  target.SetPosition({0, 0, 50});
  follower.SnapToTarget(true);
  EXPECT_LT(glm::distance(node.Position(), Vec3(-8, 0, 50)), 0.01f);
}

}  // namespace
}  // namespace lark::gameplay
