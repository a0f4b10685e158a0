#include "features/win_streak_event/win_streak_event_helper.h"

#include "engine/core/assets.h"
#include "features/level_won/success_screen_banner.h"
#include "features/win_streak_event/win_streak_event_adapter.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "platform/preferences.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using Helper = WinStreakEventHelper;
using State = EventState;

// Stands in for the event's screen and notes how it was opened.
struct OpenedScreens {
  // Static because the screen manager creates the screens itself; it outlives a test, so the
  // fixture's constructor empties it.
  static inline std::vector<std::pair<ScreenType, WinStreakEventScreenParameters>> opened;
};
// Registered under both the Day and the Night screen type, so it notes its own type along with the
// parameters. It builds no nodes, which keeps these tests independent of the real screen's layout.
class NotingScreen : public BaseScreen {
  void Build(Node&) override {}
  void Prepare(const BaseScreenParameters& parameters) override {
    OpenedScreens::opened.emplace_back(GetScreenType(), parameters.As<WinStreakEventScreenParameters>());
  }
};

class WinStreakEventTest : public test::FrameworkTest {
 protected:
  // At 09:00, midnight is 15 hours away, so offsets of 15, 39, 63 and 87 hours fall exactly on a
  // new UTC day.
  static inline const DateTime kStart = DateTime::FromDate(2024, 5, 6) + TimeSpan::FromHours(9);
  static inline const std::map<std::string, std::string> kConfig{{"WinStreakEventDayEnabled", "true"},
                                                                 {"WinStreakEventNightEnabled", "true"},
                                                                 {"WinStreakEventOpenLevel", "10"},
                                                                 {"WSBExtraBotDropEnabled", "true"}};

  WinStreakEventTest() {
    OpenedScreens::opened.clear();
    InstallConfig(kConfig);
    SetClock(kStart);
    LevelHelper::SetLevelIndex(20);
    Start();
  }

  // Shared by the constructor and Restart. The tables are set again after Init because a relaunch
  // would otherwise leave the event with its normal data, and both screen types are defined before
  // the menu loads.
  void Start() {
    Helper::Init();
    // Ten rivals, three wins; a Normal level lets all through, a Hard one 80 %.
    for (const EventStage stage : {EventStage::Day, EventStage::Night}) {
      // participantCount includes the player, so 11 gives ten rivals by Day and 9 gives eight by
      // Night. The ratios are shares that pass: 0.8 loses a fifth. rewardInfo pairs a win count
      // with the coins to be split, 1000 at the second win and 3000 at the third.
      Helper::SetEventData(stage, {.participantCount = stage == EventStage::Day ? 11 : 9,
                                   .stepCount = 3,
                                   .dropRatio = {{LevelType::Normal, 1, 1},
                                                 {LevelType::Medium, 0.9f, 0.9f},
                                                 {LevelType::Hard, 0.8f, 0.8f},
                                                 {LevelType::SuperHard, 0.5f, 0.5f},
                                                 {LevelType::SurvivorMode, 1, 1}},
                                   .rewardInfo = {{2, 1000}, {3, 3000}},
                                   .firstTimeWinAnimationShowSteps = {1, 2, 3},
                                   .afterFirstTimeWinAnimationShowSteps = {3}});
    }
    ScreenManager::Define<NotingScreen>(ScreenType::WinStreakEventScreen);
    ScreenManager::Define<NotingScreen>(ScreenType::WinStreakEventScreenNight);
    Load(SceneType::Menu);
  }

  void Restart(std::map<std::string, std::string> config = {}) {
    Relaunch();
    StartFramework();
    // Keys already in the caller's map are kept, so its values override the defaults; the copy is
    // there because merge takes nodes out of its source.
    config.merge(std::map(kConfig));
    InstallConfig(config);
    Start();
  }

  // The span counts from kStart and not from the current time, so calls do not add up.
  void At(TimeSpan span) { SetClock(kStart + span); }

