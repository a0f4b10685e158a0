/*
 * Checks a camera's conversions between world, screen and clip space against each other, then a
 * rig that steers its camera by the virtual camera of highest priority. Blends are read by
 * stepping part of their length.
 */
#include "engine/render/camera.h"

#include "engine/input/viewport.h"
#include "engine/render/camera_rig.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace lark {
namespace {

using CameraTest = test::EngineTest;

TEST_F(CameraTest, ScreenPointsRaysAndTheDrawnPictureAgree) {
  Viewport::SetSize({540, 1170});
  auto& camera = Scene::Root().AddChild("Camera").SetPosition({20, 100, 5}).SetEuler({80, 15, 0}).Add<Camera>();
  const Vec3 world{31, 2, 40};

  const Vec3 screen = camera.WorldToScreenPoint(world);
  EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(screen), world), 0.01f);
  const Camera::Ray ray = camera.ScreenPointToRay(screen);
  // The cross product shrinks to zero as the point comes to lie on the ray.
  EXPECT_LT(glm::length(glm::cross(world - ray.origin, ray.direction)), 0.01f);
  const Vec4 clip = camera.WorldToClip() * Vec4(world, 1);
  // Clip coordinates run from -1 to 1 after the division, so adding 1 and scaling by half of 540
  // by 1170 gives pixels.
  EXPECT_LT(glm::distance((Vec2(clip) / clip.w + 1.0f) * Vec2(270, 585), Vec2(screen)), 0.1f);
  EXPECT_LT(camera.WorldToViewportPoint({20, 150, 5}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, TheRigCutsToItsFirstShotAndBlendsToLaterOnesByPriority) {
  Node& node = Scene::Root().AddChild("Camera");
  const auto& camera = node.Add<Camera>();
  node.Add<CameraRig>();
  const auto addShot = [](float x, int priority) -> VirtualCamera& {
    auto& shot = Scene::Root().AddChild("Shot").SetPosition({x, 0, 0}).Add<VirtualCamera>();
    shot.priority = priority;
    // Position and field of view share one number, so both can be checked against the same blend.
    shot.fieldOfView = x;
    return shot;
  };
  addShot(20, 10);
  addShot(90, 5);
  Step();
  EXPECT_EQ(node.Position().x, 20);

  // An equal priority goes to the newer shot. Thirty frames are half the blend: midway from 20 to
  // 60 is 40.
  VirtualCamera& later = addShot(60, 10);
  Step(30);
  EXPECT_NEAR(node.Position().x, 40, 0.1f);
  EXPECT_NEAR(camera.fieldOfView, 40, 0.1f);

  later.SetEnabled(false);
  Step();
  EXPECT_NEAR(node.Position().x, 40, 0.1f) << "an interrupted blend goes on from where it stood";
  Step(60);
  EXPECT_EQ(node.Position().x, 20);
}

}  // namespace
}  // namespace lark
