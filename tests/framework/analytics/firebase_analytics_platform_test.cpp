#include "framework/analytics/firebase_analytics_platform.h"

#include <gmock/gmock.h>

#include "framework/analytics/analytics.h"
#include "framework/startup/initializer.h"
#include "platform/desktop/desktop_analytics_sdk.h"
#include "platform/desktop/desktop_attribution.h"
#include "platform/files.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using namespace testing;
using platform::SdkParameter;

class SdkAnalyticsTest : public test::PlatformTest {
 protected:
  SdkAnalyticsTest() { RunHooks(); }

  static void RunHooks() {
    Analytics::InitInternal();
    FirebaseAnalyticsPlatform::AddSelf();
  }
  void Restart() {
    Kill();
    Launch();
    RunHooks();
  }
  void Initialize() {
    StandIn<platform::DesktopAttribution>().conversionData.reset();
    Initializer::Initialize();
    Step(5);
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::Firebase));
  }
  std::vector<std::string> Logged() const {
    std::vector<std::string> names;
    for (const auto& event : sdk.events) {
      if (!event.name.starts_with("initialization_")) names.push_back(event.name);
    }
    return names;
  }

  platform::DesktopAnalyticsSdk& sdk = StandIn<platform::DesktopAnalyticsSdk>();
};

TEST_F(SdkAnalyticsTest, StartsBothSdksWithTheUser) {
  Initialize();
  const auto& attribution = StandIn<platform::DesktopAttribution>();
  EXPECT_NE(sdk.userId, "");
  EXPECT_EQ(attribution.customerUserId, sdk.userId);
  EXPECT_EQ(attribution.uninstallToken, sdk.pushToken);
  EXPECT_THAT(attribution.EventNames(), ElementsAre("kivo_af_init"));
  EXPECT_EQ(sdk.userProperties["environment"], "prod");
}

TEST_F(SdkAnalyticsTest, FlushesAHundredEveryFiveSecondsAndAKillKeepsTheRest) {
  for (int i = 0; i < 249; ++i) Analytics::SendEvent(std::to_string(i));
  Initialize();
  StepSeconds(4.5f);
  EXPECT_THAT(sdk.events, IsEmpty());
  StepSeconds(2);
  EXPECT_EQ(sdk.events.size(), 100u);

  Restart();
  Initialize();
  StepSeconds(6.5f);
  EXPECT_EQ(sdk.events.size(), 200u);
  StepSeconds(5);
  // Of the 249 events, 100 go out before the kill and 100 within 6.5 seconds of the second launch.
  // The next flush brings the other 49 and two account links: 249 + 2 = 251.
  ASSERT_EQ(Logged().size(), 251u) << "with one account link for each launch";
  for (int i = 0; i < 249; ++i) ASSERT_EQ(sdk.events[i].name, std::to_string(i));
}

TEST_F(SdkAnalyticsTest, PendingEventsSurviveInOrderAndWithTheirKinds) {
  sdk.status = "UnavailableMissing";
  Analytics::SendEvent("first", {{"int", 12}, {"double", 3.0}, {"long", std::int64_t{40}}, {"absent", {}}});
  Initialize();
  StepSeconds(7);
  EXPECT_THAT(sdk.events, IsEmpty());
  Pause();

  // This launch ends before the file is read, and must leave it alone.
  Restart();
  Quit();

  sdk.status = "Available";
  Restart();
  Analytics::SendEvent("splash");
  Initialize();
  Quit();
  Restart();
  Initialize();
  StepSeconds(7);
  // The second launch quits before Initialize and adds no account link, so the three links stand
  // for the first, third and fourth launches.
  ASSERT_THAT(Logged(), ElementsAre("first", "account_link", "splash", "account_link", "account_link"));
  // The kinds survive the disk: the int arrives as text, the double and the long as numbers, and
  // the absent value as an empty text.
  EXPECT_THAT(sdk.events[0].parameters, ElementsAre(SdkParameter{"int", "12"}, SdkParameter{"double", 3.0},
                                                    SdkParameter{"long", 40}, SdkParameter{"absent", ""}));
}

TEST_F(SdkAnalyticsTest, ADamagedListCostsOnlyItself) {
  platform::ReplaceFile(desktop.GetFolders().data / "kivo_anx_firebase", "\x82\x82");
  Initialize();
  StepSeconds(7);
  // The new link still arrives, so the unreadable file stops neither start-up nor flushing.
  EXPECT_THAT(Logged(), ElementsAre("account_link"));
}

}  // namespace
}  // namespace lark
