/*
 * Checks how the fortune wheel picks a slot, takes payment and hands out the prize. A pick comes
 * from a scripted list of slot ids or, when the configuration gives usable weights, from a
 * weighted draw; paying is a separate step, and it is what moves the stored place in the script.
 * Ticket spins and rewarded spins each keep a script and a place of their own. A prize enters the
 * inventory when the spin is paid, but the displayed count leaves it out until it is claimed.
 */
#include "features/fortune_wheel/fortune_wheel_manager.h"

#include "features/hub/kivo_feature_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

using enum InventoryItemType;
namespace Keys = FortuneWheelPersistedTypes;

TEST(FortuneWheelScriptTest, PlaysTheLeadOnceThenLoopsTheRest) {
  // Lists the indices visited from 0 on. With length 5 and 2 out of the loop, index 4 is followed
  // by 2, so 0 and 1 are seen once.
  const auto walk = [](int length, int outOfLoop, int steps) {
    std::vector<int> seen{0};
    for (int i = 1; i < steps; ++i) seen.push_back(NextResultIndex(seen.back(), length, outOfLoop));
    return seen;
  };
  EXPECT_EQ(walk(5, 2, 10), (std::vector<int>{0, 1, 2, 3, 4, 2, 3, 4, 2, 3}));
  EXPECT_EQ(walk(3, 0, 7), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  // With a single entry in the loop the walk stays on it.
  EXPECT_EQ(walk(4, 3, 6), (std::vector<int>{0, 1, 2, 3, 3, 3}));
  // If the lead takes up the whole script nothing is left to loop over, and this is an error.
  EXPECT_THROW(NextResultIndex(0, 2, 2), Error);
}

TEST(FortuneWheelWeightsTest, DrawsByRunningSum) {
  const std::vector<RewardIdProbabilityPair> weights{{4, 1}, {5, 0}, {6, 3}};
  struct Case {
    float r;
    int id;
  };
  // Of a total of 4, the first wins up to a quarter and the third from there; the weightless one never does.
  for (const auto [r, id] : {Case{0, 4}, {0.25f, 4}, {0.2501f, 6}, {0.7f, 6}, {1, 6}}) {
    EXPECT_EQ(SelectProbabilistically(weights, r), id) << r;
  }
  // At r = 0 the goal is 0, and the first entry already reaches it even with no weight.
  EXPECT_EQ(SelectProbabilistically({{3, 0}, {7, 2}}, 0), 3);
  // Rounding that leaves the sum short of the goal gives the last.
  EXPECT_EQ(SelectProbabilistically({{1, 0.1f}, {2, 0.2f}}, 1.0001f), 2);
}

class FortuneWheelManagerTest : public test::FrameworkTest {
 protected:
  // The hub takes ownership of the manager.
  FortuneWheelManagerTest() { KivoFeatureHub::Add(std::make_unique<FortuneWheelManager>()); }

  // Gives a ticket before each spin, as paying fails without one, then follows the order of a real
  // spin: select first, pay with the selected id afterwards.
  static std::vector<int> TicketSpins(int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
      InventoryHelper::AddInventoryItem(WheelSpinTicket, 1, "test");
      const int id = FortuneWheelManager::SelectResultId(false);
      EXPECT_TRUE(FortuneWheelManager::TryPayTicketSpin(id));
      ids.push_back(id);
    }
    return ids;
  }
};

TEST_F(FortuneWheelManagerTest, ThePackedWheelIsWholeAndItsScriptsLoop) {
  const FortuneWheelData wheel = FortuneWheelManager::GetData();
  ASSERT_EQ(wheel.data.size(), 8u);
  const auto& script = wheel.ticketResults;
  const int lead = wheel.ticketOutOfLoopCount;
  std::vector<int> expected(script.begin(), script.end());
  // One full pass and then the part after the lead again. A script of 6 with a lead of 2 would
  // take 6 + 4 = 10 spins.
  expected.insert(expected.end(), script.begin() + lead, script.end());
  EXPECT_EQ(TicketSpins(static_cast<int>(expected.size())), expected);
  // The ticket spins haven't moved the rewarded script, which still stands at its first entry.
  EXPECT_EQ(FortuneWheelManager::GetNextResultId(true), wheel.rewardedResults[0]);
}

TEST_F(FortuneWheelManagerTest, AStoredPlaceBeyondTheScriptRestartsTheLoop) {
  const FortuneWheelData wheel = FortuneWheelManager::GetData();
  // A place outside the script, too high or negative, is read as the first entry of the loop, so
  // the lead isn't played a second time.
  PersistenceManager::Set(Keys::FortuneWheelTicketResultIndex, 999);
  EXPECT_EQ(FortuneWheelManager::GetNextResultId(false), wheel.ticketResults[wheel.ticketOutOfLoopCount]);
  PersistenceManager::Set(Keys::FortuneWheelTicketResultIndex, -3);
  // The bad place is first taken as the start of the loop and then moved on by one, hence lead +
  // 1.
  FortuneWheelManager::IncrementResultId(false);
  EXPECT_EQ(PersistenceManager::Get(Keys::FortuneWheelTicketResultIndex), wheel.ticketOutOfLoopCount + 1);
}

