/*
 * Brings the ad layer up in stages and then keeps it in step with no-ads. AddSelf queues
 * Initialize, which lets the ad-quality SDK go first and then starts mediation through
 * InitializeMax. When mediation reports ready, OnSdkInitialized builds the helpers in the shared
 * State and opens them to requests. Until then the helpers are empty optionals, so OnLoadTrigger
 * and GetBannerAdHelper check for that first.
 */
#include "services/ads/ad_manager.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/debug/debug_options.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/privacy/user_block_manager.h"
#include "framework/startup/initializer.h"
#include "kit/banner_space.h"
#include "platform/consent.h"
#include "services/ads/app_harbr.h"
#include "services/ads/banner_ad_helper.h"
#include "services/ads/external_networks_adapter.h"
#include "services/ads/interstitial_ad_helper.h"
#include "services/ads/rewarded_ad_helper.h"
#include "services/purchases/iap_helper.h"

namespace lark::services {
namespace {

using platform::AdMediation;

constexpr float kStartTimeoutSeconds = 6;
constexpr int kAudienceNetworkProviderId = 89;

struct State {
  // The interval between interstitials is game time, which stands still under a full-screen ad.
  double intervalStart = Time::Now();
  std::optional<RewardedAdHelper> rewardedAdHelper;
  std::optional<InterstitialAdHelper> interstitialAdHelper;
  std::optional<BannerAdHelper> bannerAdHelper;
  bool adsSuppressedByNoAd = false;
};

// Runs once the ad-quality step is over. The user id is set before Initialize, so that it is in
// place when mediation starts.
void InitializeMax() {
  platform::HeaderBidding().Start(AdSetting("HeaderBiddingAppId"));
  platform::AdPrivacy().userId = KivoIdHelper::GetID();
  AdMediation().Initialize(AdSetting("MediationSdkKey"));
}

// Limited data use, for a player who has refused that network.
void SetLDUForMetaAudienceNetwork() {
  if (AdMediation().AdditionalConsent(kAudienceNetworkProviderId) == false) {
    platform::AdPrivacy().dataProcessing.options = {"LDU"};
  }
}

void HideBanner() {
  if (BannerAdHelper* banner = AdManager::GetBannerAdHelper()) banner->HideBanner();
}

// The banner goes at once; the success event then reaches BannerSpaceAdapter through the
// subscription made in AddSelf.
void OnIAP(const IAPTrack& track) {
  if (!track.boughtItem.Grants(InventoryItemType::NoAds)) return;
  HideBanner();
  AdManagerAdapter::TriggerNoAdSuccess();
}

void OnNoAdInventoryChanged(int /*count*/) {
  State& state = RunState<State>();
  const bool isNoAd = AdManagerAdapter::IsNoAd();
  // Goes on only when no-ads has just been lost. The exchange stores the new state and gives the
  // old one: true to false reloads the ads, and the other three combinations return.
  if (!std::exchange(state.adsSuppressedByNoAd, isNoAd) || isNoAd) return;
  state.bannerAdHelper->ReloadBanner();
  AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Interstitial);
}

// Both callbacks keep the helper's address. The helpers live in State's optionals and must stay
// there as long as they are registered.
void RegisterWithHub(ShowAdRequestType type, FullScreenAdHelper& helper) {
  AdManagerAdapter::Register(helper, type, std::bind_front(&FullScreenAdHelper::ShowAd, &helper));
  AdManagerAdapter::RegisterAdReadyEvent(type, [&helper] { return helper.IsAdReady(); });
}

void OnSdkInitialized(const Action& done) {
  State& state = RunState<State>();
  AppHarbrManager::WatchAds();
  SetLDUForMetaAudienceNetwork();
  if (PersistenceManager::Get(AdPersistedTypes::OpenMediationDebugger)) AdMediation().ShowMediationDebugger();

  RegisterWithHub(ShowAdRequestType::Rewarded, state.rewardedAdHelper.emplace());
  RegisterWithHub(ShowAdRequestType::Interstitial, state.interstitialAdHelper.emplace());
  state.bannerAdHelper.emplace();
  PersistenceManager::Set(AdPersistedTypes::ContentRatingShown, true);

  // Read before the tracker is registered, so that its first call compares with the real state.
  // The tracker also uses bannerAdHelper unchecked, so its registration must come after the
  // emplace.
  state.adsSuppressedByNoAd = AdManagerAdapter::IsNoAd();
  InventoryHelper::RegisterTracker(Owner::App(), InventoryItemType::NoAds, &OnNoAdInventoryChanged);

  // After a time-out the first loads have been asked for already, when there was nobody to make them.
  if (Initializer::IsInitCompleted(InitializableType::AdManagerExternalNetworksAdapter)) {
    AdManagerExternalNetworksAdapter::LoadEveryType();
  }
  done();
}

void AddDebugOptions() {
  DebugOptions::Category("Ads")
      .Action("OpenMediationDebugger", [] { AdMediation().ShowMediationDebugger(); })
      .Persisted("MediationDebuggerOnStartup", AdPersistedTypes::OpenMediationDebugger)
      .Persisted("RewardedAdTestAutoSuccess", AdPersistedTypes::RewardedTestAutoSuccess)
      .Persisted("InterstitialAdTestAutoSuccess", AdPersistedTypes::InterstitialTestAutoSuccess);
  DebugOptions::Category("AppHarbr").Action("LaunchIntegrationDashboard", &AppHarbrManager::LaunchIntegrationDashboard);
}

}  // namespace

