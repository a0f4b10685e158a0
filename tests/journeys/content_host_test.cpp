/*
 * Runs the game against a scripted content server. The fixture takes the first level out of the
 * local texts and publishes it in a remote bundle, so the level text in play shows where it came
 * from. A remote catalogue maps addresses to bundles, and a config value names the catalogue
 * version for the current build. The tests then make the content endpoint fail, recover or serve a
 * bad level order, and compare the level text in use with the served or the packed one.
 */
#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "journeys/online_journey.h"
#include "platform/desktop/desktop_content.h"
#include "platform/desktop/desktop_device.h"

namespace lark {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The first level comes from a downloaded bundle of catalogue version 7.
class ContentHost : public test::OnlineJourney {
 protected:
  ContentHost() {
    // The 7 in this path has to agree with the version set in CatalogVersion below. PublishOrder
    // repeats the path so that its files take the place of these.
    const std::string folder = Device().Get<platform::DesktopDevice>().app.packageId + "/Android/7/Android/";
    Device().Get<platform::DesktopContent>().texts.erase("MainLevels99/level1.txt");
    Backend().Publish(folder + "first.bundle", Json{{"MainLevels99/level1.txt", level}}.dump());
    Backend().Publish(folder + "remote_catalog.json", R"({"bundles": [
        {"key": "first.bundle", "id": "https://host/first.bundle", "addresses": ["MainLevels99/level1.txt"]},
        {"key": "levels.bundle", "id": "levels.bundle", "addresses": ["*"]}]})");
    // The version is read inside an AppRun that ends with this lambda, before any test launches
    // the game.
    const int build = [] {
      const AppRun run;
      return VersionHelper::Version();
    }();
    // The doubled braces are fmt escapes: build 12 gives {"CatalogDictionary":{"vqn-b12":"7"}}.
    SetConfig("CatalogVersion", fmt::format(R"({{"CatalogDictionary":{{"vqn-b{}":"7"}}}})", build));
  }

  // Serves this in the bundle in place of the level order.
  void PublishOrder(const std::string& order) {
    const std::string folder = Device().Get<platform::DesktopDevice>().app.packageId + "/Android/7/Android/";
    Device().Get<platform::DesktopContent>().texts.erase("MainLevels99/level_data.json");
    // The level text goes in again, because this bundle takes the name of the one that the
    // constructor published.
    Backend().Publish(folder + "first.bundle",
                      Json{{"MainLevels99/level1.txt", level}, {"MainLevels99/level_data.json", order}}.dump());
    Backend().Publish(folder + "remote_catalog.json", R"({"bundles": [
        {"key": "first.bundle", "id": "https://host/first.bundle",
         "addresses": ["MainLevels99/level1.txt", "MainLevels99/level_data.json"]},
        {"key": "levels.bundle", "id": "levels.bundle", "addresses": ["*"]}]})");
  }

  // The trailing spaces make this differ from TinyLevel() byte for byte, so a match points to the
  // published copy. As a member initializer it is ready before the constructor body uses it.
  const std::string level = TinyLevel() + "   ";
};

TEST_F(ContentHost, WhileTheHostFailsThePlayerIsOfferedARetryAndGetsInOnceItAnswers) {
  constexpr const char* kRetry = "ConnectionProblemsScreenInitial/Continue";
  Service("backend", {{"endpoint", "content"}, {"status", 503}});
  SkipConsent();
  Launch();
  WaitUntil([&] { return CanTap(kRetry); }, "the retry");
  Wait(1);
  Snapshot("content_host_fails");
  Tap(kRetry);
  Service("backend", {{"endpoint", "content"}, {"status", 404}});
  TapWhenReady(kRetry);  // tried again at once, and failed again
  EXPECT_EQ(State().scene, "Initial");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to load remote catalog: ")));

  WaitUntil([&] { return CanTap(kRetry); }, "the retry");
  Service("backend", {{"endpoint", "content"}});
  // Counted just before the tap, so that a rise within 0.2 seconds comes from the tap and not from
  // the timed attempt.
  const std::size_t asked = Count(Endpoint::Content);
  Tap(kRetry);
  Wait(0.2f);  // well within the wait between attempts
  EXPECT_GT(Count(Endpoint::Content), asked);
  Settle();
  EXPECT_EQ(State().scene, "Game");
  EXPECT_EQ(LevelAddressableHelper::LevelDataString(), level);
  TakeErrors();
}

TEST_F(ContentHost, TheOfferGoesOnceTheContentArrivesByItself) {
  // Two requests fail and the next is answered, so the test needs no tap on the retry.
  Service("backend", {{"endpoint", "content"}, {"status", 503}, {"times", 2}});
  SkipConsent();
  Launch();
  WaitUntil([&] { return IsOpen("ConnectionProblemsScreenInitial"); }, "the offer");
  Settle();
  EXPECT_EQ(State().scene, "Game");
  EXPECT_FALSE(IsOpen("ConnectionProblemsScreenInitial"));
  EXPECT_EQ(LevelAddressableHelper::LevelDataString(), level);
  TakeErrors();
}

TEST_F(ContentHost, ADownloadedLevelOrderThatNoLevelCanBePlayedByGivesWayToThePackedLevels) {
  // An m of -1 lies below the lower bound of 0, so the downloaded order is refused and the packed
  // text is expected in place of the published one.
  PublishOrder(R"({"b":[{"n":1,"c":10,"m":-1}]})");
  StartPastConsent();
  EXPECT_EQ(State().scene, "Game");
  EXPECT_EQ(LevelAddressableHelper::LevelDataString(), Assets::TryRead("levels/MainLevels99/level1.txt"));
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr(R"("m": -1, outside 0 to 10000; playing the packed levels instead)")));
}

}  // namespace
}  // namespace lark
