/*
 * Checks the screen that hands out rewards, from the stored reward data to the counters that rise
 * as the pictures land. A reward is booked in the inventory at once but shown later, so the tests
 * follow the gap between the real and the shown amount. They store data for a screen type, show
 * the screen or let the menu flow show it, claim, and then look at the gap, the callbacks and what
 * is still stored. Rewards with an origin, rewards without a counter and claims inside a level are
 * covered as well.
 */
#include "engine/scene/scene.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_target.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/rewards/reward_screen_helper.h"
#include "services/rewards/reward_screen_item.h"
#include "support/menu_test.h"

namespace lark::menu {
namespace {

using enum InventoryItemType;
using enum services::RewardScreenType;
using testing::ElementsAre;

class RewardScreenTest : public test::MenuTest {
 protected:
  RewardScreenTest() { OpenMenu(); }

  // Books the rewards as not yet revealed and stores them for the screen. Both steps are needed:
  // the first opens the gap that Unrevealed measures, the second gives the screen something to
  // show.
  static void Grant(services::RewardScreenType type, const std::vector<RewardData>& rewards) {
    InventoryHelper::AddInventoryItems(rewards, "test", "", true);
    services::RewardScreenHelper::SetRewardData(type, rewards);
  }

  // Counts both callbacks of the screen, so a test can tell a claim from a completion. The second
  // of waiting gives the screen time to come in before the first tap.
  void Show(services::RewardScreenType type) {
    ScreenManager::ShowScreen(ScreenType::RewardScreen,
                              services::RewardScreenParameters(type, [this] { ++completions; }, [this] { ++claims; }));
    Wait(1);
  }

  // Reads the rewards off the items in the scene, so it reflects the merging and the order on
  // screen and not the data as it was stored.
  static std::vector<RewardData> Shown() {
    std::vector<RewardData> rewards;
    for (const auto* item : Scene::Root().FindAllInChildren<services::RewardScreenItem>())
      rewards.push_back(item->GetRewardData());
    return rewards;
  }

  // The real amount minus the shown one: what was granted and has not landed yet. After a grant of
  // 103 coins it is 103, and it falls to 0 as they arrive.
  static int Unrevealed(InventoryItemType type) {
    return InventoryHelper::GetInventoryItem(type) - InventoryHelper::GetInventoryItem(type, true);
  }

