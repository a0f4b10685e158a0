// Serves interstitial requests, and paces them: none with no-ads, too soon after any full-screen ad or in the first
// levels, and only so many after the failed attempts at one level. A refusal answers Failed at once.
#pragma once

#include "services/ads/full_screen_ad_helper.h"

namespace lark::services {

class InterstitialAdHelper final : public FullScreenAdHelper {
 public:
  InterstitialAdHelper();

  void ShowAd(const AdCallerInfo& caller, const OnComplete& onComplete) override;

 private:
  void LoadAd() override;
  bool LoadFail(const std::string& adUnitId) override;
  void RetryLoad(const std::string& adUnitId, const platform::AdError& error) override;
  void TrackImpression() override;
  void OnAdHidden() override;

  // Uses up one of the level's allowance, whether or not an ad then shows.
  bool PassAfterFailCap();

  bool _isNextInterAfterFail = false;
  int _interAfterFailShowCountForCurrentLevel = 0;
};

}  // namespace lark::services