  // Level 20 is Normal and the next one Medium, in the served order.
  static void Win(LevelType type = LevelType::Normal, LevelEnding ending = LevelEnding::Won,
                  LevelCategory category = LevelCategory::Main) {
    // Each call plays level 20 again, so the type passed in, and not the level list, is what
    // differs between wins.
    LevelHelper::SetLevelIndex(20);
    LevelHelper::OnGameControllerAwake(20);
    LevelOutcome won = test::PlayedOutcome(ending);
    // The outcome's own type decides the share of rivals that drop, which lets a test choose it
    // without finding a level of that type.
    won.type = type;
    won.category = category;
    test::RaiseLevelEvent(GameEventType::LevelSuccess, {}, won);
  }

  // A reference to the helper's live record: a test that holds it sees later changes without
  // asking again.
  static const WinStreakPersistedData& Record() { return Helper::GetPersistedData(); }
  static State StateNow() { return Record().eventState; }
  static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

  // The Day stage won, so that the Night stage can be joined.
  static void CompleteDay() {
    Helper::StartEvent("intro");
    for (int i = 0; i < 3; ++i) Win();
  }
};

TEST_F(WinStreakEventTest, ADayRunDropsRivalsPaysSplitPrizesAndCompletesAtTheLastStep) {
  EXPECT_TRUE(Helper::CanParticipate(EventStage::Day));
  EXPECT_FALSE(Helper::CanParticipate(EventStage::Night));
  Helper::StartEvent("intro");
  const WinStreakPersistedData& record = Record();
  EXPECT_EQ(record.eventState, State::InFirst);
  EXPECT_EQ(record.id, 1);
  // -1 stands for no continue used in this run.
  EXPECT_EQ(record.egoTargetStage, -1);
  EXPECT_EQ(record.startSource, "intro");
  ASSERT_EQ(record.BotCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(record.participantBots->at(i).id, i + 1);
  EXPECT_TRUE(Helper::IsWarningExist());
  // Discards what the start has sent, so that the events taken below belong to the wins.
  TakeEvents();

  const int coins = Coins();
  Win(LevelType::Normal);
  EXPECT_EQ(record.BotCount(), 10);
  Json event = TakeEvent("win_streak_event").at("parameters");
  // ws_stage is the win count after this win. Parameters are sent as text, numbers included.
  EXPECT_EQ(event.at("ws_stage"), "1");
  EXPECT_EQ(event.at("level_type"), "Normal") << "the type of the level won, not of the next one";
  EXPECT_EQ(event.at("ws_user_count"), "11");
  EXPECT_EQ(event.at("prev_ws_user_count"), "11");
  EXPECT_EQ(event.at("pass_rate"), "1.00");
  EXPECT_EQ(event.at("is_ego_used"), "0");
  EXPECT_EQ(event.at("overall_ws_no"), "1");
  // The daily number counts the joins before this one, so the first run of a day sends 0; the
  // stored join count is 1 once the Night run has started.
  EXPECT_EQ(event.at("daily_ws_no"), "0");
  EXPECT_EQ(event.at("start_source"), "intro");
  EXPECT_TRUE(Helper::ShouldShowWinAnimation());  // every step of a first run shows

  // The halfway prize is split after this win's drop: 1000 among 8 rivals and the player.
  Win(LevelType::Hard);
  // A fifth of ten rivals is 2.
  EXPECT_EQ(record.BotCount(), 8);
  EXPECT_EQ(Helper::LastDroppedBots().size(), 2u);
  // 1000 / 9 is 111.1, and the fraction is dropped.
  EXPECT_EQ(Coins(), coins + 111);
  // The prize is owned at once, but the shown amount stays behind until a screen reveals it.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coins);
  EXPECT_EQ(Helper::GetWinStreakEventReward().rewardType, WinStreakEventRewardType::Half);
  event = TakeEvent("win_streak_event").at("parameters");
  EXPECT_EQ(event.at("ws_user_count"), "9");
  // The crowd before this win's drop, ten rivals and the player; ws_user_count is the crowd after
  // it.
  EXPECT_EQ(event.at("prev_ws_user_count"), "11");
  EXPECT_EQ(event.at("pass_rate"), "0.80");

  // The last win: the drop, then the completion, then the grand prize among 6 rivals and the player.
  Win(LevelType::Hard);
  // A fifth of eight is 1.6, rounded up to 2 dropped.
  EXPECT_EQ(record.BotCount(), 6);
  EXPECT_EQ(record.eventState, State::CompletedFirst);
  // 3000 / 7 is 428.57, paid as 428. Splitting before the drop would give 3000 / 9 = 333, so the
  // order of drop and prize matters.
  EXPECT_EQ(Coins(), coins + 111 + 428);
  EXPECT_EQ(Helper::GetWinStreakEventReward().rewardType, WinStreakEventRewardType::Big);
  EXPECT_EQ(TakeEvent("win_streak_event").at("parameters").at("ws_stage"), "3");
  // A completed stage no longer counts as taking part, although its state is kept to unlock the
  // Night.
  EXPECT_FALSE(Helper::IsParticipated());
  EXPECT_TRUE(Helper::ShouldShowWinAnimation());
  EXPECT_TRUE(Helper::ShouldShowNightPopUp());
  EXPECT_TRUE(Helper::CanParticipate(EventStage::Night));
  EXPECT_EQ(WinStreakEventAdapter::Get().winAnimationScreenType(), ScreenType::WinStreakEventScreen);

  // The Night run counts its own crowd, and the level-won screen hands over to the Night screen.
  Helper::StartEvent("");
  // StartEvent takes no stage: with the Day completed it moves on to the Night by itself.
  EXPECT_EQ(record.eventState, State::InSecond);
  EXPECT_EQ(record.id, 2);
  EXPECT_EQ(record.BotCount(), 8);
  EXPECT_EQ(PersistenceManager::Get(WinStreakEventPersistedTypes::kDailyJoinCount), 1);
  EXPECT_EQ(WinStreakEventAdapter::Get().winAnimationScreenType(), ScreenType::WinStreakEventScreenNight);
  for (int i = 0; i < 3; ++i) Win();
  EXPECT_EQ(record.eventState, State::CompletedSecond);
  // Without an argument the question covers both stages: with the Night completed, neither can be
  // joined again yet.
  EXPECT_FALSE(Helper::CanParticipate());
}

TEST_F(WinStreakEventTest, SkipsHeldFlowsAndChallengeLevelsCountNoWin) {
  Helper::StartEvent("button");
  TakeEvents();
  Win(LevelType::Normal, LevelEnding::Skipped);
  Win(LevelType::Normal, LevelEnding::Won, LevelCategory::Challenge);
  // While the flow is held back, a win raised through the hub is ignored and no win animation is
  // asked for.
  DynamicFlowSystem::SetStatus(DynamicFlowEvent::WinStreak, EventFlowHoldStatus::BeingHold);
  EXPECT_FALSE(Helper::ShouldShowWinAnimation());
  Win(LevelType::Normal);
  DynamicFlowSystem::SetStatus(DynamicFlowEvent::WinStreak, EventFlowHoldStatus::NotHolding);
  EXPECT_EQ(Record().winCount, 0);
  // TakeEvent gives a null value when no such event was sent, so ignored wins leave no trace in
  // the analytics either.
  EXPECT_TRUE(TakeEvent("win_streak_event").is_null());
}

// No level-won screen follows a side skip, so nothing would land a prize held back for one or show the completion.
TEST_F(WinStreakEventTest, ASideSkipPaysAtOnceAndOwesNoScreen) {
  Helper::StartEvent("intro");
  const int coins = Coins();
  Win();
  // Unlike Skipped, SideSkipped counts as a win: it drops rivals, ten to eight, and pays 1000 / 9
  // = 111.
  Win(LevelType::Hard, LevelEnding::SideSkipped);
  // Reads the shown amount, which here rises together with the owned one.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coins + 111);
  Win(LevelType::Hard, LevelEnding::SideSkipped);
  EXPECT_EQ(StateNow(), State::CompletedFirst);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coins + 111 + 428);
  // Were this flag left set, the completion would be waiting for a screen that does not come.
  EXPECT_FALSE(Helper::ShouldShowInGameAnimationAfterDataSetConsumable());
}

