/*
 * Runs the server analytics path from SendEvent to the request body, with FakeServer in place of
 * the network. An event is wrapped in an envelope, queued, sent and, after a failure, retried; the
 * queue is kept in event_queue.json so that a later launch can go on with it. StartUp puts the
 * server and settings in place and starts the sender, and has to be repeated after a launch. The
 * tests steer the sender through server.status and read the recorded requests and the file.
 */
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "engine/core/time.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/kivo_analytics.h"
#include "framework/analytics/server_analytics_platform.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/levels/level_type.h"
#include "framework/utility/text_utils.h"
#include "platform/backend_settings.h"
#include "platform/files.h"
#include "platform/http.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using namespace testing;

// Answers at once with the current status and records each request, so a test can change status
// between two attempts to let a retry succeed.
struct FakeServer : platform::HttpClient {
  Answer<platform::HttpResponse> Send(platform::HttpRequest request) override {
    bodies.push_back(Json::parse(request.body));
    names.push_back(bodies.back()["event_name"]);
    seconds.push_back(static_cast<int>(Time::Now()));
    const Answer<platform::HttpResponse> answer;
    answer.Resolve({.status = status});
    return answer;
  }
  bool IsReachable() const override { return true; }

  int status = 200;
  std::vector<Json> bodies;
  std::vector<std::string> names;
  std::vector<int> seconds;
};

class ServerAnalyticsTest : public test::PlatformTest {
 protected:
  // A second call adds nothing.
  static void AddPlatform() { Analytics::AddPlatform(std::make_shared<ServerAnalyticsPlatform>()); }
  void StartUp() {
    platform::Services::Install<platform::HttpClient>(server);
    platform::Services::Install(settings);
    AddPlatform();
    KivoAnalytics::InitializeOnLoad();
  }
  Json Stored() const { return Json::parse(ReadFile(file).value_or("null")); }

  FakeServer server;
  platform::BackendSettings settings;
  const std::filesystem::path file = desktop.GetFolders().data / "event_queue.json";
};

TEST_F(ServerAnalyticsTest, TheEnvelopeCarriesTheCustomSetAsTexts) {
  StartUp();
  AddPlatform();
  // What this handler adds goes to the SDK's copy of the event and not into the server's envelope.
  AnalyticsManager::GatherAnyEventParameters().Subscribe(
      Owner::App(), [](const std::string&, Parameters& parameters) { parameters.Set("sdk_only", 1); });
  AnalyticsManager::GatherAnyEventCustomParameters().Subscribe(
      Owner::App(), [](Parameters& custom) { custom.Add("ab_name", std::optional<std::string>()); });

  AnalyticsManager::SendEvent("custom_ad_impression");
  // The name "both" is in both sets with different values: the envelope takes the custom one,
  // True, and the SDK the plain one, sdk.
  AnalyticsManager::SendEvent("win", {{"main_level_index", 7}, {"both", "sdk"}, {"user_id", "given"}},
                              {{"both", true}, {"time", TimeSpan::FromSeconds(61)}, {"type", LevelType::Hard}});
  Analytics::SendEvent("direct", {{"bytes", "\xff"}});
  Step(5);

  // The SDK gets custom_ad_impression too, which is why win is event 1 there but body 0 here.
  ASSERT_THAT(server.names, ElementsAre("win", "direct"));
  const Json& win = server.bodies[0];
  EXPECT_EQ(win["event_parameters"],
            R"({"both":"True","time":"00:01:01","type":"Hard","main_level_index":"7","user_id":"given","ab_name":""})");
  EXPECT_EQ(win["event_order"], 1);
  EXPECT_EQ(win["level_index"], 7);
  EXPECT_EQ(win["user_id"], KivoIdHelper::GetID());
  EXPECT_EQ(win["local_date_time"], "2025-06-04 10:00:00");
  EXPECT_EQ(server.bodies[1]["event_parameters"], "{\"bytes\":\"\uFFFD\"}");
  EXPECT_EQ(TakeEvents()[1]["parameters"],
            Json({{"main_level_index", 7}, {"both", "sdk"}, {"user_id", "given"}, {"sdk_only", 1}}));
  EXPECT_ANY_THROW(AnalyticsManager::SendEvent("wrong", {{"attempt_count", "1"}}));
}

