// A lost level, and every way on from there.
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "features/end_game_offer/end_game_offer_screen.h"
#include "features/end_game_offer/end_game_offer_view.h"
#include "features/end_game_offer/end_game_special_offer_item.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/end_game_offer_answer.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/rules/game_manager.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "services/play_checks/enter_gameplay_helper.h"
#include "support/level_test.h"

namespace lark::services {
namespace {

using enum InventoryItemType;
using Names = std::vector<std::string>;

// The fixture drives a lost level by touch and records what the offer reports. Start comes first
// because it registers the listeners that fill heard, accepted and answer. Lose then brings up the
// offer, and Choose or Buy answers it. Config that departs from the constructor's values is set
// before Start.
class LosingTest : public test::LevelTest {
 protected:
  LosingTest() {
    // The first loss of a level is priced at the second entry, 1500, the next at 2500, and later
    // losses stay on that last entry.
    SetConfig("LevelFailEgoPriceValues", R"({"egoPriceList":[1000,1500,2500]})");
    SetConfig("LifeEnabled", "false");
    SetConfig("Energy_IsEnabled", "false");
  }

  // By default one move, and a car that is blocked by another.
  void Start(std::string_view picture = "# VS> # VS> #", int moves = 1) {
    // The default picture puts cars at x 1 and x 3, both facing right. Tapping x 1 runs into the
    // other car and costs a move, so a single tap loses the level.
    StartLevel(picture, moves);
    ScreenManager::Define<features::EndGameOfferScreen>(ScreenType::EndGameOfferScreen);
    // Both screen types share one class, so the last test can open the same offer under the
    // survivor type's name.
    ScreenManager::Define<features::EndGameOfferScreen>(ScreenType::SurvivorEndGameOfferScreen);
    using enum GameEventType;
    for (const auto type : {EndGameOfferUsed, EndGameOfferRejected, LevelSkip, LevelRetry, ReturnHome}) {
      // The type is captured by value, so each listener reports its own event. Parameters are kept
      // for acceptance alone, and a later refusal leaves accepted as it was.
      GameEventHubHelper::Register(Owner::App(), type, {.distribute = [this, type](Parameters& parameters) {
                                     heard.push_back(EnumName(type));
                                     if (type == EndGameOfferUsed) accepted = parameters;
                                   }});
    }
    EndGameOffer::OnUsed(Owner::App(),
                         {.distribute = [this](const EndGameOfferAnswer& taken, Parameters&) { answer = taken; }});
  }

  void Lose() {
    // With an offer already open this does nothing, so a test may call it again after a purchase
    // that was cancelled. The assertion ends the loop if the moves run out and no offer appears.
    while (!IsOpen("EndGameOfferScreen")) {
      ASSERT_GT(MovesLeft(), 0);
      TapCell({1, 0});
      Settle();
    }
  }

  void Choose(const std::string& button) {
    TapWhenReady("EndGameOfferScreen/" + button);
    Settle();
  }

  // Unlike Choose, this takes the full path of the button, because both the offer and the shop
  // sell things. A purchase passes through the store's prompt and a success screen before play
  // goes on.
  void Buy(const std::string& button) {
    TapWhenReady(button);
    TapWhenReady("TestStore/Buy");
    TapWhenReady("PurchaseSuccess/Continue");
    Settle();
  }

  static int Count(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }
  static void SetCoins(int coins) { InventoryHelper::SetInventoryItem(Currency1, coins); }

  void ExpectLevelCanBeWon() {
    EXPECT_EQ(State().screens, Names{});
    // The order matters: the car at x 3 has to leave first, or the one at x 1 would hit it again.
    // This fits the default picture only.
    for (const int x : {3, 1}) {
      TapCell({x, 0});
      Settle();
    }
    EXPECT_TRUE(win);
  }