TEST_F(WinStreakEventTest, TheDataNeedsADropRatioForEveryLevelTypeSurvivorLevelsToo) {
  Json data = Json::parse(Assets::Read("data/EventData/Day/WinStreakEventData.json"));
  EXPECT_EQ(WinStreakEventData::Parse(data.dump()).dropRatio.size(), 5u);
  // Index 4 is the last of the five entries. With it gone, parsing has to throw and not leave a
  // level type without a ratio.
  data.at("DropRatio").erase(4);
  EXPECT_THROW(WinStreakEventData::Parse(data.dump()), std::exception);
}

TEST(WinStreakBotDropTest, TheFailedShareIsRoundedUpAndCappedAtTheCrowd) {
  struct Case {
    float passRate;
    int bots, dropped;
  };
  // 0.57 fails 43 % of 40, which is 17.2 and becomes 18. 0.7f is stored just under 0.7, so the
  // failed share of 40 lies a hair above 12, and a plain ceiling in double precision would give
  // 13. A rate above 1 drops nobody; a negative one, here about -0.08, would drop 44 of 40 and is
  // capped at 40.
  for (const Case& c : std::vector<Case>{{0.7f, 40, 12},
                                         {0.57f, 40, 18},
                                         {1, 40, 0},
                                         {1.2f, 5, 0},
                                         {0.05f - 0.13f, 40, 40},
                                         {0.8f, 10, 2},
                                         {0.5f, 0, 0}}) {
    EXPECT_EQ(WinStreakEventHelper::BotsToDrop(c.passRate, c.bots), c.dropped) << c.passRate << " of " << c.bots;
  }
}

