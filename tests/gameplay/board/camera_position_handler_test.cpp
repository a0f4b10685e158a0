/*
 * Fits a virtual camera to boards of many sizes and checks the result by projecting cells through
 * the real camera. Fit lets the handler set up the shot and then snaps the rig, so the camera
 * shows the new view without a frame passing. Tests read the field of view from the shot and
 * screen positions from the camera. A test that needs a certain screen shape sets the viewport
 * before it calls Fit.
 */
#include "gameplay/board/camera_position_handler.h"

#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "gameplay/pool/particle_pool_object.h"
#include "gameplay/pool/pool_manager.h"
#include "support/framework_test.h"

namespace lark::gameplay {
namespace {

using Handler = LevelCameraPositionHandler;

class CameraFitTest : public test::FrameworkTest {
 protected:
  // The default folder of 99 selects the fitted view; folder 2, used further down, gets the fixed
  // rule.
  void Fit(int width, int height, int folder = 99) {
    LevelGenerationData board({.width = width, .height = height}, Vec3(0), 0);
    Handler handler(board);
    handler.Init(shot, camera);
    handler.HandleCameraPosition(shot, folder);
    handler.SetScreenLeftOffsets();
    rig.Snap();
  }

  // The rig is added to the camera's own node, so the camera must stay declared ahead of it:
  // members are initialised in this order.
  Camera& camera = Scene::Root().AddChild("Camera").SetEuler({80, 0, 0}).Add<Camera>();
  CameraRig& rig = camera.GetNode().Add<CameraRig>();
  VirtualCamera& shot = Scene::Root().AddChild("Shot").SetEuler({80, 0, 0}).Add<VirtualCamera>();
};

TEST_F(CameraFitTest, CentresBoardsInTheSafeRectangle) {
  for (const Vec2& screen : {Vec2(540, 1170), Vec2(540, 960), Vec2(768, 1024)}) {
    for (const Coord size : {Coord{5, 5}, Coord{9, 14}, Coord{15, 9}, Coord{15, 22}, Coord{12, 24}}) {
      SCOPED_TRACE(fmt::format("{} on {}x{}", size.ToString(), screen.x, screen.y));
      Viewport::SetSize(screen);
      Fit(size.x, size.y);
      // Both differences are positive while the centres of the first and the last cell lie inside
      // the rectangle. A 5 by 5 board has its last cell at 4,4.
      const Vec2 low = Vec2(camera.WorldToViewportPoint(Vec3(0))) - Handler::kViewportBottomLeft;
      const Vec3 lastCell = (size - Coord{1, 1}).ToVector3() * kCellOffset;
      const Vec2 high = Handler::kViewportTopRight - Vec2(camera.WorldToViewportPoint(lastCell));
      // A centring step that leaves the rectangle is kept.
      const float margin = std::min({low.x, low.y, high.x, high.y});
      EXPECT_GT(margin, -0.002f);
      EXPECT_TRUE(margin < 0 || std::abs(low.y - high.y) < 0.01f);
      // Among these sizes the 5 by 5 board alone keeps a field of view of 40; the others need a
      // different one.
      EXPECT_EQ(shot.fieldOfView == 40, size.x == 5);
      // A view that was widened is no wider than it takes: the board then meets a side, or the top and the bottom.
      if (shot.fieldOfView > 40) EXPECT_LT(std::min({low.x, high.x, low.y + high.y}), 0.02f);
    }
  }
}

// The level tool judges its boards by this measure, with no scene.
TEST_F(CameraFitTest, TellsTheShareOfTheScreenThatAFittedBoardFills) {
  const Vec2 screen(540, 1170);
  Viewport::SetSize(screen);
  for (const Coord size : {Coord{7, 9}, Coord{9, 14}, Coord{15, 22}, Coord{15, 12}}) {
    SCOPED_TRACE(size.ToString());
    Fit(size.x, size.y);
    const auto seen = [&](float x, float y) { return Vec2(camera.WorldToViewportPoint(Vec3(x, 0, y) * kCellOffset)); };
    const Vec2 nearLeft = seen(-0.5f, -0.5f);
    // Edges lie half a cell beyond the cell centres: 7 columns run from -0.5 to 6.5. Width is
    // taken along the near edge and height along the left one, because perspective makes the far
    // edge look shorter.
    const Vec2 expected{seen(size.x - 0.5f, -0.5f).x - nearLeft.x, seen(-0.5f, size.y - 0.5f).y - nearLeft.y};
    LevelGenerationData board({.width = size.x, .height = size.y}, Vec3(0), 0);
    const Vec2 share = Handler(board).FittedShare(screen.x / screen.y);
    EXPECT_NEAR(share.x, expected.x, 0.005f);
    EXPECT_NEAR(share.y, expected.y, 0.005f);
  }
}

TEST_F(CameraFitTest, StopsAtTheWidestViewWhenNothingFits) {
  for (const Coord size : {Coord{9, 31}, Coord{9, 45}, Coord{60, 5}, Coord{100, 100}}) {
    Fit(size.x, size.y);
    EXPECT_EQ(shot.fieldOfView, 90) << size.ToString();
  }
}

TEST_F(CameraFitTest, OlderLevelsKeepTheFixedRule) {
  Fit(9, 15, 2);
  EXPECT_EQ(shot.GetNode().Position(), Vec3(18, 75, 9.5f));
  EXPECT_EQ(shot.fieldOfView, 65.5f);

  // Several rows differ in a single value to pin a boundary: in folder 4 a third value of 401 is
  // old and 402 is not, unless the fourth value is true. That flag does not bring the old rule
  // back for folder 99.
  const std::pair<Handler::LevelFacts, bool> cases[] = {
      {{99, 1, 1, true}, false}, {{10, 50, 50}, true},   {{10, 110, 110}, false},        {{1, 110, 110}, true},
      {{1, 402, 20}, false},     {{4, 900, 401}, true},  {{4, 900, 402}, false},         {{4, 900, 402, true}, true},
      {{8, 151, 151}, true},     {{9, 151, 151}, false}, {{7, 9, 9, false, true}, true}, {{7, 9, 9}, false},
  };
  for (const auto& [level, usesOld] : cases) {
    EXPECT_EQ(Handler::ShouldUseOldSystem(level), usesOld) << level.folder << " at " << level.index;
  }
}

TEST_F(CameraFitTest, PooledEffectsScaleFromTheirTemplateAndReturnThemselves) {
  PoolManager::InitPool({{PoolObjectType::VehicleScreenLeftEffect, [](Node& node) {
                            AddParticles(node, "Coins", {.size = {2, 4}});
                            node.Add<ParticlePoolObjectBase>(1);
                          }}});
  // Width 5 comes twice to catch scaling that builds up. The template's 4 becomes 3 both times,
  // whereas scaling the 3 again would give 2.25. The board 60 wide then gets the full 4.
  for (const auto& [width, largest] : {std::pair(5, 3.0f), std::pair(5, 3.0f), std::pair(60, 4.0f)}) {
    Fit(width, 5);
    Node& effect = PoolManager::GetPoolObject(PoolObjectType::VehicleScreenLeftEffect);
    EXPECT_EQ(effect.FindInChildren<ParticleSystem>()->settings.size.max, largest);
    StepSeconds(1.1f);
    EXPECT_FALSE(effect.IsActive());
  }
}

}  // namespace
}  // namespace lark::gameplay
