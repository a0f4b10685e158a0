/*
 * Plays rewarded ads, interstitials and banners against a scripted ads service and checks answers,
 * loads, events and saved counters. A test scripts the services and sets its preconditions, then
 * calls Start with a configuration; Ask sends a request whose answer lands in answers, and Watch
 * also steps until the ad is over. The service counts loads by ad unit, which shows when an ad was
 * replaced or a load retried. Preferences and inventory carry over a KillAndLaunch, so counters
 * and tickets can be followed across runs.
 */
#include "engine/core/time.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/privacy/user_block_manager.h"
#include "platform/consent.h"
#include "platform/preferences.h"
#include "services/ads/ad_analytics.h"
#include "services/ads/ad_manager.h"
#include "services/ads/axon_event_tracker.h"
#include "services/ads/banner_ad_helper.h"
#include "services/ads/external_networks_adapter.h"
#include "services/ads/no_ad_banner_container.h"
#include "services/ads/skip_ad_ticket_adapter.h"
#include "support/level_events.h"
#include "support/services_test.h"

namespace lark::services {
namespace {

using enum AdShowResult;
using enum InventoryItemType;
using enum ShowAdRequestType;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kInterstitialUnit = "gridlark-interstitial";
constexpr const char* kRewardedUnit = "gridlark-rewarded";

class AdsTest : public test::ServicesTest {
 protected:
  // Ads last a tenth of a second here, short enough to end within the 14 frames that Watch steps.
  AdsTest() { Service("ads", {{"seconds", 0.1}}); }

  // Takes away the waiting time and the first level, so that a refused interstitial must have
  // another reason.
  static Config Unpaced(Config more = {}) {
    more.insert({{"InterstitialFrequency", "0"}, {"FirstInterLevel", "0"}});
    return more;
  }
  // Answers are collected in the order they arrive, which may differ from the order of the
  // requests.
  void Ask(ShowAdRequestType type, const char* trigger = "spot") {
    AdManagerAdapter::TriggerEvent(type, {trigger, "note"}, [this](AdShowResult result) { answers.push_back(result); });
  }
  // The one answer that a request must get, with the buttons free again.
  AdShowResult Watch(ShowAdRequestType type) {
    answers.clear();
    Ask(type);
    Step(14);
    EXPECT_EQ(answers.size(), 1);
    EXPECT_FALSE(AreButtonsBlocked());
    return answers.at(0);
  }
  static void Raise(GameEventType type) { test::RaiseLevelEvent(type); }
  // A unit that was never loaded has no entry and counts as 0.
  int Loads(const char* unit) { return Service("ads").at("loads").value(unit, 0); }
  Json Banner() { return Service("ads").at("banner"); }
  static bool HasPlaceholder() { return Scene::FindActive<NoAdBannerContainer>(); }

