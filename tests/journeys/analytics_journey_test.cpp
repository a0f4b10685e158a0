#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "framework/analytics/analytics.h"
#include "support/journey_test.h"

namespace lark {
namespace {

using namespace testing;
using AnalyticsJourney = test::JourneyTest;

TEST_F(AnalyticsJourney, AnEventThatTheBackendRefusedArrivesAfterAKill) {
  // The sender needs no more of the game than the splash, which waits at the consent screen throughout. The entry
  // would hold the event until consent, so it goes to the core.
  Service("backend", {{"endpoint", "event"}, {"status", 503}});
  Launch();
  Analytics::SendEvent("probe", {{"answer", 42}});
  Wait(2);
  Pause();
  Kill();

  Service("backend", {{"endpoint", "event"}});
  Launch();
  Wait(5);
  Quit();
  const Json report = Service("backend");
  EXPECT_EQ(std::ranges::count_if(report.at("requests"),
                                  [](const Json& request) {
                                    const std::string body = request.at("body");
                                    return request.at("status") < 300 && body.find("\"probe\"") != std::string::npos;
                                  }),
            1);
  EXPECT_THAT(ReadFile(Device().GetFolders().data / "logs" / "game.log").value(),
              HasSubstr("Successfully sent event: probe"));
}

}  // namespace
}  // namespace lark
