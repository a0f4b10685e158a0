/*
 * Feeds the rewards plate fixed amounts and checks how its numbers rise as the multipliers are
 * revealed one after another.
 */
#include "features/level_won/rewards_plate.h"

#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

using ::testing::ElementsAre;
using RewardsPlateTest = test::FrameworkTest;

TEST_F(RewardsPlateTest, RevealsEachMultiplierOnTheCollectiblesThatGetIt) {
  auto& plate = LevelSuccessRewardsPlate::Create(AddCanvas(Scene::Root(), "Canvas"));
  const auto amounts = [&] {
    // Lets the running count finish before the texts are read, so each call also moves time on.
    StepSeconds(1.5f);
    std::vector<std::string> shown;
    for (const Text* text : plate.GetNode().FindAllInChildren<Text>()) shown.push_back(text->GetText());
    return shown;
  };
  using enum CollectibleType;
  plate.Prepare({.coins = {InventoryItemType::Currency1, 40},
                 .collectibles =
                     {{GoldenPass, 7, false}, {SeasonalEvent, 6, true}, {StarCollection, 25, true}, {Trophy, 30, true}},
                 .multiplier = 1.5f,
                 .streakMultiplier = 2});
  // The plate gets final amounts and divides them back: trophies 30 / (1.5 x 2) = 10, stars 25 /
  // 1.5 rounded to 17, seasonal 6 / 1.5 = 4, and the pass stays 7 because its flag is false.
  EXPECT_THAT(amounts(), ElementsAre("40", "10", "17", "4", "7"));
  plate.MultiplierPlatformMultiplierStreak();
  EXPECT_THAT(amounts(), ElementsAre("40", "20", "17", "4", "7"));
  plate.MultiplyCollectibles(
      {{"seasonal_event_collection_multiplied_amount", 6.0f}, {"seasonal_event_collection_amount", 6.0f}});
  // With these parameters the seasonal row stays at 4 while trophies and stars reach their final
  // amounts; the call without them brings it to 6 and multiplies nothing twice.
  EXPECT_THAT(amounts(), ElementsAre("40", "30", "25", "4", "7"));
  plate.MultiplyCollectibles({});
  EXPECT_THAT(amounts(), ElementsAre("40", "30", "25", "6", "7"));
}

}  // namespace
}  // namespace lark::features