TEST_F(WinStreakEventTest, AContinueMakesTheNextFiveWinsHarderForTheRivals) {
  WinStreakEventData data = Helper::GetEventData(EventStage::Day);
  // 100 rivals make the rounding at each win visible, and 12 steps leave room for nine wins
  // without completing the stage.
  data.participantCount = 101;
  data.stepCount = 12;
  Helper::SetEventData(EventStage::Day, data);
  Helper::StartEvent("loop");
  for (int i = 0; i < 3; ++i) Win();
  GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed);
  // Three wins so far plus the five harder ones: the penalty holds up to and including win 8.
  EXPECT_EQ(Record().egoTargetStage, 8);
  TakeEvents();
  for (int win = 4; win <= 9; ++win) {
    Win();
    const Json event = TakeEvent("win_streak_event").at("parameters");
    EXPECT_EQ(event.at("is_ego_used"), win <= 8 ? "1" : "0") << win;
    // The Normal rate of 1.00 less 0.13 while the penalty lasts; win 9 is back at the full rate.
    EXPECT_EQ(event.at("pass_rate_adjusted"), win <= 8 ? "0.87" : "1.00") << win;
  }
  // 100 rivals lose 13, 12, 10, 9 and 8 of themselves at the five.
  EXPECT_EQ(Record().BotCount(), 48);

  Restart({{"WSBExtraBotDropEnabled", "false"}});
  GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed);
  // With the switch off a continue leaves the target alone; after nine wins it would otherwise
  // have moved to 14.
  EXPECT_EQ(Record().egoTargetStage, 8);
}