  std::vector<AdShowResult> answers;
};

TEST_F(AdsTest, ASilentSdkHoldsOnlyTheFirstLoadingScreenForAWhileAndServesWhenItComes) {
  Service("ads", {{"silent", true}, {"provider_consents", {{"89", false}}}});
  Start();
  EXPECT_FALSE(loadingEnded);
  Ask(Rewarded);
  // While the SDK is still silent a rewarded request succeeds at once, without an ad; nothing is
  // ready even seven seconds later.
  EXPECT_THAT(answers, ElementsAre(Success));
  StepSeconds(7);
  EXPECT_TRUE(loadingEnded);
  EXPECT_FALSE(AdManagerAdapter::IsAdReady(Rewarded));

  Service("ads", {{"silent", false}});
  Step(3);
  EXPECT_TRUE(AdManagerAdapter::IsAdReady(Rewarded) && AdManagerAdapter::IsAdReady(Interstitial));
  EXPECT_EQ(Loads(kRewardedUnit), 1);
  // The refused provider consent scripted at the top has become a data processing option.
  EXPECT_THAT(platform::AdPrivacy().dataProcessing.options, ElementsAre("LDU"));

  Service("ads", {{"silent", true}});
  KillAndLaunch();
  Start();
  // On the second launch the loading screen does not wait, although the SDK is silent again.
  EXPECT_TRUE(loadingEnded);
}

TEST_F(AdsTest, AdsStartWhateverTheAdQualitySdkDoes) {
  // The quality SDK in turn works, reports an error and never answers. Ads must be ready after
  // four seconds in each case.
  for (const Json& script : {Json::object(), Json{{"error", "bad key"}}, Json{{"silent", true}}}) {
    KillAndLaunch();
    Service("ad_quality", script);
    Start({{"AppHarbrEnabled", "true"}});
    StepSeconds(4);
    EXPECT_TRUE(AdManagerAdapter::IsAdReady(Rewarded)) << script;
    EXPECT_EQ(Service("header_bidding").at("started"), true);
  }
}

TEST_F(AdsTest, AnAdThatDoesNotAppearFailsItsRequestAndIsReplaced) {
  Start(Unpaced({{"AppHarbrEnabled", "true"}}));
  for (const auto& [service, key] : {std::pair{"ads", "display_fails"}, {"ad_quality", "blocked"}}) {
    for (const auto& [type, unit] : {std::pair{Rewarded, kRewardedUnit}, {Interstitial, kInterstitialUnit}}) {
      SCOPED_TRACE(fmt::format("{} {}", key, unit));
      // Taken anew for each pair, because the successful ad at the end of a round loads its
      // successor too.
      const int loads = Loads(unit);
      Service(service, {{key, true}});
      EXPECT_EQ(Watch(type), Failed);
      EXPECT_EQ(Loads(unit), loads + 1);
      Service(service, {{key, false}});
      EXPECT_EQ(Watch(type), Success);
    }
  }
  const int loads = Loads(kRewardedUnit);
  // An incident reported outside any request also discards the waiting ad and loads another.
  Service("ad_quality", {{"incident", "Rewarded"}});
  Step();
  EXPECT_EQ(Loads(kRewardedUnit), loads + 1);
}

TEST_F(AdsTest, AnAdThatIsMissingWhenAdQualityShowsItFailsItsRequest) {
  // Another network names a unit that the mediation SDK has not loaded.
  AdManagerExternalNetworksAdapter::FunctionsOf(AdType::Rewarded, Network::Amazon).show = [] { return "other"; };
  Start({{"AppHarbrEnabled", "true"}, {"AmazonAdsEnabled", "true"}});
  EXPECT_EQ(Watch(Rewarded), Failed);
  // The missing unit is loaded in response to the failed request.
  EXPECT_EQ(Loads("other"), 1);
}

TEST_F(AdsTest, ARewardedAdPaysOnlyWhenWatchedToItsEnd) {
  // Set before the start, so that interstitials are not even loaded; rewarded ads are unaffected.
  InventoryHelper::SetInventoryItem(NoAds, 1);
  Start();
  EXPECT_EQ(Loads(kInterstitialUnit), 0);
  TakeEvents();
  EXPECT_EQ(Watch(Rewarded), Success);
  const Json events = TakeEvents();
  std::vector<std::string> names;
  for (const Json& event : events) names.push_back(event.at("name"));
  // The closing ad_load belongs to the next ad, fetched once this one is over.
  ASSERT_THAT(names, ElementsAre("ad_start", "ad_impression", "custom_ad_impression", "ad_show", "ad_load"));
  EXPECT_EQ(events[0].at("parameters"), events[3].at("parameters"));
  EXPECT_EQ(events[0].at("parameters").at("trigger_id"), "spot");
  EXPECT_EQ(events[4].at("parameters").at("count_in_session"), "1");
  EXPECT_EQ(Service("attribution").at("ad_revenue").at(0).at("values").at("ad_type"), "Rewarded");

  Ask(Rewarded);
  Step(2);
  EXPECT_TRUE(AreButtonsBlocked());
  EXPECT_FALSE(AdManagerAdapter::IsAdReady(Rewarded));
  // Closes the ad before its end, which must give Failed, restore the time scale and leave the
  // impression count at 1, from the ad watched before.
  Service("ads", {{"close", true}});
  Step(20);
  EXPECT_THAT(answers, ElementsAre(Success, Failed));
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(platform::Prefs().GetInt("AdImpressionCountRewarded"), 1);

  // The callback throws. The error is logged once and the buttons must still come free.
  AdManagerAdapter::ShowRewardedAd({}, [](AdShowResult) { Fail("a faulty caller"); });
  Step(14);
  EXPECT_EQ(TakeErrors().size(), 1);
  EXPECT_FALSE(AreButtonsBlocked());
}

TEST_F(AdsTest, WithNothingLoadedARequestFailsAtOnce) {
  Service("ads", {{"no_fill", {"all"}}});
  Start(Unpaced());
  Ask(Interstitial);
  Ask(Rewarded);
  // Both answers are there without a frame being stepped.
  EXPECT_THAT(answers, ElementsAre(Failed, Failed));
  EXPECT_FALSE(AreButtonsBlocked());
  EXPECT_EQ(TakeEvent("ad_start_failed").at("parameters").at("ad_name"), "rewarded");
  EXPECT_EQ(Loads(kInterstitialUnit), 1);
  // The first load comes from the start, the second from the failed request. The interstitial
  // request above caused no such extra load.
  EXPECT_EQ(Loads(kRewardedUnit), 2);
  Step();
  EXPECT_THAT(Ui::VisibleTexts(), Contains("Ad not loaded yet"));
}

TEST_F(AdsTest, LoadRetriesBackOffAndOutliveScenes) {
  Service("ads", {{"no_fill", {"all"}}});
  Start();
  int loads = 1;
  // The wait doubles from 2 seconds up to 64 and stays there.
  for (const float delay : {2, 4, 8, 16, 32, 64, 64}) {
    // A scene change in each round would cancel a retry that belonged to the scene.
    Load(SceneType::Menu);
    // Stops half a second short to show that the retry does not come early.
    StepSeconds(delay - 0.5f);
    ASSERT_EQ(Loads(kInterstitialUnit), loads) << delay;
    StepSeconds(0.5f);
    ASSERT_EQ(Loads(kInterstitialUnit), ++loads) << delay;
    ASSERT_EQ(Loads(kRewardedUnit), loads) << delay;
  }
  Service("ads", {{"no_fill", Json::array()}});
  StepSeconds(64);
  Ask(Rewarded);
  Service("ads", {{"no_fill", {"all"}}});
  StepSeconds(2.5f);
  // The three are the retry that succeeds, the failed load after the ad was shown, and its retry 2
  // seconds later. Had the wait not started over after the success, the third would be missing.
  EXPECT_EQ(Loads(kRewardedUnit), loads + 3);
}

TEST_F(AdsTest, InterstitialsKeepTheirDistance) {
  Start({{"InterstitialFrequency", "2"}, {"FirstInterLevel", "2"}});
  // The level is high enough, so this failure comes from the distance, which counts from the
  // start.
  LevelHelper::SetLevelIndex(3);
  EXPECT_EQ(Watch(Interstitial), Failed);
  StepSeconds(2);
  // Now the distance is kept but the level is not: level 2 itself is still too early.
  LevelHelper::SetLevelIndex(2);
  EXPECT_EQ(Watch(Interstitial), Failed);
  LevelHelper::SetLevelIndex(3);
  EXPECT_EQ(Watch(Rewarded), Success);
  // A rewarded ad also starts the distance anew.
  EXPECT_EQ(Watch(Interstitial), Failed);
  StepSeconds(2);

  // An ad that outlasts the distance does not earn the next one.
  answers.clear();
  Service("ads", {{"seconds", 5}});
  Ask(Interstitial);
  StepSeconds(5.5f);
  // Half a second after the ad closed. Counted from its beginning, over 5 seconds ago, the
  // distance of 2 would have passed.
  Ask(Interstitial);
  StepSeconds(2);
  InventoryHelper::SetInventoryItem(NoAds, 1);
  Ask(Interstitial);
  EXPECT_THAT(answers, ElementsAre(Success, Failed, Failed));
}

TEST_F(AdsTest, OneLevelsFailuresShareOneInterstitial) {
  using enum GameEventType;
  // The rows build on each other. Starting the failed level again does not earn another ad,
  // whereas using the end game offer does, and so does a success before the next failure.
  const std::pair<std::vector<GameEventType>, AdShowResult> story[] = {
      {{LevelFail}, Success},
      {{}, Failed},
      {{LevelStart, LevelFail}, Failed},
      {{EndGameOfferUsed}, Success},
      {{LevelFail}, Failed},
      {{LevelStart}, Success},
      {{LevelSuccess, LevelFail}, Success},
  };
  Start(Unpaced());
  for (const auto& [events, answer] : story) {
    for (const GameEventType event : events) Raise(event);
    EXPECT_EQ(Watch(Interstitial), answer) << testing::PrintToString(events);
  }
}

TEST_F(AdsTest, Milestones) {
  Start(Unpaced());
  // One short of 40, so that a single ad reaches the milestone.
  platform::Prefs().SetInt("AdImpressionCountInterstitial", 39);
  Watch(Interstitial);
  // The 40th rewarded ad sends only the plain event; the 45th also sends one with its number.
  for (const int before : {39, 44}) {
    platform::Prefs().SetInt("AdImpressionCountRewarded", before);
    Watch(Rewarded);
  }
  EXPECT_FLOAT_EQ(platform::Prefs().GetFloat("ltv_ads_usd"), 0.038f);
  // The three revenues cause one event together, so it is not sent for each payment.
  for (const float revenue : {0.25f, 0.26f, 1.0f}) AdAnalytics::TrackAdRevenue(revenue);
  EXPECT_THAT(AttributionEvents(), ElementsAre("int_imp_40", "rew_imp", "rew_imp_45", "rew_imp", "ad_revenue_2"));
}

TEST_F(AdsTest, ATicketPaysForOneRequest) {
  Start();
  InventoryHelper::SetInventoryItem(SkipAdTicket, 1);
  Ask(Rewarded, "first");
  Ask(Rewarded, "first");
  Ask(Rewarded, "second");
  StepSeconds(1.1f);
  EXPECT_EQ(Count(SkipAdTicket), 0);
  // Of three requests in one frame, one has failed by now. The ticket is already spent, but
  // Skipped comes only within the next tenth of a second, followed by the failure of the last.
  EXPECT_THAT(answers, ElementsAre(Failed));
  StepSeconds(0.1f);
  EXPECT_THAT(answers, ElementsAre(Failed, Skipped, Failed));
  EXPECT_THAT(Service("ads").at("shows"), IsEmpty());
}

TEST_F(AdsTest, ASceneChangeOrAKillGivesTheTicketBack) {
  Start();
  InventoryHelper::SetInventoryItem(SkipAdTicket, 1);
  // Leaves the scene at once and halfway through the wait. The two seconds afterwards would reveal
  // a ticket that is still spent late.
  for (const int frames : {0, 30}) {
    Ask(Rewarded);
    Step(frames);
    Load(SceneType::Menu);
    StepSeconds(2);
    EXPECT_EQ(Count(SkipAdTicket), 1);
  }
  // After 30 frames the ticket is still pending and the next launch returns it; after 90 it has
  // been used.
  for (const auto& [frames, ticketsLeft] : {std::pair{30, 1}, {90, 0}}) {
    Ask(Rewarded);
    Step(frames);
    KillAndLaunch();
    Start();
    EXPECT_EQ(Count(SkipAdTicket), ticketsLeft);
  }
  // The two failures come from the scene changes. The request killed after 30 frames never gets an
  // answer.
  EXPECT_THAT(answers, ElementsAre(Failed, Failed, Skipped));
}

TEST_F(AdsTest, TheFreeTicketIsForThoseWhoBoughtNoneEarly) {
  Start();
  LevelHelper::SetLevelIndex(36);
  EXPECT_FALSE(SkipAdTicketAdapter::ShouldShowFreeOnShop());
  // Neither purchase rules out the offer: this one is early but no ticket, and the next is a
  // ticket bought at level 37.
  Buy(IAPItemType::coin_1);
  LevelHelper::SetLevelIndex(37);
  Buy(IAPItemType::skip_ad_1);
  EXPECT_TRUE(SkipAdTicketAdapter::ShouldShowFreeOnShop());
  SkipAdTicketAdapter::AfterClaimFreeTicketClaimed();
  EXPECT_FALSE(SkipAdTicketAdapter::ShouldShowFreeOnShop());

  // Clears the claim, so that only the purchase at level 36 can hide the offer below.
  platform::Prefs().DeleteKey("FreeSkipAdTicketClaimed");
  LevelHelper::SetLevelIndex(36);
  Buy(IAPItemType::skip_ad_1);
  LevelHelper::SetLevelIndex(37);
  EXPECT_FALSE(SkipAdTicketAdapter::ShouldShowFreeOnShop());
}

TEST_F(AdsTest, TheBannerFollowsNoAdsAndItsLocks) {
  platform::Prefs().SetInt("AdImpressionCountBanner", 648);
  Start({{"BannerEnabled", "true"}});
  StepSeconds(31);
  // Starting from 648, the banner counts at least two impressions in 31 seconds. They add nothing
  // to the saved revenue.
  EXPECT_THAT(AttributionEvents(), ElementsAre("banner_imp_650"));
  EXPECT_EQ(platform::Prefs().GetFloat("ltv_ads_usd"), 0);
  // Checks on each call that the placeholder and the service's banner agree, then answers for
  // both.
  const auto isShown = [this] {
    EXPECT_EQ(HasPlaceholder(), Banner() == "shown");
    return HasPlaceholder();
  };
  BannerAdHelper& banner = *AdManager::GetBannerAdHelper();
  banner.LockBanner();
  banner.LockBanner();
  // Locks are counted: after two locks, one unlock is not enough.
  banner.UnlockBanner();
  EXPECT_FALSE(isShown());
  banner.UnlockBanner();
  EXPECT_TRUE(isShown());

  int announcements = 0;
  AdManagerAdapter::OnNoAdSuccess().Subscribe(Owner::App(), [&] { ++announcements; });
  // The offer brings NoAds with it, which hides the banner and is announced once.
  Buy(IAPItemType::special_offer_1);
  EXPECT_FALSE(isShown());
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(AdManagerAdapter::GetBannerAdOffset(), 0);

  InventoryHelper::SetInventoryItem(NoAds, 0);
  EXPECT_TRUE(isShown());
  // Interstitials were loaded at the start and again when NoAds was taken away.
  EXPECT_EQ(Loads(kInterstitialUnit), 2);

  UserBlockManager::OnSdksStopped().Raise();
  StepSeconds(31);
  EXPECT_FALSE(isShown());
}

TEST_F(AdsTest, TheBannerNeedsItsSwitchAndTheOffsetFollowsTheDevice) {
  Start({{"BannerEnabled", "false"}});
  // Even an explicit reload must not bring up a banner that is switched off.
  AdManager::GetBannerAdHelper()->ReloadBanner();
  EXPECT_EQ(Banner(), "none");
  EXPECT_FALSE(HasPlaceholder());

  Viewport::SetSize({1080, 2400});
  Service("ads", {{"density", 2.75}});
  // The result is 56 times the density of 2.75; the tablet below comes to 112 times its density of
  // 2.
  EXPECT_FLOAT_EQ(AdManagerAdapter::GetBannerAdOffset(), 154);
  Service("ads", {{"density", 2}, {"tablet", true}, {"safe_area_bottom", 20}});
  EXPECT_FLOAT_EQ(AdManagerAdapter::GetBannerAdOffset(), 224);
}

TEST_F(AdsTest, AnEnabledNetworkStandsInFrontOfTheMediationSdk) {
  std::vector<Network> asked;
  for (const Network network : {Network::Amazon, Network::BidFloor}) {
    AdManagerExternalNetworksAdapter::FunctionsOf(AdType::Rewarded, network).load = [&asked, network] {
      asked.push_back(network);
      // True means that the network takes over the load. The other network would decline, but is
      // not enabled and so is not asked.
      return network == Network::Amazon;
    };
  }
  Start({{"AmazonAdsEnabled", "true"}});
  EXPECT_THAT(asked, ElementsAre(Network::Amazon));
  EXPECT_EQ(Loads(kRewardedUnit), 0);
}

TEST_F(AdsTest, NetworkEventsWaitForTheSdkAndOnlySoMany) {
  Service("ads", {{"silent", true}});
  Start();
  InventoryHelper::AddInventoryItem(Booster1, 1, "test");
  InventoryHelper::TrySpendItem(Currency1, 5, "test");
  // With the spending before them these make 71 waiting events, of which 64 are kept. The newest
  // are dropped, so the last one kept is level 63.
  for (int level = 1; level <= 70; ++level) AxonEventTracker::LevelStart(level);
  Service("ads", {{"silent", false}});
  Step();
  AxonEventTracker::TutorialComplete();
  // The repeated call adds no second event.
  AxonEventTracker::TutorialComplete();
  Service("ads", {{"failing", true}});
  // A call that fails must neither throw nor leave a record, hence 65 events: the 64 kept and one
  // tutorial_complete.
  AxonEventTracker::AppOpen();

  const Json events = Service("ads").at("events");
  ASSERT_EQ(events.size(), 65);
  // The spending comes first, so adding the booster before it sent nothing.
  EXPECT_EQ(events[0].at("data"), (Json{{"resource_type", "COINS"}, {"value", "-5"}}));
  EXPECT_EQ(events[63].at("data").at("value"), "63");
  EXPECT_EQ(events[64].at("name"), "tutorial_complete");
}

}  // namespace
}  // namespace lark::services