  Names heard;
  Parameters accepted;
  // Empty until an offer is accepted, so calling value() also proves that an acceptance arrived.
  std::optional<EndGameOfferAnswer> answer;
};

TEST_F(LosingTest, CoinsBuyMovesAtAPriceThatRisesUntilTheLevelRestarts) {
  Start();
  SetCoins(10000);
  // The three prices add up to 6500, so the 10000 coins cover them without a visit to the shop.
  for (const int price : {1500, 2500, 2500}) {
    Lose();
    EXPECT_TRUE(Shows("+5 Moves") && Shows(std::to_string(price)));
    const int before = Count(Currency1);
    Choose("Coins");
    EXPECT_EQ(before - Count(Currency1), price);
    EXPECT_EQ(MovesLeft(), 5);
  }
  const Json used = TakeEventsNamed("ego_use").at(0);
  EXPECT_EQ(used.at("accept_type"), "Coin");
  EXPECT_EQ(used.at("fail_reason"), "Move");
  EXPECT_EQ(used.at("fail_warning"), "");
  // The answer is overwritten at each acceptance, so this describes the third purchase. Paying
  // with coins gives an empty warning here, whereas an ad gives none at all.
  EXPECT_EQ(answer.value().acceptType, EGOAcceptType::Coin);
  EXPECT_EQ(answer.value().failReason, LevelFailReason::Move);
  EXPECT_EQ(answer.value().rewardAmount, 5);
  EXPECT_EQ(answer.value().failWarning, "");
  ExpectLevelCanBeWon();

  // The restart resets the price: the next loss asks for 1500 again, although the last one cost
  // 2500.
  Restart();
  Lose();
  EXPECT_TRUE(Shows("1500"));
  Wait(1);
  Snapshot("offer_move");
}

TEST_F(LosingTest, AfterHittingAPedestrianAnAdBacksTheCarUp) {
  // With five moves to spare, the loss can only come from the pedestrian, whose path along column
  // 3 crosses the car's row.
  Start(R"(. .   . PE{pedestrian_id=0} .
           # VS> # C>                  #
           . .   . PS{pedestrian_id=0} .)",
        5);
  const auto awaitWalker = [this](gameplay::Coord cell) {
    const auto& board = gameplay::GameManager::Get().GetActiveLevelHandler().Data();
    // The walker counts as having reached a cell within half a unit of its centre, since it is
    // moving and an exact match could be missed between two frames.
    const Node& walker = board.pedestrians.at(0)->GetNode();
    WaitUntil([&] { return glm::distance(walker.Position(), board.GetSpawnPos(cell)) < 0.5f; }, "the pedestrian");
  };
  awaitWalker({3, 1});
  TapCell({1, 1});
  Choose("Ad");
  EXPECT_EQ(accepted.At("fail_reason").As<LevelFailReason>(), LevelFailReason::Pedestrian);
  // The walker must be past the crossing before the second tap, or the car would hit it again.
  // That tap goes to {1, 1}, so it also proves the car was put back where it started.
  awaitWalker({3, 2});
  TapCell({1, 1});
  Settle();
  EXPECT_TRUE(win);
}

TEST_F(LosingTest, AStuckCarIsPutBackWithOneMoreMove) {
  Start("# VS> # ST> # O #", 3);
  TapCell({1, 0});
  // One tap is enough to get stuck, with moves still left, so this waits for the offer instead of
  // tapping on as Lose does.
  WaitUntil([this] { return IsOpen("EndGameOfferScreen"); }, "the offer");
  Wait(2);
  Snapshot("offer_stuck");
  SetCoins(0);
  Buy("EndGameOfferScreen/EndGameSpecialOffer1");
  EXPECT_EQ(TakeEventsNamed("purchase_approved").at(0).at("purchase_source"), "ego_stuck");
  EXPECT_EQ(accepted.At("fail_reason").As<LevelFailReason>(), LevelFailReason::Stuck);
  // The tap took the 3 moves down to 2, and the continue gives one back, not the five that follow
  // running out of moves.
  EXPECT_EQ(MovesLeft(), 3);
  EXPECT_TRUE(VehicleAt({1, 0}));
}

TEST_F(LosingTest, StagedPricesSellForCoinsOnly) {
  SetConfig("ConsecutiveFailEnabled", "true");
  Start();
  SetCoins(10000);
  // With consecutive fails enabled, these prices replace the fixture's list, and the last one
  // repeats. Together they cost 9700, which leaves 300 of the 10000 coins.
  for (const char* price : {"1500", "2200", "3000", "3000"}) {
    Lose();
    EXPECT_TRUE(Shows(price));
    EXPECT_FALSE(CanTap("EndGameOfferScreen/Ad"));
    Choose("Coins");
  }
  EXPECT_EQ(Count(Currency1), 300);

  // The packed stages have no extras.
  Lose();
  auto& view = *Scene::FindActive<features::EndGameOfferView>();
  // The view is handed a made-up stage directly, with a booster as an extra, so that the drawing
  // of extras can be checked without playing up to such a stage.
  view.ShowOffer({}, {.coinPrice = 900, .coinRewardAmount = 5, .extraRewards = {{Booster1, 1}}, .isStaged = true},
                 false);
  Step();
  Snapshot("offer_staged");
  // The sprite alone would not be enough: the icon has to sit directly under the node named Extras
  // to count as one of the stage's extras.
  EXPECT_TRUE(std::ranges::any_of(view.GetNode().FindChild("Popup/Stage")->FindAllInChildren<Image>(), [](auto* image) {
    return image->GetNode().Parent()->name == "Extras" && image->GetSprite().Name() == "icons/helicopter";
  }));
}

TEST_F(LosingTest, OnlyAnAdWatchedToItsEndContinues) {
  Start();
  Lose();
  Tap("EndGameOfferScreen/Ad");
  // Closing the ad early reports nothing and leaves the offer open, so the same button can be
  // tried again below.
  TapWhenReady("TestAd/Close");
  Settle();
  EXPECT_EQ(heard, Names{});

  // This drops the events of the abandoned ad, so the ego_use read below belongs to the ad that
  // was watched to its end.
  TakeEvents();
  Choose("Ad");
  EXPECT_EQ(accepted.At("accept_type").As<EGOAcceptType>(), EGOAcceptType::AdWatch);
  EXPECT_EQ(answer.value().acceptType, EGOAcceptType::AdWatch);
  // After an ad the answer carries no warning at all, and the ego_use event leaves out its
  // accept_type.
  EXPECT_EQ(answer.value().failWarning, std::nullopt);
  EXPECT_FALSE(TakeEventsNamed("ego_use").at(0).contains("accept_type"));
  ExpectLevelCanBeWon();
}

TEST_F(LosingTest, NothingElseCanBeChosenWhileATicketIsTorn) {
  SetConfig("FailSkipStartAttempt", "1");
  Start();
  InventoryHelper::AddInventoryItem(SkipAdTicket, 1, "test");
  Lose();
  Wait(1);
  // The taps follow each other without a pause. The first starts tearing the ticket, and the other
  // two land while it is torn and must have no effect.
  for (const std::string button : {"Ad", "Close", "Coins"}) Tap("EndGameOfferScreen/" + button);
  EXPECT_FALSE(CanTap("EndGameOfferScreen/Ad"));
  Wait(2);
  EXPECT_EQ(heard, Names{"EndGameOfferUsed"});
  EXPECT_EQ(accepted.At("accept_type").As<EGOAcceptType>(), EGOAcceptType::AdWatch);
  EXPECT_EQ(Count(SkipAdTicket), 0);
  // The balance is still the 2000 coins the player started with, so the tap on Coins bought
  // nothing.
  EXPECT_EQ(Count(Currency1), 2000);

  heard.clear();
  InventoryHelper::AddInventoryItem(SkipAdTicket, 1, "test");
  Lose();
  Choose("Close");
  // The same holds after a refusal: Skip takes the ticket, and the taps on Retry and Close that
  // follow add no event of their own.
  for (const std::string button : {"Skip", "Retry", "Close"}) Tap("EndGameOfferScreen/" + button);
  Wait(2);
  EXPECT_EQ(heard, (Names{"EndGameOfferRejected", "LevelSkip"}));
}

TEST_F(LosingTest, ShortOfCoinsTheShopLeadsBackIntoTheLevel) {
  // One Coin1 pack brings 3000 coins, so the first falls short of 5000 and the shop stays open.
  // The second makes 6000, the continue is paid at once, and 1000 remain.
  SetConfig("LevelFailEgoPriceValues", R"({"egoPriceList":[5000]})");
  Start();
  SetCoins(0);
  Lose();
  Choose("Coins");
  EXPECT_FALSE(Shows("Boosters") || Shows("Tickets"));

  // Leaving, and a purchase that fails, change nothing.
  Tap("ShopScreen/Coin1");
  TapWhenReady("TestStore/Cancel");
  TapWhenReady("PurchaseFail/Continue");
  TapWhenReady("ShopScreen/Close");
  EXPECT_EQ(State().screens, Names{"EndGameOfferScreen"});

  Choose("Coins");
  Buy("ShopScreen/Coin1");
  EXPECT_EQ(State().screens, (Names{"EndGameOfferScreen", "ShopScreen"})) << "the coins still fall short";
  // Clearing the events here makes the purchase at index 0 the second pack, the one that completes
  // the price.
  TakeEvents();
  Buy("ShopScreen/Coin1");
  EXPECT_EQ(TakeEventsNamed("purchase_approved").at(0).at("purchase_source"), "ego_Move");
  EXPECT_EQ(Count(Currency1), 1000);
  ExpectLevelCanBeWon();
}

TEST_F(LosingTest, AShopThatIsSwitchedOffDoesNotStayOpen) {
  SetConfig("ShopEnabled", "false");
  Start();
  SetCoins(0);
  Lose();
  Choose("Coins");
  // The ad button can be reached only if the failed way to the shop left nothing on top of the
  // offer.
  Choose("Ad");
  ExpectLevelCanBeWon();
}

TEST_F(LosingTest, ABannerPaysForTheContinueAndBetterOnesFollow) {
  Start();
  SetCoins(0);
  Lose();
  Tap("EndGameOfferScreen/EndGameSpecialOffer1");
  TapWhenReady("TestStore/Cancel");
  TapWhenReady("PurchaseFail/Continue");
  EXPECT_EQ(heard, Names{});

  // The offer is still open after the cancelled purchase, so the first Lose returns at once. Each
  // later round loses anew and finds the banner that follows from the purchases so far.
  for (const std::string number : {"1", "2", "2", "3"}) {
    Lose();
    TakeEvents();
    Buy("EndGameOfferScreen/EndGameSpecialOffer" + number);
    EXPECT_EQ(TakeEventsNamed("purchase_approved").at(0).at("purchase_source"), "end_game_offer");
    EXPECT_EQ(MovesLeft(), 5);
    // The first banner brings 4000 coins and the continue takes its usual 1500 out of them, so
    // 2500 are left.
    if (number == "1") EXPECT_EQ(Count(Currency1), 4000 - 1500);
  }
}

TEST_F(LosingTest, DamagedBannerDataCostsOnlyTheBanner) {
  SetConfig("EndGameSpecialOfferData", "404");
  Start();
  Lose();
  // The broken data is reported once, and the offer still opens and sells its continue for coins.
  EXPECT_EQ(TakeErrors().size(), 1);
  Choose("Coins");
  ExpectLevelCanBeWon();
}

TEST_F(LosingTest, APendingPurchaseApprovedAfterTheOfferWasRefusedSpendsNothing) {
  Start();
  Lose();
  // A deferred purchase goes through the same success screen, but its coins come only with the
  // later approval.
  Service("billing", {{"outcome", "defer"}});
  Choose("EndGameSpecialOffer1");
  Tap("PurchaseSuccess/Continue");
  Choose("Close");
  Service("billing", {{"approve_pending", true}});
  Settle();
  EXPECT_EQ(heard, Names{"EndGameOfferRejected"});
  // All 4000 coins arrive on top of the starting 2000. Had the late approval still paid for a
  // continue, 1500 would be missing.
  EXPECT_EQ(Count(Currency1), 2000 + 4000);
}

TEST_F(LosingTest, APendingPurchaseApprovedAfterTheOfferWasTakenSpendsNothing) {
  Start();
  SetCoins(0);
  Lose();
  Service("billing", {{"outcome", "defer"}});
  Choose("EndGameSpecialOffer1");
  Tap("PurchaseSuccess/Continue");
  Choose("Ad");
  Service("billing", {{"approve_pending", true}});
  TapWhenReady("PurchaseSuccess/Continue");
  // The ad has already continued the level, so the approval must not report a second acceptance or
  // take a price out of the 4000 coins.
  EXPECT_EQ(heard, Names{"EndGameOfferUsed"});
  EXPECT_EQ(Count(Currency1), 4000);
}

TEST_F(LosingTest, TheOfferStaysClearOfTheAdBannerOnEveryScreen) {
  SetConfig("BannerEnabled", "true");
  Start();
  Lose();
  Wait(1);
  // The three heights differ, which keeps the snapshot names apart. The steps after each resize
  // let the layout follow before the buttons are tested.
  for (const Vec2& size : {Vec2(540, 1260), Vec2(540, 960), Vec2(768, 1024)}) {
    Resize(size);
    Step(2);
    Snapshot(fmt::format("offer_{}", size.y));
    for (const std::string button : {"Coins", "Ad", "EndGameSpecialOffer1", "Close"}) {
      EXPECT_TRUE(CanTap("EndGameOfferScreen/" + button)) << button << " at " << size.y;
    }
  }
}

TEST_F(LosingTest, SeveralBannersPageByThemselvesAndAtASwipe) {
  Start();
  Lose();
  auto& carousel = *Scene::FindActive<features::EndGameSpecialOfferItem>();
  // The offer's own banners are replaced by two, the fewest that can page.
  carousel.Prepare({{features::LevelFailBanners::EndGameSpecialOffer1, IAPItemType::end_game_special_offer_1},
                    {features::LevelFailBanners::EndGameSpecialOffer3, IAPItemType::end_game_special_offer_3}},
                   LevelFailReason::Move, {});
  Wait(1.5f);
  EXPECT_TRUE(CanTap("EndGameOfferScreen/EndGameSpecialOffer3"));
  Snapshot("offer_banners");
  // After 2.1 seconds in all, the carousel has turned to the second banner and come round to the
  // first again, so the swipe starts from index 0.
  Wait(0.6f);
  EXPECT_EQ(carousel.CurrentIndex(), 0);
  // Drag takes fractions of the window, so the world height is converted: a centre at 0 gives 0.5,
  // and one at 672 gives 0.75.
  const float y = 0.5f + carousel.GetRect().WorldCenter().y / 2688;
  Drag({0.7f, y}, {0.3f, y}, 0.2f);
  EXPECT_EQ(carousel.CurrentIndex(), 1);
}

TEST_F(LosingTest, ARefusalWalksThroughTheWarningsAndThenOffersARetry) {
  Start();
  // The last argument sets the order, lowest first, whatever the order of registration. The
  // balloons therefore come before Hypercharge, and Hyper Strike is passed over because its check
  // returns false.
  FailWarningHelper::AddFailWarningCheck("HyperCharge", [] { return true; }, "Hypercharge", 3);
  FailWarningHelper::AddFailWarningCheck("Hyperstrike", [] { return false; }, "Hyper Strike", 2);
  FailWarningHelper::AddFailWarningCheck("WinStreakEvent", [] { return true; }, "Win Streak Balloons", 1);
  Lose();
  Choose("Close");
  Choose("Coins");
  // Accepting from a warning page reports that page's warning, as the registered name behind a
  // FailWarning prefix.
  EXPECT_EQ(accepted.At("fail_warning").As<std::string>(), "FailWarningWinStreakEvent");

  heard.clear();
  Lose();
  for (const char* warning : {"balloon", "Hypercharge"}) {
    Choose("Close");
    EXPECT_TRUE(Shows(warning));
    Snapshot(std::string("offer_") + warning);
  }
  // Turning from warning to warning is not yet a refusal. The rejection is reported once the last
  // warning is closed too.
  EXPECT_EQ(heard, Names{});
  Choose("Close");
  Snapshot("offer_retry");
  EXPECT_FALSE(CanTap("EndGameOfferScreen/Coins") || CanTap("EndGameOfferScreen/Skip"));
  Choose("Retry");
  EXPECT_EQ(heard, (Names{"EndGameOfferRejected", "LevelRetry"}));
  EXPECT_EQ(State().screens, Names{});
  EXPECT_EQ(MovesLeft(), 1);
}

// A retry asks for its interstitial twice, and the first ad alone outlasts the distance between two.
TEST_F(LosingTest, ARetryShowsOneInterstitial) {
  SetConfig("FirstInterLevel", "0");
  SetConfig("InterstitialFrequency", "10");
  // The cap leaves room for a second ad, so it cannot be the reason that only one is shown.
  SetConfig("MaxInterCountAfterFailPerLevel", "5");
  Service("ads", {{"seconds", 15}});
  Start();
  Lose();
  Choose("Close");
  Wait(10);
  Choose("Retry");
  EXPECT_EQ(TakeEventsNamed("ad_show").size(), 1);
  EXPECT_EQ(MovesLeft(), 1);
  Lose();
  EXPECT_TRUE(CanTap("EndGameOfferScreen/Coins"));
}

TEST_F(LosingTest, ARetryThatAPlayCheckRefusesCanBeTriedAgainAndCostsEnergyOnce) {
  SetConfig("Energy_IsEnabled", "true");
  SetConfig("Energy_OpenLevel", "1");
  Start();
  bool mayPlay = false;
  // The check reads mayPlay through a reference, so setting it later lets the retry through
  // without registering anything again.
  services::EnterGameplayHelper::AddPlayCheck([&] { return mayPlay; }, [] {}, 0);
  const int energy = Count(Energy);
  Lose();
  Choose("Close");
  Snapshot("offer_retry_energy");
  Choose("Retry");
  Wait(3);
  mayPlay = true;
  Choose("Retry");
  EXPECT_EQ(heard.back(), "LevelRetry");
  // Energy was counted after the level had started, so this covers the two retries: the refused
  // one is free and the one that goes through costs one.
  EXPECT_EQ(Count(Energy), energy - 1);
}

// The offer is refused by its late link or by its close button, and the retry layout's close button refuses again.
class RefusingTest : public LosingTest, public testing::WithParamInterface<bool> {};

TEST_P(RefusingTest, LosingTheLastLifeLeadsToTheLifeScreen) {
  SetConfig("LifeEnabled", "true");
  SetConfig("LifeOpenLevel", "1");
  SetConfig("IsNoThanksButtonEnabled", GetParam() ? "true" : "false");
  Start();
  InventoryHelper::SetInventoryItem(Life, 0);
  Lose();
  // The link and the close button answer to the same name, so one test body serves both layouts.
  // The first two refusals keep the offer screen open, and the third gives way to the life screen.
  Choose("Close");
  Snapshot("offer_life");
  Choose("Close");
  EXPECT_EQ(State().screens, Names{"EndGameOfferScreen"}) << "the lent life still counted";
  Choose("Close");
  EXPECT_EQ(State().screens, Names{"LifeScreen"});
}

INSTANTIATE_TEST_SUITE_P(Losing, RefusingTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "ByTheLink" : "ByTheCloseButton"; });