TEST_F(WinStreakEventTest, QuitRefusalRestartAndKillEachEndTheRun) {
  bool flagged = false;
  GameEventHubHelper::Register(Owner::App(),
                               {GameEventType::Quit, GameEventType::EndGameOfferRejected, GameEventType::LevelRetry},
                               {.distribute = [&flagged](Parameters& parameters) {
                                 // Written anew by each event, so a later false means that this
                                 // event carried no mark, not that none was ever seen.
                                 flagged = parameters.Find(Helper::kFailedParameter) != nullptr;
                               }});
  // A quit shows the lose screen, which leads to the menu; it was opened from the run before its failure.
  Helper::StartEvent("intro");
  Win(LevelType::Normal);
  GameEventHubHelper::TriggerEvent(GameEventType::Quit);
  EXPECT_TRUE(flagged);
  ASSERT_EQ(OpenedScreens::opened.size(), 1u);
  EXPECT_EQ(OpenedScreens::opened[0].first, ScreenType::WinStreakEventScreen);
  EXPECT_EQ(OpenedScreens::opened[0].second.openType, WinStreakEventScreenOpenType::Lose);
  EXPECT_EQ(OpenedScreens::opened[0].second.sceneAfterEnd, SceneType::Menu);
  EXPECT_EQ(StateNow(), State::NotParticipated);
  EXPECT_TRUE(Helper::IsFailedForFlow());
  // Failing ends the run but keeps its win count in the record.
  EXPECT_EQ(Record().winCount, 1);

  // Out of a run nothing is marked or shown.
  GameEventHubHelper::TriggerEvent(GameEventType::Quit);
  EXPECT_FALSE(flagged);
  EXPECT_EQ(OpenedScreens::opened.size(), 1u);

  // A refused offer in a Night run falls back to the completed Day stage and asks for the screen after the win.
  CompleteDay();
  Helper::StartEvent("");
  // Cleared first, since the wins before may have set it; the true expected below then comes from
  // the refusal.
  Helper::ShouldShowInGameAnimationAfterDataSetConsumable() = false;
  GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferRejected);
  EXPECT_TRUE(flagged);
  ASSERT_EQ(OpenedScreens::opened.size(), 2u);
  EXPECT_EQ(OpenedScreens::opened[1].first, ScreenType::WinStreakEventScreenNight);
  // None means that closing the screen loads no scene, unlike the quit above, which leads to the
  // menu.
  EXPECT_EQ(OpenedScreens::opened[1].second.sceneAfterEnd, SceneType::None);
  // Only the Night run is lost. The Day stage stays completed, so the Night can be tried again, as
  // the next start does.
  EXPECT_EQ(StateNow(), State::CompletedFirst);
  EXPECT_TRUE(Helper::ShouldShowInGameAnimationAfterDataSetConsumable());

  // A restart fails without a screen.
  Helper::StartEvent("");
  GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry);
  EXPECT_TRUE(flagged);
  EXPECT_EQ(OpenedScreens::opened.size(), 2u);
  EXPECT_EQ(StateNow(), State::CompletedFirst);

  // A kill during a level clears even a completed stage.
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Raise(GameType::Normal);
  // Goes further than the failures above, which left the Day stage completed.
  EXPECT_EQ(StateNow(), State::NotParticipated);
}

TEST_F(WinStreakEventTest, RunsExpireADayAfterTheStartAndCompletedStagesClearAtTheNextDay) {
  Helper::StartEvent("intro");
  At(TimeSpan::FromHours(24));
  Helper::OnSecondPass();
  // At exactly 24 hours the run is still on with 0 seconds left; it ends once the time is past
  // that point, one second later.
  EXPECT_EQ(StateNow(), State::InFirst);
  EXPECT_EQ(Helper::GetTimeLeft(), 0);
  At(TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1));
  Helper::OnSecondPass();
  EXPECT_EQ(StateNow(), State::NotParticipated);

  // A Night run that expires is failed, and its Day stage cleared at the next tick.
  At(TimeSpan::FromHours(30));
  CompleteDay();
  Helper::StartEvent("");
  // The Day and Night runs both began at hour 30, so this is 24 hours and one second after the
  // Night's start.
  At(TimeSpan::FromHours(54) + TimeSpan::FromSeconds(1));
  Helper::OnSecondPass();
  // One tick takes one step back: the failed Night leaves the completed Day, and since that
  // belongs to an earlier day, the following tick clears it.
  EXPECT_EQ(StateNow(), State::CompletedFirst);
  Helper::OnSecondPass();
  EXPECT_EQ(StateNow(), State::NotParticipated);

  // A completed Night stage lasts until the next UTC day.
  At(TimeSpan::FromHours(72));
  CompleteDay();
  Helper::StartEvent("");
  for (int i = 0; i < 3; ++i) Win();
  At(TimeSpan::FromHours(86) + TimeSpan::FromMinutes(59));  // 23:59 of that day
  Helper::OnSecondPass();
  EXPECT_EQ(StateNow(), State::CompletedSecond);
  // After the Night is completed the time left counts to midnight, one minute away, and no longer
  // to 24 hours from the start.
  EXPECT_EQ(Helper::GetTimeLeft(), 60);
  // 72 hours is 09:00 and 15 more make midnight, so the stage clears on the first second of the
  // new day.
  At(TimeSpan::FromHours(87));
  Helper::OnSecondPass();
  EXPECT_EQ(StateNow(), State::NotParticipated);
  EXPECT_TRUE(Helper::CanParticipate(EventStage::Day));
}

