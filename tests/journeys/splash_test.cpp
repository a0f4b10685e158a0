/*
 * Plays the start-up sequence from launch to the first level against simulated services, and
 * checks what the player is shown, what is sent and what survives on the device. A test usually
 * sets a service or preference first, starts the game, answers whatever screen stopped the
 * sequence, and then reads the collected events, errors and request bodies. A fault has to be in
 * place before the start it is meant for. Taking events removes them, so a take also marks the
 * point from which the next one counts. Stored state carries over from one start to the next
 * within a test, which is how the kill, retry and repeat cases work.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "backend/handles.h"
#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "framework/analytics/analytics.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/utility/network_checker.h"
#include "journeys/online_journey.h"
#include "platform/desktop/desktop_content.h"
#include "platform/desktop/desktop_device.h"
#include "platform/files.h"

namespace lark {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Splash = test::OnlineJourney;

// The version is read while a local AppRun is alive, which lets a test ask for it before it has
// started the game itself.
int BuildNumber() {
  const AppRun run;
  return VersionHelper::Version();
}

TEST_F(Splash, AFreshInstallAsksForConsentOnceAndReachesLevelOne) {
  Service("tracking", {{"status", "Denied"}});
  Start();
  Snapshot("consent");
  EXPECT_THAT(State().buttons, ElementsAre("ConsentScreen/Accept"));
  // Even the login waits for the answer, so no user exists on the backend while this screen is
  // open.
  EXPECT_EQ(Count(Endpoint::Login), 0);
  // Only the country that decides which consent is asked goes out before it; the starter skins granted at start-up
  // follow the answer.
  const Json early = TakeEvents();
  ASSERT_EQ(early.size(), 1) << early.dump();
  EXPECT_EQ(early[0]["name"], "country_code_received");
  EXPECT_EQ(early[0]["custom_parameters"]["country_code"], "CA");
  TapAndSettle("ConsentScreen/Accept");
  EXPECT_EQ(State().scene, "Game");
  // Each pair names an event and the parameter to print after it; an empty parameter prints the
  // name alone. The order is checked too: the three skin grants, made before the answer, must come
  // out ahead of consent_accepted.
  EXPECT_THAT(TakeEventsWith({{"inventory_gain", "source"},
                              {"consent_accepted", "regulation"},
                              {"att", "status"},
                              {"user_find", ""},
                              {"config_receive", ""},
                              {"asset_bundle_received", "catalog_version"},
                              {"scene_load", "cur_scene"}}),
              ElementsAre("inventory_gain skin_migration", "inventory_gain skin_migration",
                          "inventory_gain skin_migration", "consent_accepted standard", "att Denied", "user_find",
                          "config_receive", "asset_bundle_received 1", "scene_load Game"));
  EXPECT_EQ(LastBody(Endpoint::Login)["install_date"], -1);
  EXPECT_EQ(LastBody(Endpoint::Config)["cohort_day"], 0);
  EXPECT_EQ(LastBody(Endpoint::Event)["user_id"], UserId());

  Quit();
  EXPECT_THAT(ReadFile(Device().GetFolders().data / "logs/game.log").value(), HasSubstr(R"("session_id":"***")"));
  Start();
  // No tap this time: the answer given in the first run is stored, so the second start goes
  // straight to the level.
  EXPECT_EQ(State().scene, "Game");
}

// What is held for the answer is the player's record as much as what it reports, and survives a kill with it.
TEST_F(Splash, AKillOnTheConsentScreenLosesNoHeldEvent) {
  Start();
  ASSERT_THAT(State().buttons, ElementsAre("ConsentScreen/Accept"));
  Kill();
  Start();
  ASSERT_THAT(State().buttons, ElementsAre("ConsentScreen/Accept"));
  const Json early = TakeEvents();
  // Nothing was taken before the kill, so the country event of each start is here: one from the
  // killed run and one from this one.
  ASSERT_EQ(early.size(), 2) << early.dump();
  EXPECT_EQ(early[1]["name"], "country_code_received");
  TapAndSettle("ConsentScreen/Accept");
  // Three grants, not six and not none: the killed run's held events are kept, and the second
  // start does not grant the skins again.
  EXPECT_THAT(TakeEventsWith({{"inventory_gain", "source"}, {"consent_accepted", "regulation"}}),
              ElementsAre("inventory_gain skin_migration", "inventory_gain skin_migration",
                          "inventory_gain skin_migration", "consent_accepted standard"));
  EXPECT_EQ(Prefs().value("AnalyticsHeldEvents", ""), "");
}

TEST_F(Splash, WithTheBackendDownItOffersARetryUntilThatWorks) {
  Service("backend", {{"down", true}});
  Start();
  Snapshot("no_connection");
  TapAndSettle("ConnectionProblemsScreenInitial/Continue");
  EXPECT_THAT(State().buttons, ElementsAre("ConnectionProblemsScreenInitial/Continue"));
  // One error comes from the start and one from the retry, which shows that Continue really tried
  // again and did not just redraw the screen.
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No internet connection")).Times(2));

  Service("backend", {{"down", false}});
  TapAndSettle("ConnectionProblemsScreenInitial/Continue");
  TapAndSettle("ConsentScreen/Accept");
  EXPECT_TRUE(IsPastSplash());

  // Past the splash a lost network has a popup of its own. The network is still unreachable when
  // Continue is tapped, and the popup must close all the same.
  Service("network", {{"reachable", false}});
  ASSERT_FALSE(NetworkChecker::CheckFunc());
  NetworkChecker::OnFail();
  Settle();
  Tap("ConnectionProblems/Continue");
  EXPECT_FALSE(IsOpen("ConnectionProblems"));
}

// Any process on the machine can connect to the game's ports and then send nothing.
TEST_F(Splash, ConnectionsThatAnotherProcessHoldsOpenKeepNoOneOut) {
  StartPastConsent();
  Quit();
  // Declared outside the loops so that all 400 connections, 200 to each of two ports, are still
  // held when the game starts below.
  std::vector<backend::Descriptor> idle;
  for (const char* door : {"api_url", "content_url"}) {
    const std::string url = Service("backend")[door];
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1))), .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < 200; ++i) {
      // The reference is good only until the next emplace_back, which may move the vector's
      // elements, so it is used within this pass.
      const backend::Descriptor& socket = idle.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
      ASSERT_EQ(connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
  }
  Start();
  EXPECT_TRUE(IsPastSplash());
  EXPECT_FALSE(IsOpen("ConnectionProblemsScreenInitial"));
}

TEST_F(Splash, AnErrorInTheSequenceOffersARetryToo) {
  // A destination of events that fails as the configuration arrives.
  struct FailingPlatform : IAnalyticsPlatform {
    void SendEvent(const std::string& name, const Parameters&, const Parameters&, BackendEvent&) override {
      // Fails only for config_receive and only while the flag is set; other events pass, so the
      // sequence gets as far as the configuration.
      Require(!fails || name != "config_receive", "broken");
    }
    bool fails = true;
  };
  SkipConsent();
  // Launching and settling are separate steps here, because the platform has to be added before
  // the sequence reaches config_receive.
  Launch();
  const auto failing = std::make_shared<FailingPlatform>();
  Analytics::AddPlatform(failing);
  Settle();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
  failing->fails = false;
  TapAndSettle("ConnectionProblemsScreenInitial/Continue");
  EXPECT_TRUE(IsPastSplash());
}

TEST_F(Splash, NoBadAnswerAfterTheCountryHoldsItOrCostsProgress) {
  StartPastConsent();
  InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 777);
  Settle();
  const std::string user = UserId();

  const Json faults[] = {{{"status", 500}}, {{"drop", true}}, {{"body", "{}"}}, {{"body", "[null"}}, Json::object()};
  // Taken by value, as the loop below writes an endpoint into it.
  for (Json fault : faults) {
    SCOPED_TRACE(fault.dump());
    Quit();
    // The empty object stands for slow answers instead of wrong ones. This test has to come before
    // the inner loop, after which no fault is empty. The delays are set in the last round, so they
    // cannot touch the other four.
    if (fault.empty()) Service("network", {{"delays", {{"/user", 60}, {"/inventory", 60}}}});
    for (const char* endpoint : {"login", "get_inventory", "set_inventory", "config"}) {
      fault["endpoint"] = endpoint;
      Service("backend", fault);
    }
    Start();
    EXPECT_TRUE(IsPastSplash());
    EXPECT_EQ(UserId(), user);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), 777);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to get user data! ")));
  }
}

TEST_F(Splash, AReinstallGetsItsUserAndProgressBack) {
  StartPastConsent();
  LevelHelper::SetLevelIndex(2);
  InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 777);
  Settle();
  const std::string user = UserId();
  // A kill gives the game no orderly exit, so whatever is restored below had to be stored away by
  // the time Settle returned.
  Kill();
  Service("folders", {{"reinstall", true}});

  Start();
  TapAndSettle("ConsentScreen/Accept");
  EXPECT_EQ(UserId(), user);
  EXPECT_EQ(LevelHelper::GetLevelIndex(), 2);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), 777);
}

TEST_F(Splash, ABlockedUserIsWipedOnlyOnceTheirSuccessorExists) {
  StartPastConsent();
  InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 777);
  const std::string blocked = UserId();
  Quit();
  const platform::AppFolders& folders = Device().GetFolders();
  platform::ReplaceFile(folders.data / "deep/old.json", "old");
  platform::ReplaceFile(folders.state / "outside/kept", "kept");
  // The link leads from a folder that is wiped to one that must be kept. A wipe that followed
  // links would delete outside/kept along with it.
  std::filesystem::create_directory_symlink(folders.state / "outside", folders.cache / "link");
  // Two failures cover the start and the first Continue; the second Continue then creates the
  // successor. Until that moment the blocked user and the old files must both still be there.
  Service("backend",
          {{"user", blocked}, {"blocked", true}, {"endpoint", "create_user"}, {"status", 500}, {"times", 2}});
  Service("analytics_sdk", {{"installation_fails", true}});
  TakeEvents();

  Start();
  Snapshot("failure");
  TapAndSettle("ResultScreen/Continue");
  EXPECT_EQ(UserId(), blocked);
  EXPECT_TRUE(exists(folders.data / "deep/old.json"));
  TapAndSettle("ResultScreen/Continue");
  TapAndSettle("ConsentScreen/Accept");

  EXPECT_TRUE(IsPastSplash());
  EXPECT_NE(UserId(), blocked);
  EXPECT_THAT(TakeEventsWith({{"user_find", "user_id"}, {"create_user", "user_id"}}),
              ElementsAre("user_find " + blocked, "create_user " + UserId()));
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1),
            InventoryHelper::GetDefaultValue(InventoryItemType::Currency1));
  EXPECT_FALSE(exists(folders.data / "deep"));
  EXPECT_TRUE(exists(folders.state / "outside/kept"));
  // The analytics installation could not be deleted, yet the wipe went on to its end: that failure
  // is reported, not fatal.
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to delete the analytics installation")));
  Quit();
  const std::string log = ReadFile(folders.data / "logs/game.log").value();
  EXPECT_THAT(log, HasSubstr("[Wipe] Done."));
  EXPECT_THAT(log, Not(HasSubstr(blocked)));
}

// The successor of a blocked user is a new player, whom nothing reports on before their own answer, kill or not.
TEST_F(Splash, NothingLeavesBetweenAWipeAndTheNewConsent) {
  StartPastConsent();
  const std::string blocked = UserId();
  Quit();
  Service("backend", {{"user", blocked}, {"blocked", true}});
  TakeEvents();

  Start();
  ASSERT_THAT(State().buttons, ElementsAre("ConsentScreen/Accept"));
  std::vector<std::string> early;
  for (const Json& event : TakeEvents()) early.push_back(event["name"]);
  EXPECT_THAT(early, Not(Contains("user_find")));
  EXPECT_THAT(early, Not(Contains("popup_open")));
  Kill();

  Start();
  ASSERT_THAT(State().buttons, ElementsAre("ConsentScreen/Accept"));
  EXPECT_THAT(TakeEventsWith({{"user_find", "user_id"}, {"popup_open", ""}}), ElementsAre()) << "still held";
  TapAndSettle("ConsentScreen/Accept");
  EXPECT_TRUE(IsPastSplash());
  // The blocked user's own user_find was held through both the wipe and the kill, and leaves only
  // now, ahead of the successor's.
  EXPECT_THAT(TakeEventsWith({{"user_find", "user_id"}}), ElementsAre("user_find " + blocked, "user_find " + UserId()));
}

TEST_F(Splash, AForcedUpdateHoldsItUntilANewerVersionStarts) {
  // Versions compare part by part as numbers: 9 is below 10, so 1.9.5 is older than 1.10. Compared
  // as text it would count as newer and no update would be forced.
  Service("device", {{"app_version", "1.9.5"}});
  Service("backend", {{"force_update_version", "1.10"}});
  // Records a build one below this one, so that getting past the splash counts as an update and
  // user_updated is sent.
  SetPref("KivoVersion", BuildNumber() - 1);
  StartPastConsent();
  Snapshot("force_update");
  TapAndSettle("ForceUpdateScreen/Update");
  EXPECT_THAT(State().buttons, ElementsAre("ForceUpdateScreen/Update"));
  EXPECT_EQ(Service("other_apps")["opened_urls"][0],
            "market://details?id=" + Device().Get<platform::DesktopDevice>().app.packageId);

  Service("device", {{"app_version", "1.10"}});
  // The second start shows that the update is reported once and not at each launch.
  for (int start = 0; start < 2; ++start) {
    Quit();
    Start();
    EXPECT_TRUE(IsPastSplash());
  }
  EXPECT_THAT(TakeEventsWith({{"force_update_popup_shown", ""}, {"user_updated", "updateMode"}}),
              ElementsAre("force_update_popup_shown", "user_updated force"));
}

TEST_F(Splash, ARemoteCatalogueSuppliesTheLevelThatIsPlayed) {
  // The 7 in this path is the catalogue version that the configuration below assigns to this
  // build.
  const std::string folder = Device().Get<platform::DesktopDevice>().app.packageId + "/Android/7/Android/";
  // The trailing spaces set this text apart from a plain TinyLevel(), and the final comparison
  // also proves that nothing trims it.
  const std::string level = TinyLevel() + "   ";
  // Without the local copy, the level can come only from the published bundle.
  Device().Get<platform::DesktopContent>().texts.erase("MainLevels99/level1.txt");
  Backend().Publish(folder + "first.bundle", Json{{"MainLevels99/level1.txt", level}}.dump());
  Backend().Publish(folder + "remote_catalog.json", R"({"bundles": [
      {"key": "first.bundle", "id": "https://host/first.bundle", "addresses": ["MainLevels99/level1.txt"]},
      {"key": "levels.bundle", "id": "levels.bundle", "addresses": ["*"]}]})");
  // Doubled braces are fmt's escape for single ones: build 309 gives
  // {"CatalogDictionary":{"vqn-b309":"7"}}.
  SetConfig("CatalogVersion", fmt::format(R"({{"CatalogDictionary":{{"vqn-b{}":"7"}}}})", BuildNumber()));
  StartPastConsent();
  EXPECT_EQ(State().scene, "Game");
  EXPECT_EQ(LevelAddressableHelper::LevelDataString(), level);
}

TEST_F(Splash, TheDoNotSellWordingLeadsToItsOwnScreenAndBack) {
  Service("backend", {{"show_do_not_sell", true}});
  SetPref("IsApplovinDoNotSell", 1);
  Start();
  Snapshot("consent_ccpa");
  // The stored choice is passed on while the consent screen is still open, before any new answer.
  EXPECT_EQ(Service("ad_privacy")["do_not_sell"], true);
  TapLink("ConsentCCPAScreen");
  Settle();
  Snapshot("ccpa");
  TapAndSettle("ConsentCCPAScreen/Back");
  EXPECT_THAT(State().buttons, ElementsAre("ConsentScreen/Accept"));
  TapLink("ConsentCCPAScreen");
  Settle();
  TapAndSettle("ConsentCCPAScreen/Accept");
  EXPECT_TRUE(IsPastSplash());
  EXPECT_THAT(TakeEventsWith({{"consent_accepted", "regulation"}}), ElementsAre("consent_accepted ccpa"));
}

TEST_F(Splash, InABannerCountryEveryAnswerOfTheSdkEndsTheStep) {
  Service("backend", {{"show_user_centrics", true}});
  Service("consent", {{"banner_required", false}});
  SetPref("IsApplovinDoNotSell", 1);
  Start();
  EXPECT_TRUE(IsPastSplash());

  Quit();
  Service("consent", {{"banner_required", true}, {"error", "offline"}});
  Start();
  // When the SDK reports an error, the game's own consent screen takes the banner's place.
  TapAndSettle("ConsentScreen/Accept");
  EXPECT_TRUE(IsPastSplash());

  Quit();
  // Only the error is cleared; the banner is still required from the step before. It is shown
  // although the game's own screen was accepted in the last run.
  Service("consent", {{"error", ""}});
  Start();
  Snapshot("banner");
  TapAndSettle("ConsentBanner/Deny");
  EXPECT_EQ(Prefs()["IsApplovinDoNotSell"], 0);

  Quit();
  Start();
  EXPECT_TRUE(IsPastSplash());
  // One event for all the starts so far, carrying the denial: the start after it neither asks nor
  // reports again.
  EXPECT_THAT(TakeEventsWith({{"usercentrics", "consents"}}), ElementsAre(HasSubstr(R"("Crash reports":"False")")));

  Quit();
  Service("backend", {{"user", UserId()}, {"blocked", true}});
  Start();
  // The denial belonged to the blocked user, so the successor is asked afresh.
  TapAndSettle("ConsentBanner/Accept");
  EXPECT_TRUE(IsPastSplash());
}

}  // namespace
}  // namespace lark
