/*
 * Records falling badges into a file and checks the shape and the end points of their paths, then
 * plays back the packed paths and compares a badge with its recorded pose.
 */
#include "engine/core/assets.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "features/league/screens/badge_participating.h"
#include "features/league/screens/badge_pit.h"
#include "support/platform_test.h"
#include "tools/badge_recorder/badge_movement_recorder.h"

namespace lark::features {
namespace {

using BadgeRecorderTest = test::PlatformTest;

TEST_F(BadgeRecorderTest, BadgesComeToRestInTheBoxAndTheirPathsAreWrittenDown) {
  const auto file = folder.Path() / "paths.json";
  tools::RecordFallingBadges(8, file);

  const std::vector<BadgeMovementData> paths = ParseBadgeMovements(ReadFile(file).value());
  ASSERT_EQ(paths.size(), 8u);
  for (const BadgeMovementData& path : paths) {
    // The recorder runs for 300 frames and takes a pose every kFramesPerBadgePose frames, so 100
    // poses stand for three frames to a pose.
    ASSERT_EQ(path.size(), 100u);
    EXPECT_GT(path.front().position.y, BadgeParticipating::kBoxSize.y / 2);
    EXPECT_LT(path.back().position.y, 0);
    EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(Vec2(path.back().position)), BadgeParticipating::kBoxSize / 2.0f)));
  }
}

TEST_F(BadgeRecorderTest, ThePackedPathsAreReplayed) {
  auto& badges = AddRect(AddCanvas(Scene::Root(), "Canvas"), "Badges").GetNode().Add<BadgeParticipating>();
  badges.SimulateAnimationsFromJSON();
  // Ten poses' worth of frames brings each badge to index 10 of its path, the pose compared below.
  Step(10 * kFramesPerBadgePose);

  const std::vector<BadgeMovementData> paths = ParseBadgeMovements(Assets::Read(kBadgeMovementAsset));
  const Node& box = badges.GetNode().FindInChildren<BadgePit>()->GetNode();
  ASSERT_EQ(box.Children().size(), paths.size());
  EXPECT_EQ(box.Child(0).LocalPosition(), paths[0][10].position);
}

}  // namespace
}  // namespace lark::features
