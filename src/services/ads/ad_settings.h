// What the parts of the ad layer share: its types, stored values and identifiers.
#pragma once

#include <string>

#include "framework/persistence/persistence_manager.h"
#include "platform/ads.h"

namespace lark::services {

// The names are sent in revenue reports.
enum class AdType { Banner = 0, BigBanner = 1, Interstitial = 2, VideoInterstitial = 3, Rewarded = 4 };

namespace AdPersistedTypes {
// The ad SDK has started once on this install, so the loading screen need not wait for it again.
inline const PersistedItem<bool> ContentRatingShown{"content_rating_shown", false};
inline const PersistedItem<int> ActiveSessionShownInterstitialAdCount{"ActiveSessionShownInterstitialAdCount", 0};
inline const PersistedItem<int> AdImpressionCountRewarded{"AdImpressionCountRewarded", 0};
inline const PersistedItem<int> AdImpressionCountBanner{"AdImpressionCountBanner", 0};
inline const PersistedItem<int> AdImpressionCountInterstitial{"AdImpressionCountInterstitial", 0};
// Debug switches.
inline const PersistedItem<bool> RewardedTestAutoSuccess{"RewardedTestAutoSuccess", false};
inline const PersistedItem<bool> InterstitialTestAutoSuccess{"InterstitialTestAutoSuccess", false};
inline const PersistedItem<bool> OpenMediationDebugger{"OpenMediationDebugger", false};
}  // namespace AdPersistedTypes

// Answers the new count.
int CountImpression(const PersistedItem<int>& counter);

// From the SDK key table.
std::string AdUnitId(platform::AdFormat format);
// An SDK's key, from assets/data/AdSettings.json. Keep it out of the log.
std::string AdSetting(const char* name);

}  // namespace lark::services
