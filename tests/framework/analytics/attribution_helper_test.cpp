/*
 * Checks when start-up stops waiting for attribution. Each test starts at a chosen level, then
 * moves the clock, wins levels or delivers conversion data by hand. Two separate signs tell the
 * result: isLoading falls when the holding items are complete, while IsComplete speaks for the
 * attribution item alone. The events sent along the way show which path was taken.
 */
#include "framework/analytics/attribution_helper.h"

#include <gmock/gmock.h>

#include "framework/analytics/analytics.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/startup/initializer.h"
#include "platform/desktop/desktop_attribution.h"
#include "support/level_events.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using namespace testing;

class AttributionTest : public test::PlatformTest {
 protected:
  void StartAtLevel(int index) {
    sdk.conversionData.reset();
    isLoading = true;
    PersistenceManager::Set(LevelPersistedTypes::MainLevelIndex, index);
    Analytics::InitInternal();
    AttributionHelper::OnSplashEnd();
    Initializer::RegisterHolderInitializationComplete([this] { isLoading = false; });
    Initializer::Initialize();
    Step(5);
    TakeEvents();
  }
  static void Win(int index) {
    LevelOutcome won = test::PlayedOutcome();
    won.level = index;
    test::RaiseLevelEvent(GameEventType::LevelSuccess, {}, won);
  }
  std::vector<std::string> TakeOwnEvents() {
    std::vector<std::string> names = TakeEventNames();
    std::erase_if(names, [](const std::string& name) { return name.starts_with("initialization_"); });
    return names;
  }
  static bool IsComplete() { return Initializer::IsInitCompleted(InitializableType::Attribution); }

  platform::DesktopAttribution& sdk = StandIn<platform::DesktopAttribution>();
  bool isLoading = true;
};

TEST_F(AttributionTest, ANewPlayerIsNotHeldAndTheFourthWinEndsTheWait) {
  StartAtLevel(1);
  EXPECT_FALSE(isLoading);
  StepSeconds(11);
  Win(3);
  EXPECT_FALSE(IsComplete());
  // Winning level 3 leaves the item open and level 4 completes it, though isLoading fell long
  // before.
  Win(4);
  EXPECT_TRUE(IsComplete());
  EXPECT_EQ(AttributionHelper::GetConversionDataCampaign(), "empty");
  EXPECT_THAT(TakeOwnEvents(), ElementsAre("on_conversion_data_fail", "conversion_data_received"));

  // Data that comes after completion is still read, but the item is already done. The null cost is
  // left out of the event's parameters.
  sdk.DeliverConversionData(R"({"campaign":"late","media_source":"ads","cost":null})");
  EXPECT_EQ(AttributionHelper::GetConversionMediaSource(), "ads");
  const Json events = TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FALSE(events[1]["parameters"].contains("cost"));
  EXPECT_EQ(events[2]["parameters"]["isCallNull"], true) << "the item must not complete twice";
}

TEST_F(AttributionTest, AnOldPlayerWaitsTenSecondsAndOnlyOnce) {
  StartAtLevel(7);
  sdk.FailConversionData("no network");
  // 9.5 seconds are inside the wait; the further second, 10.5 in all, is past it.
  StepSeconds(9.5f);
  EXPECT_TRUE(isLoading);
  StepSeconds(1);
  EXPECT_FALSE(isLoading);
  EXPECT_THAT(TakeOwnEvents(), ElementsAre("on_conversion_data_timeout"));

  Relaunch();
  StartAtLevel(7);
  EXPECT_FALSE(isLoading);
}

TEST_F(AttributionTest, OnlyANewCampaignWithASourceOrBadDataEndsTheWait) {
  StartAtLevel(7);
  // The first answer lacks a media source; the second has one but repeats the campaign, so neither
  // completes the item.
  sdk.DeliverConversionData(R"({"campaign":"spring"})");
  sdk.DeliverConversionData(R"({"campaign":"spring","media_source":"ads"})");
  EXPECT_FALSE(IsComplete());
  EXPECT_THAT(TakeOwnEvents(), Each("on_conversion_callback"));

  // A wrong type, an array in place of an object and a cut-off text take the same exception path.
  for (const char* bad : {R"({"campaign":7})", "[]", "{"}) {
    sdk.DeliverConversionData(bad);
    EXPECT_THAT(TakeOwnEvents(),
                ElementsAre("on_conversion_callback", "on_conversion_data_exception", "conversion_data_received"));
  }
  EXPECT_TRUE(IsComplete());
}

}  // namespace
}  // namespace lark
