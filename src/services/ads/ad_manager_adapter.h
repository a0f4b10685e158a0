// The one way to ask for an ad. Until the ad layer has registered itself, every request succeeds at once.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace lark::services {

enum class ShowAdRequestType { Rewarded = 0, Interstitial = 1 };

// Grant the reward on every answer but Failed: Skipped means that a ticket was spent instead.
enum class AdShowResult { Success = 0, Failed = 1, Skipped = 2 };

struct AdCallerInfo {
  std::string triggerId;  // The placement.
  std::string custom;
};

class AdManagerAdapter {
 public:
  // Runs once, either inside the request or later. It may be empty.
  using OnComplete = std::function<void(AdShowResult)>;
  using ShowHandler = std::function<void(const AdCallerInfo&, const OnComplete&)>;

  static void ShowRewardedAd(const AdCallerInfo& caller, const OnComplete& onComplete = {});
  static void ShowInterstitialAd(const AdCallerInfo& caller, const OnComplete& onComplete = {});
  static void TriggerEvent(ShowAdRequestType type, const AdCallerInfo& caller, const OnComplete& onComplete);
  static bool IsAdReady(ShowAdRequestType type);

  static bool IsNoAd();
  static Event<>& OnNoAdSuccess();
  static void TriggerNoAdSuccess() { OnNoAdSuccess().Raise(); }

  // The height that the banner takes at the bottom, in canvas units; 0 with no-ads. Check "BannerEnabled" too.
  static float GetBannerAdOffset();

  // For the ad layer. Every handler of a type hears each request; the last readiness test answers.
  static void Register(Owner owner, ShowAdRequestType type, ShowHandler handler);
  static void Unregister(const Owner& owner, ShowAdRequestType type);
  static void RegisterAdReadyEvent(ShowAdRequestType type, std::function<bool()> isReady);
};

}  // namespace lark::services
