// Serves rewarded requests, also to owners of no-ads. A skip-ad ticket, when the player holds one, is spent in place of
// the ad. Without a loaded ad the request fails at once; it is never queued.
#pragma once

#include <map>

#include "engine/tween/tween.h"
#include "services/ads/full_screen_ad_helper.h"

namespace lark::services {

class RewardedAdHelper final : public FullScreenAdHelper {
 public:
  RewardedAdHelper();

  void ShowAd(const AdCallerInfo& caller, const OnComplete& onComplete) override;

 private:
  // A request whose ticket is being torn.
  struct Skip {
    OnComplete onComplete;
    std::string custom;
    Tween timeline;
    bool isPaid = false;
  };

  void LoadAd() override;
  bool LoadFail(const std::string& adUnitId) override;
  void RetryLoad(const std::string& adUnitId, const platform::AdError& error) override;
  ParameterValue CountInSession(int requests) const override { return std::to_string(requests); }
  void TrackImpression() override;
  void OnAdHidden() override;

  bool TrySkipRewarded(const AdCallerInfo& caller, const OnComplete& onComplete);
  void FinishSkip(const std::string& triggerId);
  void RefundSkips();

  std::map<std::string, Skip> _skips;  // by trigger id
};

}  // namespace lark::services