  int completions = 0, claims = 0;
};

TEST_F(RewardScreenTest, RewardsAreMergedOrderedAndRevealedAsTheyLand) {
  Grant(SubscriptionLimited, {{Booster2, 1}, {Booster1, 1}, {Currency1, 103}, {Booster1, 2}});
  Show(SubscriptionLimited);
  Snapshot("rewards");
  // The two entries of Booster1 become one of 1 + 2 = 3, and the coins come first although they
  // were granted third.
  EXPECT_THAT(Shown(), ElementsAre(RewardData{Currency1, 103}, RewardData{Booster1, 3}, RewardData{Booster2, 1}));
  std::vector<int> coinsLeft;
  // Registered before the claim so that no landing is missed. Each call notes how many coins are
  // still on their way.
  InventoryHelper::RegisterTracker(Owner::CurrentScene(), Currency1,
                                   [&](int) { coinsLeft.push_back(Unrevealed(Currency1)); });

  Tap("RewardScreen/Claim");
  EXPECT_FALSE(CanTap("RewardScreen/Claim"));
  Wait(0.3f);
  Snapshot("rewards_flying");
  WaitUntil([] { return Unrevealed(Booster1) == 0; }, "the first booster");
  EXPECT_EQ(Unrevealed(Booster2), 1) << "it left later";
  EXPECT_EQ(completions, 0);
  Settle();
  // The first call comes with all 103 coins outstanding. Nine landings of 10 bring that down to
  // 13, and the tenth takes the remaining 13, so no coin is lost to rounding.
  EXPECT_THAT(coinsLeft, ElementsAre(103, 93, 83, 73, 63, 53, 43, 33, 23, 13, 0));
  EXPECT_EQ(Unrevealed(Booster2), 0);
  EXPECT_THAT((std::array{claims, completions}), testing::Each(1));
  // The claim has to clear the stored data, or the same rewards could be shown again.
  EXPECT_FALSE(services::RewardScreenHelper::RewardDataExists(SubscriptionLimited));

  // The same screen again, with nothing stored, can still be seen and left.
  Show(SubscriptionLifeTime);
  EXPECT_TRUE(Shows("Member for Life"));
  // There is nothing to fly, so one press is enough to complete and close. The count goes from 1
  // to 2.
  Press("RewardScreen/Claim");
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(IsOpen("RewardScreen"));
}

TEST_F(RewardScreenTest, TheMenuFlowGetsPastRewardsThatHaveNowhereToFly) {
  Grant(SubscriptionWeeklyRewards, {{NoAds, 1}});
  Grant(StarCollection, {{VehicleMini1, 1}, {Currency1, 5}, {SkipAdTicket, 2}, {Booster1Timed, 900}, {Booster2, 2}});
  // Loading the menu anew lets its flow find both stored sets by itself. The titles below give the
  // order in which it shows them, and the second comes after the claim of the first.
  SceneHandler::LoadScene(SceneType::Menu, "test");
  for (const char* title : {"Weekly Rewards", "Star Collection"}) {
    Settle();
    Snapshot(title);
    EXPECT_TRUE(Shows(title));
    Tap("RewardScreen/Claim");
  }
  Settle();
  // A reward with no counter to fly to must still be revealed, or its shown amount would lag
  // behind for good.
  EXPECT_EQ(Unrevealed(VehicleMini1) + Unrevealed(NoAds) + Unrevealed(Currency1), 0);
  EXPECT_TRUE(CanTap("Menu/Play"));
}

TEST_F(RewardScreenTest, ARewardWithACounterFliesThereAndOthersToThePlayButton) {
  using enum RewardTargetType;
  for (const auto& [item, place] :
       {std::pair{Currency1, CoinBar}, {SkipAdTicket, TicketBar}, {Booster2Timed, PlayButton}, {Trail3, PlayButton}}) {
    // Coins and tickets have a bar of their own. The timed booster and the trail have none and
    // fall back to the play button.
    const RewardTarget* target = RewardTargetHelper::GetRewardTarget(item);
    EXPECT_TRUE(target && target->Type() == place) << static_cast<int>(item);
  }
}

TEST_F(RewardScreenTest, OnlyTheStarCollectionTellsTheGaugeOfX2) {
  std::vector<float> dividers;
  features::MultiplierManager::OnDivide().Subscribe(Owner::App(), [&](float by) { dividers.push_back(by); });
  for (const services::RewardScreenType type : {LimitedTimeOffer, StarCollection}) {
    // Checked before each grant: on the second pass it proves that claiming the limited offer told
    // the gauge nothing. The single value at the end therefore comes from the star collection.
    EXPECT_THAT(dividers, testing::IsEmpty());
    Grant(type, {{X2Multiplier, 600}});
    Show(type);
    Tap("RewardScreen/Claim");
    Settle();
  }
  EXPECT_THAT(dividers, ElementsAre(1));
}

TEST_F(RewardScreenTest, WithAnOriginTheClaimWaitsUntilTheRewardsAreOut) {
  Image& chest =
      AddImage(AddCanvas(Scene::Root(), "Test"), "rewards/chest_gold", {.at = {-300, 700}, .size = Vec2(380)});
  // Stores the data without booking it in the inventory, since this test is about the movement out
  // of the chest and not about amounts.
  services::RewardScreenHelper::SetRewardData(SurvivorEvent, {{Currency1, 50}, {Booster1, 1}}, chest.GetRect(),
                                              {.spawnInstance = false, .movementDuration = 0.6f});
  Show(SurvivorEvent);
  // A second after opening the rewards are still coming out of the chest, so a claim now has to be
  // refused. One more second is enough.
  EXPECT_FALSE(CanTap("RewardScreen/Claim"));
  Wait(1);
  Snapshot("rewards_origin");
  Tap("RewardScreen/Claim");
  Settle();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(chest.GetNode().IsActive());
  // The origin must go with the claim, or the next reward screen would start its rewards from a
  // chest that is no longer there.
  EXPECT_FALSE(services::RewardScreenHelper::TryGetOrigin());

  // An empty chest must not lock the player in.
  chest.GetNode().SetActive(true);
  services::RewardScreenHelper::SetRewardData(SurvivorEvent, {}, chest.GetRect(), {.spawnInstance = false});
  Show(SurvivorEvent);
  TapWhenReady("RewardScreen/Claim");
  Settle();
  EXPECT_EQ(completions, 2);
}

TEST_F(RewardScreenTest, InALevelNothingFlies) {
  Tap("Menu/Play");
  Settle();
  Grant(LimitedTimeOffer, {{Currency1, 70}, {Booster1, 2}});
  Show(LimitedTimeOffer);
  Tap("RewardScreen/Claim");
  // Checked right after the tap with no time passing: in a level the amounts are revealed and the
  // flow completed at once, and just the closing of the screen takes a moment.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Unrevealed(Currency1) + Unrevealed(Booster1), 0);
  Wait(1);
  EXPECT_FALSE(IsOpen("RewardScreen"));
}

}  // namespace
}  // namespace lark::menu