// One row of the table: the config that shapes the offer, the button pressed after the first
// refusal, and what must come of it.
struct WayOut {
  const char* name;
  std::map<std::string, std::string> config;
  const char* button;
  const char* event;
  std::vector<std::string> ads;  // the placements of the offer's ads that were shown
};

class LeavingTest : public LosingTest, public testing::WithParamInterface<WayOut> {};

TEST_P(LeavingTest, EndsInTheMenu) {
  const WayOut& way = GetParam();
  SetConfig("FirstInterLevel", "0");
  SetConfig("InterstitialFrequency", "0");
  SetConfig("MaxInterCountAfterFailPerLevel", "5");
  // The row's settings come last, so they can override the ones above.
  for (const auto& [key, value] : way.config) SetConfig(key, value);
  Start();
  Lose();
  Choose("Close");
  Snapshot(std::string("offer_") + way.name);
  Choose(way.button);
  EXPECT_EQ(heard, (Names{"EndGameOfferRejected", way.event}));
  EXPECT_EQ(State().scene, "Menu");
  // The comparison adds 1 for a skip and 0 for the other ways out, which stay on the same level.
  EXPECT_EQ(LevelHelper::GetLevelIndex(), kLevelIndex + (heard.back() == "LevelSkip"));
  std::vector<std::string> ads;
  for (const Json& shown : TakeEventsNamed("ad_show")) {
    // Ads from other placements may show on the way to the menu, so those whose trigger does not
    // start with fail_ are left out.
    if (shown.at("trigger_id").get<std::string>().starts_with("fail_")) ads.push_back(shown.at("trigger_id"));
  }
  EXPECT_EQ(ads, way.ads);
}

