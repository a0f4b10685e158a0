/*
 * Drives the in-game gun by raising move events and reading its counters as time passes. Six moves
 * complete a combo and queue a strike, while a ten-second drain empties an unfinished one.
 * StartArmed must come first in each test, since it stores the streak and lucky-strike settings
 * before it starts the level and then looks up the gun.
 */
#include "gameplay/hud/hyperstrike_ingame.h"

#include "engine/scene/scene.h"
#include "features/hyperstrike/hyperstrike_helper.h"
#include "framework/events/game_event_hub.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

constexpr std::string_view kBoard = R"(
  . # . .
  # VS> # #
  . # . .)";

class HyperstrikeIngameTest : public test::LevelTest {
 protected:
  // The shipped target is 10 wins; the power-up opens at the level played.
  void StartArmed(int wins, float luckyRatio = 0, bool isDrawnAtStart = false) {
    SetConfig("HyperstrikeOpenLevel", std::to_string(kLevelIndex));
    SetPref("HyperstrikeCurrentStreak", wins);
    SetPref("HyperstrikeLuckyStrikeRatio", luckyRatio);
    SetPref("IsLuckyStrikeTriggeredAtStart", isDrawnAtStart ? 1 : 0);
    StartLevel(kBoard, 0);
    gun = Scene::FindActive<HyperstrikeIngame>();
    ASSERT_TRUE(gun);
  }
  // Raises the event directly and touches no vehicle, so a test can make as many moves as it likes
  // without changing the board.
  static void Moves(int count) {
    for (int move = 0; move < count; ++move) {
      GameEventHubHelper::TriggerEvent(GameEventType::OnMoveMade, {}, std::nullopt, {}, false);
    }
  }

  // Belongs to the scene; each StartArmed points it at the gun of the level just started.
  HyperstrikeIngame* gun = nullptr;
};

TEST_F(HyperstrikeIngameTest, SixMovesInTimeFireOneBoltAndAPauseDrainsTheCombo) {
  StartArmed(10);
  EXPECT_TRUE(gun->IsShowingActive());
  Moves(5);
  Wait(1);
  EXPECT_EQ(gun->CurrentCombo(), 5);
  EXPECT_NEAR(gun->ComboFill(), 5 / 6.f, 0.02f);
  // One second of the ten is gone: 1 - 1/10 = 0.9.
  EXPECT_NEAR(gun->DrainFill(), 0.9f, 0.02f);
  Moves(1);
  EXPECT_TRUE(gun->IsAnimationPlaying());
  // The combo is back at zero as soon as the sixth move completes it, while the shot is still
  // playing.
  EXPECT_EQ(gun->CurrentCombo(), 0);
  Wait(2);
  EXPECT_EQ(gun->BoltsFired(), 1);
  EXPECT_EQ(gun->HitFeedbacks(), 1);
  EXPECT_FALSE(gun->IsAnimationPlaying());

  Moves(3);
  Wait(9.5f);
  EXPECT_EQ(gun->CurrentCombo(), 3) << "the drain has half a second left";
  Wait(1);
  EXPECT_EQ(gun->CurrentCombo(), 0);
  EXPECT_EQ(gun->DrainFill(), 0);
  // Had the earlier three moves survived, 3 + 5 = 8 would pass six and fire a second bolt.
  Moves(5);
  Wait(1);
  EXPECT_EQ(gun->BoltsFired(), 1) << "a drained combo starts again";
}

TEST_F(HyperstrikeIngameTest, AComboCompletedDuringAShotWaitsItsTurnAndALuckyOneFiresThree) {
  StartArmed(12, 1, true);
  Moves(6);
  Moves(6);
  // The strike that is playing counts as queued until it is done, so two combos give 2.
  EXPECT_EQ(gun->QueuedStrikes(), 2);
  Wait(4);
  EXPECT_EQ(gun->QueuedStrikes(), 0);
  EXPECT_EQ(gun->BoltsFired(), 6) << "two lucky strikes of three bolts";
  EXPECT_EQ(gun->HitFeedbacks(), 2) << "the bolts of one strike shake once";
  EXPECT_FALSE(gun->IsAnimationPlaying());
}

TEST_F(HyperstrikeIngameTest, BeforeTheTargetTheGunRestsAndIgnoresMoves) {
  StartArmed(4);
  EXPECT_FALSE(gun->IsShowingActive());
  EXPECT_TRUE(Shows("4/10"));
  // Enough for two full combos, had the gun been counting.
  Moves(12);
  Wait(2);
  EXPECT_EQ(gun->CurrentCombo(), 0);
  EXPECT_EQ(gun->BoltsFired(), 0);
}

// The gun is made only for a level that starts with the power-up on. Should it come on during a level after all, the
// gun is made then, in its usual place among the HUD's parts, and stays hidden: its strike runs its course unseen.
TEST_F(HyperstrikeIngameTest, APowerUpThatComesOnDuringALevelGetsAHiddenGunInItsUsualPlace) {
  // Reads the gun at the time of the call, so the same lambda serves both levels. The names are
  // copies and outlive the first gun.
  const auto childNames = [this] {
    std::vector<std::string> names;
    for (const Node* child : gun->GetNode().Children()) names.push_back(child->name);
    return names;
  };
  StartArmed(10);
  const std::vector<std::string> armed = childNames();
  ASSERT_EQ(armed.size(), 8u) << "five targets, the gun, its reminder and the lucky badge";
  Quit();

  StartArmed(4);
  // Lifts the streak from 4 to the target of 10 with the level already running.
  features::HyperstrikeHelper::SetCurrentStreak(10);
  Moves(6);
  EXPECT_TRUE(gun->IsAnimationPlaying());
  Wait(5);
  EXPECT_FALSE(gun->IsAnimationPlaying());
  EXPECT_EQ(gun->BoltsFired(), 0) << "a hidden gun's clip does not fire";
  EXPECT_FALSE(gun->IsShowingActive());
  // Comparing the lists in order checks the gun's place among its siblings as well as its
  // presence.
  EXPECT_EQ(childNames(), armed);
}

}  // namespace
}  // namespace lark::gameplay