void AdManager::AddSelf() {
  // ContentRatingShown is set by OnSdkInitialized, not by the time-out. A first launch that merely
  // timed out leaves it false, and the next launch holds the loading screen again.
  const bool hasStartedBefore = PersistenceManager::Get(AdPersistedTypes::ContentRatingShown);
  const auto mode = hasStartedBefore ? InitializationMode::UnHoldLoadingScreen : InitializationMode::HoldLoadingScreen;
  Initializer::AddToInitializables({InitializableType::InAppAdvertisement, mode, {}, &Initialize});

  kit::BannerSpaceAdapter::Get().getBannerAdOffset = &AdManagerAdapter::GetBannerAdOffset;
  AdManagerAdapter::OnNoAdSuccess().Subscribe([] { kit::BannerSpaceAdapter::Get().onNoAdSuccess.Raise(); });
  UserBlockManager::OnSdksStopped().Subscribe(&HideBanner);
  AddDebugOptions();
}

void AdManager::Initialize(Action done) {
  RunState<State>().intervalStart = Time::Now();
  // Subscribed before the SDKs are started, since InitializeOrInvoke may run InitializeMax
  // straight away.
  AdMediation().OnInitialized().Subscribe(Owner::App(), [done] { OnSdkInitialized(done); });
  IAPHelper::OnItemBought().Subscribe(&OnIAP);
  // Lets start-up go on after 6 seconds if mediation is still silent. The ad-quality step can use
  // up 3 of them, which leaves mediation about 3.
  DelayUnscaled(Owner::App(), kStartTimeoutSeconds, done).Lasting();
  AppHarbrManager::InitializeOrInvoke(&InitializeMax);
}

float AdManager::GetCurrentAdInterval() { return static_cast<float>(Time::Now() - RunState<State>().intervalStart); }
void AdManager::ResetInterstitialInterval() { RunState<State>().intervalStart = Time::Now(); }

void AdManager::LoadInterstitial(const std::string& adUnitId) {
  // The unit is put under watch before the load, so the ad-quality SDK knows of it when the ad
  // arrives.
  AppHarbrManager::Watch(platform::AdFormat::Interstitial, adUnitId);
  AdMediation().Load(platform::AdFormat::Interstitial, adUnitId);
}

// Before the helpers exist a trigger is dropped, which is why OnSdkInitialized may have to ask for
// the loads again. Types other than Interstitial and Rewarded do nothing here.
void AdManager::OnLoadTrigger(AdType adType) {
  State& state = RunState<State>();
  if (adType == AdType::Interstitial && state.interstitialAdHelper) state.interstitialAdHelper->OnLoadAdTrigger();
  if (adType == AdType::Rewarded && state.rewardedAdHelper) state.rewardedAdHelper->OnLoadAdTrigger();
}

BannerAdHelper* AdManager::GetBannerAdHelper() {
  auto& helper = RunState<State>().bannerAdHelper;
  return helper ? &*helper : nullptr;
}

}  // namespace lark::services