// The two skip rows differ by EgoRewardedStartAttempt alone: with it set to 2, the first skip
// shows no ad. Where a skip is offered, the way to the menu is Close instead of Home.
INSTANTIATE_TEST_SUITE_P(
    Losing, LeavingTest,
    testing::Values(
        WayOut{"Home", {}, "Home", "ReturnHome", {"fail_home"}},
        WayOut{"ExitBesideSkip", {{"FailSkipStartAttempt", "1"}}, "Close", "ReturnHome", {"fail_close"}},
        WayOut{"SecondRefusal",
               {{"IsNoThanksButtonEnabled", "false"}, {"PreBoosterEnabled", "true"}},
               "Close",
               "ReturnHome",
               {"fail_close"}},
        WayOut{"SkipForAnAd", {{"FailSkipStartAttempt", "1"}}, "Skip", "LevelSkip", {"fail_skip"}},
        WayOut{"FreeSkip", {{"FailSkipStartAttempt", "1"}, {"EgoRewardedStartAttempt", "2"}}, "Skip", "LevelSkip", {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LosingTest, EachReasonHasItsOwnOfferAndEachLevelTypeItsLook) {
  struct Case {
    LevelFailReason reason;
    const char *visuals, *header, *tag;
  };
  // With no prices configured, the 123 on the screen can only have come from the parameters passed
  // in.
  SetConfig("LevelFailEgoPriceValues", R"({"egoPriceList":[]})");
  Start();
  for (const Case& fail : {Case{LevelFailReason::Time, "SurvivorMode", "Out of Time!", "Survivor"},
                           Case{LevelFailReason::Pedestrian, "Hard", "Watch Out!", "Hard Level"},
                           Case{LevelFailReason::Stuck, "SuperHard", "Stuck!", "Super Hard"},
                           Case{LevelFailReason::Move, "Medium", "Out of Moves!", "Tricky"}}) {
    LevelFailedScreenParameters parameters;
    parameters.failReason = fail.reason;
    parameters.customVisuals = fail.visuals;
    parameters.coinPrize = 123;
    parameters.coinRewardAmount = 5;
    ScreenManager::ShowScreen(ScreenType::SurvivorEndGameOfferScreen, parameters);
    Wait(2);
    EXPECT_TRUE(Shows(fail.header) && Shows(fail.tag) && Shows("123")) << fail.header;
    Snapshot(std::string("offer_") + fail.visuals);
    // Four offers at 123 cost 492 coins, well within the starting 2000, so no tap is diverted to
    // the shop.
    Tap("SurvivorEndGameOfferScreen/Coins");
    EXPECT_EQ(accepted.At("fail_reason").As<LevelFailReason>(), fail.reason);
  }
}

}  // namespace
}  // namespace lark::services