TEST_F(ServerAnalyticsTest, TheCustomSetsTextIsTheLibrarysWhateverItHolds) {
  const Parameters sets[] = {
      {},
      {{"level", 7}, {"won", true}, {"time", TimeSpan::FromSeconds(61)}, {"type", LevelType::Hard}, {"none", {}}},
      {{"share", 0.25}, {"big", std::int64_t{1} << 40}, {"spaced out", " a b "}},
      {{"quote", "say \"hi\""}},
      {{"slash", "a\\b"}},
      {{"lines", "a\nb\tc\x01"}},
      {{"delete", "\x7f"}},
      {{"accent", "caf\u00e9"}},
      {{"broken", "\xff\xfe"}},
      {{"key \"quoted\"", "plain"}},
      {{"plain", "x"}, {"last", "\x1f"}},
  };
  for (const Parameters& set : sets) {
    // The direct text has to match the one made by way of the dictionary character for character,
    // so the sets stress escapes, control characters, accents and broken UTF-8.
    const std::string expected = DictionaryToJson(ServerAnalyticsPlatform::ConvertParameters(set));
    EXPECT_EQ(ServerAnalyticsPlatform::CustomParametersJson(set), expected);
  }
}

TEST_F(ServerAnalyticsTest, AFailingEventBacksOffAndIsDroppedAfterSixAttempts) {
  StartUp();
  server.status = 500;
  Analytics::SendEvent("a");
  StepSeconds(40);
  // The waits double, 1, 2, 4, 8 and 16 seconds, which puts the sixth and last attempt at second
  // 31.
  EXPECT_THAT(server.seconds, ElementsAre(0, 1, 3, 7, 15, 31));
  EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Event failed permanently: a")));

  server.names.clear();
  Analytics::SendEvent("b");
  Analytics::SendEvent("c");
  StepSeconds(0.5f);
  server.status = 200;
  StepSeconds(1);
  // A failed event does not hold up the next: c goes out before b is tried again.
  EXPECT_THAT(server.names, ElementsAre("b", "c", "b"));
}

TEST_F(ServerAnalyticsTest, NeitherAnEarlyEventNorTheOneInFlightIsLostToAKill) {
  AddPlatform();
  Analytics::SendEvent("early");
  StartUp();
  server.status = 500;
  Analytics::SendEvent("waiting");
  Step(10);
  Pause();
  Analytics::SendEvent("while paused");
  // The event sent after the pause must be in the file as well, without a second pause or a quit
  // to save it.
  Kill();
  ASSERT_EQ(Stored().size(), 3u);
  EXPECT_EQ(Stored()[0]["QueuedAt"], "2025-06-04T10:00:00Z");

  server = {};
  Launch();
  StartUp();
  Step(10);
  EXPECT_THAT(server.names, ElementsAre("early", "waiting", "while paused"));
  Quit();
  EXPECT_EQ(Stored(), Json::array());
}

TEST_F(ServerAnalyticsTest, AFailedSaveIsTriedAgainWithoutAFurtherChange) {
  StartUp();
  KivoAnalytics::StopSending();
  Analytics::SendEvent("a");
  // A directory in the file's place makes the write fail; once it is gone, the next save has to
  // succeed with no new event.
  std::filesystem::create_directory(file);
  StepSeconds(31);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to save queue to ")));
  std::filesystem::remove(file);
  StepSeconds(30);
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(ServerAnalyticsTest, OddQueueFilesNeverStopTheSender) {
  // Empty files, null and entries without an event are passed over silently, while text that
  // cannot be read as a list of entries logs one error.
  const std::pair<const char*, std::size_t> filesAndErrors[] = {
      {"", 0}, {"null", 0}, {R"([{"Event":null},{}])", 0}, {R"([{"Event":{"event_na)", 1}, {"{}", 1}, {"[7]", 1}};
  for (const auto& [text, errors] : filesAndErrors) {
    Relaunch();
    platform::ReplaceFile(file, text);
    server = {};
    StartUp();
    Analytics::SendEvent("new");
    Step(10);
    EXPECT_THAT(server.names, ElementsAre("new")) << text;
    EXPECT_EQ(TakeErrors().size(), errors) << text;
  }
}

TEST_F(ServerAnalyticsTest, AnOverfullQueueLosesItsOldestEntries) {
  Json entries;
  for (int i = 0; i < 1200; ++i) entries.push_back({{"Event", Json::object()}, {"EventId", std::to_string(i)}});
  platform::ReplaceFile(file, entries.dump());
  StartUp();
  Analytics::SendEvent("new");
  Quit();
  const Json stored = Stored();
  EXPECT_EQ(stored.size(), 1000u);
  // 1200 stored and one new make 1201, so the 201 oldest, 0 to 200, are dropped.
  EXPECT_EQ(stored[0]["EventId"], "201");
}

}  // namespace
}  // namespace lark
