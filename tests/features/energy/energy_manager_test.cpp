/*
 * Drives the energy bar through a test clock and reads back its count, countdown, events and
 * stored preferences. Tests adjust the configuration map first, then call Start, which installs
 * it, initializes the manager and loads the menu scene. From there Pass moves time on within a run
 * and RelaunchAfter moves it while the app is closed, so refills in play and refills while away
 * are checked apart. The last two tests cover the neighbours: the notification planned from the
 * bar's level, and the server time fetched over a scripted HTTP client.
 */
#include "features/energy/energy_manager.h"

#include "features/energy/energy_analytics.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_notification.h"
#include "features/energy/energy_time_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/notifications/notification_scheduler.h"
#include "platform/backend_settings.h"
#include "platform/preferences.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

using Energy = EnergyManager;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Twelve hours before midnight, which the daily ad test counts on when it checks the time left and
// then crosses into the next day.
const DateTime kNoon = DateTime::FromDate(2026, 3, 4, 12);

class EnergyTest : public test::FrameworkTest {
 protected:
  EnergyTest() { SetClock(kNoon); }

  void Start() {
    InstallConfig(config);
    Energy::Init();
    Load(SceneType::Menu);
  }
  // The clock moves between Quit and Launch, so the manager sees no frame in that time and has to
  // work out the gain from what it stored. Start then installs the configuration again for the new
  // run.
  void RelaunchAfter(TimeSpan away) {
    Quit();
    AdvanceClock(away);
    Launch();
    StartFramework();
    Start();
  }
  // The whole span arrives as one jump followed by a step, so several refills can fall due at
  // once.
  void Pass(double minutes) {
    AdvanceClock(TimeSpan::FromMinutes(minutes));
    Step();
  }
  static bool Spend() {
    return Energy::TryConsumeEnergy(EnergyAnimationSource::EnergyBar, EnergyAnimationSource::PlayButton, "menu_", {});
  }
  // -1 while no countdown runs.
  static int MinutesToRefill() {
    // RefreshUI makes a running countdown report at once, so no time has to pass to read it. With
    // a full bar the handler isn't called and -1 stays. Rounding to the nearest minute keeps the
    // small frame time of a step from turning 29 into 28.
    Object listener;
    int minutes = -1;
    Energy::OnTimerTick().Subscribe(listener, [&](TimeSpan left) { minutes = std::lround(left.TotalMinutes()); });
    Energy::RefreshUI();
    return minutes;
  }

  // A starting count of -1 gives a full bar: 10 here, and 17 in the test that raises the capacity.
  // Changes to this map count from the next Start.
  std::map<std::string, std::string> config{{"Energy_OpenLevel", "1"},
                                            {"Energy_BarCapacity", "10"},
                                            {"Energy_StartingCount", "-1"},
                                            {"Energy_RefillIntervalMinutes", "30"},
                                            {"Energy_RWCountPerDay", "3"},
                                            {"Energy_RWRefillGainAmount", "5"},
                                            {"Energy_RWRefillIntervalMinutes", "5"}};
};

TEST_F(EnergyTest, TheCountdownStartsWhenTheBarLeavesFull) {
  Start();
  Pass(100);
  EXPECT_EQ(MinutesToRefill(), -1);
  EXPECT_TRUE(Spend());
  EXPECT_EQ(MinutesToRefill(), 30);
  Pass(1);
  // Further spending must not restart a countdown that is already running: one minute after the
  // first spend 29 are left, however many spends follow.
  Spend();
  Spend();
  EXPECT_EQ(MinutesToRefill(), 29);

  // The bar stands at 7 and 61 minutes have gone since the first spend. Refills at 30 and 60 make
  // it 9, and the next one, at 90, is 29 minutes off.
  Pass(60);
  EXPECT_EQ(Energy::CurrentEnergy(), 9) << "two steps in one frame";
  EXPECT_EQ(MinutesToRefill(), 29);
  TakeEvents();
  // Far more time than the one missing unit needs: the bar stops at its capacity of 10 and the
  // surplus is dropped, with a single gain reported.
  Pass(500);
  EXPECT_EQ(Energy::CurrentEnergy(), 10);
  EXPECT_THAT(TakeEventNames(), ElementsAre("inventory_gain", "energy_bar_full"));
}