TEST_F(WinStreakEventTest, TheTickThatEndsARunOrAStageTellsTheListenersWhatCanBeJoined) {
  // What a listener such as the menu's button would show from what it hears.
  std::vector<std::string> heard;
  Helper::RegisterTimeTracker(Owner::App(), [&](int left) {
    // Asks the helper at the moment of the call, as a button would. If listeners were told before
    // the state changed, the last entry would be a number and not Start.
    heard.push_back(!Helper::IsParticipated() && Helper::CanParticipate() ? "Start" : std::to_string(left));
  });
  struct Case {
    const char* name;
    std::function<void()> setUp;
    TimeSpan tick;
  };
  const Case cases[] = {
      {"an expired Day run", [] { Helper::StartEvent("intro"); }, TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1)},
      {"a completed Night stage at the next UTC day",
       [&] {
         CompleteDay();
         Helper::StartEvent("");
         for (int i = 0; i < 3; ++i) Win();
       },
       TimeSpan::FromHours(15)},
  };
  TimeSpan start = TimeSpan::FromHours(0);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    At(start);
    test.setUp();
    At(start + test.tick);
    // Drops what was heard during the set-up, so the list holds just this tick's calls.
    heard.clear();
    Helper::OnSecondPass();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "Start");
    // 48 hours on is again 09:00 and past the end of either case, so the next one finds the Day
    // stage free to join. The second case's tick of 15 hours relies on this to reach midnight.
    start += TimeSpan::FromHours(48);
  }
}

TEST_F(WinStreakEventTest, SceneLoadsCloseStagesThatAreSwitchedOffOrNotOpen) {
  CompleteDay();
  Helper::StartEvent("");
  Restart({{"WinStreakEventNightEnabled", "false"}});
  // Loading the menu during the relaunch closes the Night run, falling back to the completed Day
  // as a failure does.
  EXPECT_EQ(StateNow(), State::CompletedFirst);
  EXPECT_FALSE(Helper::CanParticipate());

  Helper::StartEvent("");
  // With the Night switched off, a start goes to the Day stage, even though CanParticipate has
  // just said no: StartEvent does not ask it.
  EXPECT_EQ(StateNow(), State::InFirst);
  // One below the configured open level of 10. The run is closed by the scene load that follows,
  // not by the change of level.
  LevelHelper::SetLevelIndex(9);
  Load(SceneType::Game);
  EXPECT_EQ(StateNow(), State::NotParticipated);
  EXPECT_FALSE(Helper::IsOpen());

  // Above the open level but at level 4 or below the event stays shut whatever the configuration says.
  Restart({{"WinStreakEventOpenLevel", "2"}});
  LevelHelper::SetLevelIndex(4);
  Load(SceneType::Menu);
  EXPECT_FALSE(Helper::IsEnable());
}

TEST_F(WinStreakEventTest, TheIntroIsOfferedFirstAtTheOpenLevelOnEventLevelsAfterAFailAndOncePerDay) {
  std::string source;
  // Starts as the stage not expected, so that the check for Day proves the call has written it.
  EventStage stage = EventStage::Night;
  // forShow tells a real showing from a mere check. Apart from the very first decision, a check
  // leaves the offer in place.
  const auto offered = [&](bool forShow) { return Helper::ShouldShowIntroPopup(forShow, source, stage); };

  // The first decision is recorded even by a check.
  EXPECT_TRUE(offered(false));
  EXPECT_EQ(source, "intro");
  EXPECT_EQ(stage, EventStage::Day);
  // Level 20 is nothing special and today's reminder is spent.
  EXPECT_FALSE(offered(true));

  struct Case {
    int level;
    const char* source;
  };
  // The open level offers with an empty source, 28 and 40 as loop levels. Level 17 follows a loop
  // level on purpose: its empty source shows that a refusal also clears the value left by the call
  // before.
  for (const Case& c : std::vector<Case>{{10, ""}, {28, "loop"}, {40, "loop"}, {17, ""}}) {
    LevelHelper::SetLevelIndex(c.level);
    EXPECT_EQ(offered(true), c.level != 17) << c.level;
    EXPECT_EQ(source, c.source) << c.level;
  }
  LevelHelper::SetLevelIndex(21);
  Helper::IsFailedForFlow() = true;
  // Level 21 alone offers nothing special; the offer comes from the failure flag, set by hand
  // here.
  EXPECT_TRUE(offered(true));
  EXPECT_EQ(source, "fail");
  // Cleared so that the offers of the next day cannot come from the failure.
  Helper::IsFailedForFlow() = false;

  // The next day a check leaves the reminder for the showing.
  At(TimeSpan::FromHours(24));
  EXPECT_TRUE(offered(false));
  EXPECT_EQ(source, "");
  EXPECT_TRUE(offered(true));
  EXPECT_EQ(source, "daily");
  // The showing just before has used up the day's reminder; the check two calls earlier had not.
  EXPECT_FALSE(offered(true));

  // The Night stage is offered once it is unlocked, and nothing while a run is on.
  CompleteDay();
  EXPECT_TRUE(offered(true));
  EXPECT_EQ(stage, EventStage::Night);
  Helper::StartEvent("");
  EXPECT_FALSE(offered(true));

  EXPECT_TRUE(Helper::IsInFTUELevel(16));
  EXPECT_FALSE(Helper::IsInFTUELevel(4));  // below the open level
}

