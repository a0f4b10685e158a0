/*
 * Plays won levels through the real screens and checks coins, trophies, ranks, banners and layout
 * while the win show runs. A test launches at a level, wins it, lets time pass, then reads texts
 * or taps buttons by their path. Coins are tracked twice, as owned and as shown, because the show
 * holds the shown amount back until it is released. Tournament tests also need a running
 * tournament, which the fixture starts during the launch. The parameterized suites repeat a
 * scenario with tournament and ad switched on or off, or over several screen shapes.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "features/league/league_helper.h"
#include "features/league/screens/leaderboard_item_area.h"
#include "features/league/screens/leaderboard_list.h"
#include "features/league/tournament_helper.h"
#include "features/level_won/cargo_gift_box.h"
#include "features/level_won/result_screens.h"
#include "features/level_won/rewards_plate.h"
#include "features/level_won/streak_pump.h"
#include "features/level_won/success_screen_banner.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/win_streak_event/win_streak_event_adapter.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/labels.h"
#include "kit/surfaces.h"
#include "platform/desktop/desktop_clock.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }
// The amount the player sees, which stays behind Coins() while won coins are held back.
int ShownCoins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true); }

class LevelWonTest : public test::WinTest {
 protected:
  void LaunchInTournament(int level, Config config = {}) {
    config["TournamentOpenLevel"] = "9";
    // The callback starts the tournament as part of the launch, so it is running before a test
    // wins its first level.
    LaunchAt(level, config, [] { TournamentHelper::TryStartNewTournament(true); });
  }

  // Wins level 31 as a survivor level, whose crate the survivor event's screen has brought and opened.
  LeagueLeaderboardCargoGiftBox& WinSurvivorLevel() {
    LevelOrder order = LevelAddressableHelper::LevelsData();
    // The list counts from 0, so entry 30 is level 31, the level the callers launch at.
    order.baseLevels.at(30).levelType = LevelType::SurvivorMode;
    LevelAddressableHelper::SetLevelsData(std::move(order));
    // The game scene is loaded again so that the level is played with its changed type.
    SceneHandler::LoadScene(SceneType::Game, "Test");
    Win();
    auto& crate = *Scene::FindActive<LeagueLeaderboardCargoGiftBox>();
    // The test takes the part of the event's screen here: it enables the crate and plays its
    // opening.
    crate.SetCargoGiftBoxEnabled(true);
    crate.PlayOpenedAnim();
    return crate;
  }

  // The texts of the plate that stands for the player.
  static std::vector<std::string> PlayerPlate() {
    // The list sits two nodes below the frame, and the player's plate hangs in that frame beside
    // the scrolling part, so it is not found among the list's rows.
    const Node& frame = *Scene::FindActive<LeaderboardList>()->GetNode().Parent()->Parent();
    std::vector<std::string> texts;
    for (const Text* text : frame.FindChild("ItemArea")->FindAllInChildren<Text>()) texts.push_back(text->GetText());
    return texts;
  }
};

// Stands in for the win-streak event's screen.
class BalloonScreen : public BaseScreen {
  void Build(Node&) override {}
  void Prepare(const BaseScreenParameters& parameters) override {
    const auto& given = parameters.As<WinStreakEventScreenParameters>();
    EXPECT_EQ(given.openType, WinStreakEventScreenOpenType::Win);
    // Hands control back after a delay. The win flow waits for this callback before it goes on to
    // the menu.
    Delay(this, 1, given.onComplete);
  }
};

TEST_F(LevelWonTest, AnAdDoublesTheCoinsAndTheClaimReleasesThem) {
  LaunchAt(14);
  const int before = Coins();
  Win();
  Wait(1.6f);
  Snapshot("won_plain");
  EXPECT_TRUE(ShowsExactly("Level 14") && ShowsExactly("147"));

  Tap(OnTop("Ad"));
  // Level 14 pays 147, and the ad brings it to 2 x 147 = 294. The owned coins rise here at once,
  // while the shown ones stay at the old amount until the claim.
  WaitUntil([&] { return Coins() == before + 294; }, "the ad pays");
  // The claim is locked while the doubled amount is still being shown, and the ad cannot be taken
  // a second time.
  EXPECT_FALSE(CanTap(OnTop("Claim")));
  Settle();
  EXPECT_TRUE(ShowsExactly("294"));
  EXPECT_FALSE(CanTap(OnTop("Ad")));
  EXPECT_EQ(ShownCoins(), before);

  Claim();
  EXPECT_EQ(State().scene, "Menu");
  EXPECT_EQ(ShownCoins(), before + 294);
}

TEST_F(LevelWonTest, AFailedAdChangesNothing) {
  LaunchAt(14);
  Win();
  // Read after the win, so the level's own coins are in it and a difference could come only from
  // the ad.
  const int coins = Coins();
  Service("ads", {{"display_fails", true}});
  Tap(OnTop("Ad"));
  Settle();
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(CanTap(OnTop("Ad")) && CanTap(OnTop("Claim")));
}

TEST_F(LevelWonTest, TheLastLoopLevelPaysItsOwnCoins) {
  LaunchAt(40);
  const int before = Coins();
  Win();
  Settle();
  EXPECT_TRUE(ShowsExactly("407"));
  Claim();
  EXPECT_EQ(ShownCoins(), before + 407);
}

class LevelWonClaimTest : public LevelWonTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(LevelWonClaimTest, EndsOnceAndHidesNoCoinsWheneverItComes) {
  const auto [isInTournament, hasAd] = GetParam();
  const Config config{{"LevelSuccessCoinMultiplierEnabled", hasAd ? "true" : "false"}, {"SagaStartLevel", "1000"}};
  isInTournament ? LaunchInTournament(21, config) : LaunchAt(21, config);
  // Counts how often the win flow reports its end; the loop below expects no end before the claim
  // and exactly one after it.
  int ends = 0;
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccessFlowComplete,
                               {.distribute = [&](auto&) { ++ends; }});
  // Claims at once, at three moments during the show and after it has finished. Each round plays
  // the next level, so one launch serves all five.
  for (const float wait : {0.0f, 1.2f, 1.9f, 2.8f, 6.0f}) {
    SCOPED_TRACE(wait);
    // Both are read before the win, because winning moves the level index on and CoinsOf needs the
    // level that was played.
    const int level = LevelHelper::GetLevelIndex(), before = Coins();
    Win();
    Wait(wait);
    EXPECT_EQ(std::exchange(ends, 0), 0);
    // Once the show is over, the coins are already released if there is no ad to wait for; with an
    // ad on offer they stay held until the claim.
    if (wait > 5) EXPECT_EQ(ShownCoins(), hasAd ? before : Coins());
    // The path is kept from before the tap, so the next check asks about the same button even if
    // another screen has come on top.
    const std::string claim = OnTop("Claim");
    Tap(claim);
    EXPECT_FALSE(CanTap(claim));
    WaitUntil([&] { return State().screens.empty(); }, "the next level has loaded");
    Settle();
    EXPECT_EQ(std::exchange(ends, 0), 1);
    EXPECT_EQ(ShownCoins(), before + CoinsOf(level));
  }
}

// Four runs: with and without a tournament, each with and without the ad.
INSTANTIATE_TEST_SUITE_P(, LevelWonClaimTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(LevelWonTest, ThePlayerClimbsToTheNewRankWithTheMultipliedTrophies) {
  LaunchInTournament(29);
  WinStreakMultiplierManager::SetWinStreakSR(5);
  LevelHelper::SetLevelIndex(30);
  Device().Get<platform::DesktopClock>().Advance(TimeSpan::FromMinutes(20));
  // Taken after the clock has moved and right before the win, so the change of rank is down to the
  // win.
  const int oldRank = LeagueHelper::GetUserRank();
  Win();
  const int newRank = LeagueHelper::GetUserRank();
  // A smaller number is a better rank. Without a change there would be no climb to look at, hence
  // the ASSERT.
  ASSERT_LT(newRank, oldRank);
  Wait(1.6f);
  Snapshot("won_card");
  // The card shows the streak's multiplier beside the base of 10 trophies; 10 x 4.5 = 45 is what
  // the plate must reach once the climb is done. Until then it keeps the old rank and 0.
  EXPECT_THAT(State().texts, IsSupersetOf({"x4.5", "10"}));
  EXPECT_THAT(PlayerPlate(), IsSupersetOf({std::to_string(oldRank), std::string("0")}));
  Wait(1.7f);
  Snapshot("won_climbing");
  Wait(3);
  Snapshot("won_climbed");
  EXPECT_THAT(PlayerPlate(), IsSupersetOf({std::to_string(newRank), std::string("45")}));
  Resize({768, 1024});
  Step();
  Snapshot("won_wide");
}

TEST_F(LevelWonTest, WithoutTheGaugeThePlateStillComesToShowWhatWasWon) {
  // Stored before the launch, so the game starts with the streak already in place.
  SetPref("WinStreakMultiplierStreakCount", 5);
  LaunchInTournament(30, {{"MultiplierGageEnabled", "false"}});
  Win();
  Wait(2);
  const auto texts = Scene::FindActive<LevelSuccessRewardsPlate>()->GetNode().FindAllInChildren<Text>();
  // The first text is the coins and the second the trophies, already multiplied: 10 x 4.5 = 45.
  EXPECT_EQ(texts.at(1)->GetText(), "45");
}

TEST_F(LevelWonTest, ThePumpRaisesTheTrophiesAndAHiddenOneHoldsNothingUp) {
  // With the streak multiplier off, the platform's x3 is the one factor left: 10 trophies become
  // 30.
  LaunchInTournament(31, {{"MultiplierPlatform_IsEnabled", "true"}, {"WinStreakMultiplierEnabled", "false"}});
  ScreenManager::Define<BalloonScreen>(ScreenType::WinStreakEventScreen);
  WinStreakEventAdapter::Get().shouldShowWinAnimation = [] { return true; };
  MultiplierPlatformHelper::SetIntroScreenShown(true);
  // In the first round the platform has not made its appearance yet, so no x3 may show; in the
  // second it does. Both must still pay 30 trophies and reach the menu.
  for (const bool hasAppeared : {false, true}) {
    MultiplierPlatformHelper::SetStreakCount(3);
    TapWhenReady("Menu/Play");
    Settle();
    MultiplierPlatformHelper::SetAppearAnimationShown(hasAppeared);
    Win();
    Wait(1.5f);
    EXPECT_EQ(ShowsExactly("x3"), hasAppeared);
    if (hasAppeared) Snapshot("won_pump");

    // With the balloons to come, the claim waits for the trophies.
    Tap(OnTop("Claim"));
    WaitUntil([&] { return IsOpen("WinStreakEventScreen"); }, "the balloons take over");
    EXPECT_TRUE(ShowsExactly("30"));
    WaitUntil([&] { return State().scene == "Menu"; }, "the menu");
    EXPECT_EQ(ShownCoins(), Coins());
  }
}

TEST_F(LevelWonTest, ASurvivorLevelsTrophiesComeOutOfTheCrate) {
  LaunchInTournament(31, {{"SagaStartLevel", "1000"}});
  auto& crate = WinSurvivorLevel();
  Wait(2.4f);
  Snapshot("won_crate");
  Wait(7);
  // The crate has shrunk to nothing by the end, and the player's plate holds the full trophy
  // count.
  EXPECT_EQ(crate.GetImageRectTransform().GetNode().LocalScale().x, 0);
  EXPECT_THAT(PlayerPlate(), ::testing::Contains(std::to_string(LeagueHelper::GetLeagueTotalProgress())));
}

// The multiplier marks (the card, the platform's sticker) and the survivor crate, against the titles, the rows and the
// screen's edges, for the whole show.
class LevelWonCoverTest : public LevelWonTest, public ::testing::WithParamInterface<Vec2> {
 protected:
  static std::vector<std::pair<std::string, Bounds>> Kept() {
    std::vector<std::pair<std::string, Bounds>> kept;
    std::vector<Text*> texts = Scene::Root().FindAllInChildren<Text>();
    // Titles may hang under the scene or under the persistent root, so both are searched.
    std::ranges::copy(Scene::Persistent().FindAllInChildren<Text>(), std::back_inserter(texts));
    for (const Text* text : texts) {
      const std::string& words = text->GetText();
      if (!text->GetNode().IsActiveInHierarchy()) continue;
      if (words == "Completed!" || words.starts_with("Level ") || words.ends_with("Tournament")) {
        kept.emplace_back(words, text->GetRect().WorldBounds());
      }
    }
    const LeaderboardList* list = Scene::FindActive<LeaderboardList>();
    if (!list) return kept;
    // Rows are cut to the visible part of the list, so a mark above a row that is scrolled out of
    // view does not count as covering it.
    const Bounds view = list->GetRect().WorldBounds();
    for (const auto* row : list->GetNode().FindAllInChildren<LeagueLeaderboardItemArea>()) {
      if (row->GetNode().IsActiveInHierarchy())
        kept.emplace_back("a row", row->GetRect().WorldBounds().Intersection(view));
    }
    return kept;
  }

  static std::vector<std::pair<std::string, Bounds>> Marks() {
    std::vector<std::pair<std::string, Bounds>> marks;
    for (const Text* text : Scene::FindActive<LevelSuccessRewardsPlate>()->GetNode().FindAllInChildren<Text>()) {
      const Node* mark = text->GetNode().Parent();
      // A mark is a text such as "x3" whose parent carries a plate. The parent's bounds are taken,
      // since the plate is larger than its text.
      if (text->GetNode().IsActiveInHierarchy() && text->GetText().starts_with("x") && mark->Find<kit::PlateView>()) {
        marks.emplace_back(text->GetText(), mark->Get<RectTransform>().WorldBounds());
      }
    }
    if (const auto* crate = Scene::FindActive<LeagueLeaderboardCargoGiftBox>();
        crate && crate->GetImageRectTransform().GetNode().IsActiveInHierarchy()) {
      marks.emplace_back("the crate", crate->GetImageRectTransform().WorldBounds());
    }
    return marks;
  }

  // Answers the marks that showed.
  std::vector<std::string> ExpectNothingCovered(const std::string& shot) {
    std::map<std::string, int> seen;
    std::set<std::string> covered;
    // The canvas has its origin in the middle, so the screen reaches half its size to each side.
    const Bounds screen{Canvas::Size() / -2.0f, Canvas::Size() / 2.0f};
    // Seven seconds at 60 frames, looked at every fourth frame. The set keeps one entry per kind
    // of overlap, however many frames it lasts, and the check after the loop reports them
    // together.
    for (int frame = 0; frame < 7 * 60; frame += 4) {
      Step(4);
      for (const auto& [mark, bounds] : Marks()) {
        // A third of a second after it came, as the card waits and the crate has landed.
        if (seen.try_emplace(mark, frame).first->second == frame - 20) {
          Snapshot(fmt::format("{}_{}x{}_{}", shot, GetParam().x, GetParam().y, mark));
        }
        for (const auto& [name, kept] : Kept()) {
          if (!bounds.Intersection(kept).IsEmpty()) covered.insert(mark + " covers " + name);
        }
        if (bounds.Intersection(screen) != bounds) covered.insert(mark + " is cut by the screen's edge");
      }
    }
    EXPECT_THAT(covered, ::testing::IsEmpty());
    std::vector<std::string> names;
    for (const auto& [mark, frame] : seen) names.push_back(mark);
    return names;
  }
};

TEST_P(LevelWonCoverTest, TheMultiplierMarksCoverNoTitleAndNoRow) {
  LaunchInTournament(31, {{"MultiplierPlatform_IsEnabled", "true"}});
  Resize(GetParam());
  WinStreakMultiplierManager::SetWinStreakSR(5);
  MultiplierPlatformHelper::SetIntroScreenShown(true);
  MultiplierPlatformHelper::SetStreakCount(3);
  TapWhenReady("Menu/Play");
  Settle();
  MultiplierPlatformHelper::SetAppearAnimationShown(true);
  Win();
  // The card's x4.5 and the platform's x3 must both have been seen; without this count the check
  // would also pass if no mark ever came up.
  EXPECT_THAT(ExpectNothingCovered("won_marks"), ::testing::SizeIs(2));
}

TEST_P(LevelWonCoverTest, TheSurvivorCrateCoversNoTitleAndNoRow) {
  LaunchInTournament(31, {{"SagaStartLevel", "1000"}});
  Resize(GetParam());
  WinSurvivorLevel();
  EXPECT_THAT(ExpectNothingCovered("won_crate"), ::testing::Contains("the crate"));
}

// From a narrow 3:7 over 6:13 and 9:16 to a wide 3:4.
INSTANTIATE_TEST_SUITE_P(, LevelWonCoverTest,
                         ::testing::Values(Vec2(504, 1176), Vec2(540, 1170), Vec2(540, 960), Vec2(768, 1024)));

TEST_F(LevelWonTest, OnlyTheFirstBannerShows) {
  struct Banner : Component, ISuccessScreenBanner {
    // Writes the node's own name on the banner, so the texts on screen tell which template was
    // built.
    void Prepare() override { kit::Label(*this, GetNode().name); }
  };
  LaunchAt(14);
  for (const char* name : {"Race", "Balloons"}) Scene::DefineTemplate(name, [](Node& root) { root.Add<Banner>(); });
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess, {.gather = [](Parameters& parameters) {
                                 // Offered first but with the higher number; the balloons, offered
                                 // second with 0, win the place.
                                 OfferSuccessBanner(parameters, "level_race", 1, "Race");
                                 OfferSuccessBanner(parameters, "win_streak_event", 0, "Balloons");
                               }});
  Win();
  Settle();
  EXPECT_TRUE(Shows("Balloons"));
  EXPECT_FALSE(Shows("Race"));
}

TEST_F(LevelWonTest, ThePlainScreensCanStandInForBothEndsOfALevel) {
  LaunchAt(14, {{"SagaStartLevel", "1000"}, {"NoEgoSkipStartAttempt", "1"}});
  ScreenManager::Define<FailScreen>(ScreenType::EndGameOfferScreen);
  ScreenManager::Define<SuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Empty);
  // The first failed attempt offers no skip, the second does. Retry starts the next attempt, so
  // the order of the rounds matters.
  for (const bool isSecondAttempt : {false, true}) {
    ScreenManager::ShowScreen(ScreenType::EndGameOfferScreen);
    Settle();
    EXPECT_EQ(CanTap(OnTop("Skip")), isSecondAttempt);
    Tap(OnTop("Retry"));
    Settle();
  }
  Win();
  Claim();
  EXPECT_EQ(State().level->index, 15);
}

TEST(StreakPumpTest, StagesFollowTheHalvesOfThePlatform) {
  std::vector<int> stages;
  // For a platform of 6 the half lies at 3: streaks 1 and 2 give stage 0, 3 and 5 give 1, the full
  // 6 gives 2, and 7, past the end, falls back to 0.
  for (const int streak : {1, 2, 3, 5, 6, 7}) stages.push_back(MultiplierPlatformStreakPump::CalculateStage(streak, 6));
  EXPECT_THAT(stages, ElementsAre(0, 0, 1, 1, 2, 0));
}

}  // namespace
}  // namespace lark::features