TEST_F(EnergyTest, ItRefillsSilentlyWhileTheAppIsClosed) {
  Start();
  Energy::SetCurrentEnergy(2);
  TakeEvents();
  // 130 minutes hold four whole intervals of 30, so 2 becomes 6. The ten minutes left over are
  // kept and count towards the next refill, leaving 20.
  RelaunchAfter(TimeSpan::FromMinutes(130));
  EXPECT_EQ(Energy::CurrentEnergy(), 6);
  EXPECT_EQ(MinutesToRefill(), 20);
  RelaunchAfter(TimeSpan::FromDays(400));
  EXPECT_EQ(Energy::CurrentEnergy(), 10);
  EXPECT_THAT(TakeEventNames(), Not(Contains("inventory_gain")));

  Energy::SetCurrentEnergy(2);
  // An unreadable refill time gives no credit for the day away; the count stays at 2 and a fresh
  // interval of 30 minutes begins.
  platform::Prefs().SetString("Energy_NextRefillTime", "garbage");
  RelaunchAfter(TimeSpan::FromDays(1));
  EXPECT_EQ(Energy::CurrentEnergy(), 2);
  EXPECT_EQ(MinutesToRefill(), 30);
}

TEST_F(EnergyTest, ItStartsInTheMiddleOfARunAndKeepsWhatWasBoughtBefore) {
  config["Energy_OpenLevel"] = "3";
  Start();
  // Bought before the open level, when the status still reads 0/0. The purchase is added to the
  // starting bar: 10 + 40 - 1 spent gives 49 over a capacity of 10.
  InventoryHelper::AddInventoryItem(InventoryItemType::Energy, 40, "shop");
  EXPECT_EQ(EnergyAnalyticsHelper::GetCurrentEnergyStatus(), "0/0");
  LevelHelper::SetLevelIndex(3);
  EXPECT_TRUE(Spend());
  EXPECT_EQ(EnergyAnalyticsHelper::GetCurrentEnergyStatus(), "49/10");

  // The second refund finds nothing to give back, so the count ends at 50 and not at 51.
  for (int twice = 0; twice < 2; ++twice) Energy::RefundLevel();
  EXPECT_EQ(Energy::CurrentEnergy(), 50) << "an unplayable level costs nothing";
}

TEST_F(EnergyTest, AdRefillsWaitRunOutAndComeBackAtMidnight) {
  Start();
  std::vector<std::string> reported;
  for (int refill = 0; refill < 3; ++refill) {
    ASSERT_TRUE(Energy::IsRWReady());
    Energy::GiveRWReward();
    // The reported number rises with each refill, 0, 1, 2 out of 3: it is the number of refills
    // taken before this one.
    reported.push_back(TakeEvent("inventory_gain").at("custom_parameters").at("energy_rw_remaining_of_per_day"));
    Pass(4.9);
    EXPECT_FALSE(Energy::IsRWReady());
    Pass(0.1);
  }
  EXPECT_THAT(reported, ElementsAre("0/3", "1/3", "2/3"));
  // Ad refills may go over the capacity: 10 + 3 * 5 = 25.
  EXPECT_EQ(Energy::CurrentEnergy(), 25);
  EXPECT_EQ(platform::Prefs().GetString("EnergyRWNextTime", ""), "3155378975999999999");
  EXPECT_EQ(platform::Prefs().GetString("EnergyRWDate", ""), std::to_string(kNoon.Date().ticks + (1LL << 62)));

  RelaunchAfter(TimeSpan::FromSeconds(30));
  // Three waits of five minutes and the 30 seconds away make it 12:15:30, so 11:44:30 remain until
  // midnight, and the seconds are cut from the text.
  EXPECT_EQ(EnergyHelper::FormatHms(Energy::RemainingRWTime()), "11h 44m");
  // With the day's refills used up, crossing midnight within the run, to 00:15:30, is enough to
  // bring back all three.
  Pass(12 * 60);
  EXPECT_TRUE(Energy::IsRWReady());
  EXPECT_EQ(Energy::DailyRWCount(), 3);

  Energy::GiveRWReward();
  Pass(24 * 60);
  EXPECT_EQ(Energy::DailyRWCount(), 2) << "with refills left, only a launch starts the new day";
  RelaunchAfter({});
  EXPECT_EQ(Energy::DailyRWCount(), 3);
}

