/*
 * Shows and hides the banner together with its placeholder strip. CreateBanner sets the ad up, a
 * load event calls ShowBanner, and both ask MayShowBanners afresh, so a change of no-ads or config
 * counts at the next call. A lock count overrides showing, and _isBannerCreated keeps show and
 * hide calls from mediation when it has made no banner.
 */
#include "services/ads/banner_ad_helper.h"

#include "engine/scene/scene.h"
#include "framework/config/config_keys.h"
#include "framework/logging/log.h"
#include "platform/attribution.h"
#include "services/ads/ad_analytics.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/external_networks_adapter.h"
#include "services/ads/no_ad_banner_container.h"

namespace lark::services {
namespace {

using platform::AdMediation;

constexpr int kAdImpTargets[] = {550, 650, 700, 750, 800, 1000};

bool MayShowBanners() { return !AdManagerAdapter::IsNoAd() && ConfigSystem::GetBool(ConfigKeys::BannerEnabled); }

}  // namespace

BannerAdHelper::BannerAdHelper() : _adUnitId(AdUnitId(platform::AdFormat::Banner)) {
  platform::AdEvents& events = AdMediation().Events(platform::AdFormat::Banner);
  // Subscribed before CreateBanner, so that the first load is not missed.
  events.onLoaded.Subscribe(this, [this](const platform::AdInfo&) { ShowBanner(); });
  events.onRevenuePaid.Subscribe(this, [](const platform::AdInfo& adInfo) {
    TrackImpression();
    AdAnalytics::OnAdRevenuePaid(AdType::Banner, adInfo);
  });
  CreateBanner();
  // The screens have made room already, so the strip does not wait for the first banner.
  if (MayShowBanners()) Placeholder().SetActive(true);
}

void BannerAdHelper::CreateBanner() {
  // When TryLoadAd answers true, the banner is left to the external network and mediation creates
  // none.
  if (!MayShowBanners() || AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Banner)) return;
  AdMediation().SetBannerExtraParameter(_adUnitId, "adaptive_banner", "false");
  AdMediation().CreateBanner(_adUnitId, kBannerBackground);
  _isBannerCreated = true;
}

void BannerAdHelper::ShowBanner() {
  // A banner that loads under a lock stays hidden until the last unlock calls this again.
  if (_bannerLocker > 0) return;
  Placeholder().SetActive(MayShowBanners());
  try {
    if (MayShowBanners() && _isBannerCreated) AdMediation().ShowBanner(_adUnitId);
  } catch (const std::exception& error) {
    Log::Warn("Failed to show banner: {}", error.what());
  }
}

void BannerAdHelper::HideBanner() {
  Placeholder().SetActive(false);
  try {
    if (_isBannerCreated) AdMediation().HideBanner(_adUnitId);
  } catch (const std::exception& error) {
    Log::Warn("Failed to hide banner: {}", error.what());
  }
}

void BannerAdHelper::ReloadBanner() {
  if (!_isBannerCreated) CreateBanner();
  ShowBanner();
}

void BannerAdHelper::LockBanner() {
  ++_bannerLocker;
  HideBanner();
}

void BannerAdHelper::UnlockBanner() {
  // Locks nest: after two locks the first unlock goes from 2 to 1 and shows nothing, and the
  // second reaches 0 and calls ShowBanner. Each unlock must follow a lock of its own, or the count
  // goes below zero.
  if (--_bannerLocker == 0) ShowBanner();
}

void BannerAdHelper::TrackImpression() {
  const int count = CountImpression(AdPersistedTypes::AdImpressionCountBanner);
  // Only an exact hit reports: the 650th impression sends banner_imp_650, the 651st nothing.
  if (std::ranges::count(kAdImpTargets, count)) platform::Attribution().SendEvent(fmt::format("banner_imp_{}", count));
}

NoAdBannerContainer& BannerAdHelper::Placeholder() {
  // Made on first use in the persistent scene, so that it outlives scene changes.
  if (!_noAdBannerContainer) {
    _noAdBannerContainer = Scene::Instantiate("BannerCanvas", Scene::Persistent()).Get<NoAdBannerContainer>();
  }
  return *_noAdBannerContainer;
}

}  // namespace lark::services