// A day's run that is completed the next day: only the night's stage can be joined, and the day's reminder, not yet
// given, invites to that one.
TEST_F(WinStreakEventTest, TheDailyReminderInvitesToTheStageThatCanBeJoined) {
  std::string source;
  EventStage stage = EventStage::Day;
  // Spends the first intro, which would otherwise be the source given for the later offer.
  EXPECT_TRUE(Helper::ShouldShowIntroPopup(true, source, stage));  // the first intro
  Helper::StartEvent("intro");
  // 05:00 the next day: past midnight, so a new reminder is due, yet within the run's 24 hours, so
  // it can still be won.
  At(TimeSpan::FromHours(20));
  for (int i = 0; i < 3; ++i) Win();
  ASSERT_TRUE(Helper::CanParticipate(EventStage::Night));
  Helper::ShouldShowNightPopUp() = false;  // the flow has shown the night's intro already
  EXPECT_TRUE(Helper::ShouldShowIntroPopup(true, source, stage));
  EXPECT_EQ(source, "daily");
  EXPECT_EQ(stage, EventStage::Night);
}

TEST_F(WinStreakEventTest, TheRecordSurvivesARelaunchAndOlderSavesTakeTheirState) {
  Helper::StartEvent("daily");
  Win(LevelType::Hard);
  // Reads the preference itself and not the helper, so the text compared below is what a relaunch
  // will load.
  const std::string stored = platform::Prefs().GetString("WinStreakEventPersistedDataString");
  EXPECT_TRUE(stored.starts_with(R"({"Id":1,"StartTime":)")) << stored;
  Restart();
  // The same text after the relaunch means that neither loading nor the scene load has changed or
  // lost a field.
  EXPECT_EQ(Record().Serialize(), stored);

  struct Case {
    const char* text;
    State state;
  };
  const int today = DateTimeUtils::GetDayUTC();
  const std::string completed = fmt::format(R"({{"WinCount":12,"EventDay":{}}})", today);
  const std::string yesterday = fmt::format(R"({{"WinCount":12,"EventDay":{}}})", today - 1);
  // These texts carry no EventState, so the migration derives it: a participation flag means a Day
  // run, 12 wins count as a completed Day if EventDay is today, and the same wins from yesterday
  // count for nothing. The cases hold pointers into the two strings above, which have to outlive
  // the loop.
  for (const Case& c : std::vector<Case>{{R"({"IsParticipated":true})", State::InFirst},
                                         {completed.c_str(), State::CompletedFirst},
                                         {yesterday.c_str(), State::NotParticipated}}) {
    Helper::SetPersistedData(WinStreakPersistedData::Parse(c.text));
    Helper::MigrateStage2();
    EXPECT_EQ(StateNow(), c.state) << c.text;
  }

  // A state number that the record does not accept: the event falls back to not taking part and
  // reports one error, where the older saves above are converted.
  platform::Prefs().SetString("WinStreakEventPersistedDataString", R"({"EventState":9})");
  Restart();
  EXPECT_EQ(StateNow(), State::NotParticipated);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace lark::features