TEST_F(EnergyTest, AnIntervalOrStepOfZeroCountsAsOne) {
  // Read as zero, the interval would leave no time between refills and the amount would add
  // nothing. As one each, three minutes bring three units.
  config["Energy_RefillIntervalMinutes"] = config["Energy_RefillIntervalAmount"] = "0";
  Start();
  Energy::SetCurrentEnergy(0);
  Pass(3);
  EXPECT_EQ(Energy::CurrentEnergy(), 3);
}

TEST_F(EnergyTest, ALowBarIsReportedFromFifteenDown) {
  config["Energy_BarCapacity"] = "17";
  Start();
  // Starting from 17, the first spend leaves 16, which isn't reported yet, and the second leaves
  // 15, which is.
  Spend();
  EXPECT_THAT(TakeEventNames(), Not(Contains("energy_bar_below_15")));
  Spend();
  EXPECT_THAT(TakeEventNames(), ElementsAre("inventory_spend", "energy_bar_below_15"));
}

TEST_F(EnergyTest, AHalfEmptyBarSchedulesTheNotification) {
  Start();
  EnergyNotificationSchedulerHelper::Init();
  std::vector<NotificationContent> notifications;
  // Six of ten schedules nothing and five does, so the list holds one entry after both rounds. Its
  // delay is the time to a full bar: 5 missing units * 30 minutes = 150.
  for (const int amount : {6, 5}) {
    Energy::SetCurrentEnergy(amount);
    NotificationScheduler::OnNotificationScheduleTriggered().Raise(notifications);
  }
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].delay, TimeSpan::FromMinutes(150));
}

TEST_F(EnergyTest, TheServerIsAskedUntilItGivesADate) {
  struct : platform::HttpClient {
    Answer<platform::HttpResponse> Send(platform::HttpRequest) override {
      const char* date = "Sat, 26 Dec 2026 12:58:43 GMT";
      // An error status with a valid date and a good status with an unreadable date must both be
      // refused; the third answer is accepted. The array has no fourth, so the routine has to stop
      // asking there.
      const platform::HttpResponse script[] = {
          {.status = 503, .date = date}, {.status = 200, .date = "soon"}, {.status = 200, .date = date}};
      Answer<platform::HttpResponse> answer;
      answer.Resolve(script[asked++]);
      return answer;
    }
    bool IsReachable() const override { return true; }
    int asked = 0;
  } server;
  platform::BackendSettings settings;
  platform::Services::Install<platform::HttpClient>(server);
  platform::Services::Install(settings);

  EnergyTimeManager::StartSyncServerTimeRoutine();
  StepSeconds(9);
  EXPECT_THROW(EnergyTimeManager::GetServerTime(), Error);
  // The third answer falls within this wait. Server time then runs on from the date received, so
  // it reads :45 and not the :43 of the header.
  StepSeconds(3.5f);
  EXPECT_EQ(EnergyTimeManager::GetServerTime().ToString(), "2026-12-26 12:58:45");
}

}  // namespace
}  // namespace lark::features