TEST_F(FortuneWheelManagerTest, WeightsChooseButTheScriptStillMoves) {
  InstallConfig(
      {{"FortuneWheel_TicketedSpinProbabilities", R"({"ticketedSpinProbabilities":[{"id":7,"probability":1}]})"}});
  EXPECT_EQ(TicketSpins(3), (std::vector<int>{7, 7, 7}));
  // The draw ignored the script, yet its place moved by one for each paid spin. If the weights are
  // later withdrawn, the script goes on from there.
  EXPECT_EQ(PersistenceManager::Get(Keys::FortuneWheelTicketResultIndex), 3);
}

TEST_F(FortuneWheelManagerTest, WeightsThatCannotBeDrawnFromGiveWayToTheScript) {
  const int scripted = FortuneWheelManager::GetNextResultId(true);
  // The first list has a total weight of zero, so nothing can be drawn; the second names slot 12
  // on a wheel of eight. Each logs one error and falls back to the script, whose place selecting
  // alone doesn't move.
  for (const char* list : {R"([{"id":1,"probability":0}])", R"([{"id":12,"probability":1}])"}) {
    // The doubled braces are fmt's escape for single ones, so the text is a JSON object around the
    // list.
    InstallConfig(
        {{"FortuneWheel_RewardedSpinProbabilities", fmt::format(R"({{"rewardedSpinProbabilities":{}}})", list)}});
    EXPECT_EQ(FortuneWheelManager::SelectResultId(true), scripted) << list;
    EXPECT_EQ(TakeErrors().size(), 1u);
  }
}

TEST_F(FortuneWheelManagerTest, ARewardStaysHiddenUntilClaimedOnceOrTwice) {
  const int coinsAt = 0;  // 100 coins in the packed wheel
  const int coins = InventoryHelper::GetInventoryItem(Currency1);
  FortuneWheelSpin spin = FortuneWheelManager::PayRewardedSpin(coinsAt);
  ASSERT_EQ(spin.reward, (RewardData{Currency1, 100}));
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1), coins + 100);
  // Passing true asks for the count as displayed, which leaves out prizes not yet claimed.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1, true), coins);
  FortuneWheelManager::GrantSecondShare(spin);
  // The spin remembers that its second share was given, so a repeated call adds nothing: the total
  // is coins + 200 and not + 300.
  FortuneWheelManager::GrantSecondShare(spin);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1), coins + 200);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1, true), coins);
  EXPECT_EQ(TakeEvent("inventory_gain").at("parameters").at("source"), FortuneWheelManager::kDoubleSource);
  // One claim reveals both shares together.
  FortuneWheelManager::Claim(spin);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1, true), coins + 200);

  FortuneWheelManager::Claim(FortuneWheelManager::PayRewardedSpin(coinsAt));
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1, true), coins + 300);
  // Two paid spins moved the place by two; the second share isn't a spin and doesn't move it.
  EXPECT_EQ(PersistenceManager::Get(Keys::FortuneWheelRewardedResultIndex), 2);
}

TEST_F(FortuneWheelManagerTest, ATicketSpinNeedsATicket) {
  // A refused payment must leave the script where it is, or the player would lose a scripted
  // result without having spun.
  EXPECT_FALSE(FortuneWheelManager::TryPayTicketSpin(0));
  EXPECT_EQ(PersistenceManager::Get(Keys::FortuneWheelTicketResultIndex), 0);
  TicketSpins(1);
  EXPECT_EQ(FortuneWheelManager::TicketCount(), 0);
  EXPECT_EQ(TakeEvent("inventory_spend").at("parameters").at("source"), FortuneWheelManager::kSource);
}

TEST_F(FortuneWheelManagerTest, TheIntroIsDueOnceFromTheOpenLevelWhateverTheSwitch) {
  const int open = FortuneWheel().GetOpenLevel();
  // One level short of the open level nothing is due. Three levels past it the introduction still
  // is, so a player who didn't stop at the open level gets it too.
  LevelHelper::SetLevelIndex(open - 1);
  EXPECT_FALSE(FortuneWheel().ShouldShowIntroScreenInFlow());
  LevelHelper::SetLevelIndex(open + 3);
  EXPECT_TRUE(FortuneWheel().ShouldShowIntroScreenInFlow());
  PersistenceManager::Set(Keys::FortuneWheelIntroScreenShown, true);
  EXPECT_FALSE(FortuneWheel().ShouldShowIntroScreenInFlow());
}

}  // namespace
}  // namespace lark::features
