// What interstitial and rewarded ads have in common: keeping one ad loaded, with a growing delay after failures, and
// seeing a request through to its one answer while every button is blocked.
#pragma once

#include <optional>
#include <string>

#include "framework/analytics/parameters.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/ad_settings.h"

namespace lark::services {

class FullScreenAdHelper : public Object {
 public:
  using OnComplete = AdManagerAdapter::OnComplete;

  virtual void ShowAd(const AdCallerInfo& caller, const OnComplete& onComplete) = 0;
  bool IsAdReady() const;
  // A new load request begins. Retries belong to the request that failed.
  void OnLoadAdTrigger();

 protected:
  FullScreenAdHelper(AdType type, platform::AdFormat format, std::string adName);

  virtual void LoadAd() = 0;
  virtual bool LoadFail(const std::string& adUnitId) = 0;
  virtual void RetryLoad(const std::string& adUnitId, const platform::AdError& error) = 0;
  virtual ParameterValue CountInSession(int requests) const { return requests; }
  virtual void TrackImpression() = 0;
  virtual void OnAdHidden() = 0;

  // Blocks every button, until the callback that it answers has run.
  OnComplete BlockInputUntil(const OnComplete& onComplete) const;
  // None, with "ad_start_failed" sent, when no ad is loaded.
  std::optional<std::string> FindUnitToShow(const AdCallerInfo& caller) const;
  void Show(const std::string& adUnitId, const AdCallerInfo& caller, OnComplete answer);
  // The ad on screen has earned its Success.
  void CompleteAd();
  // Does nothing when the request has its answer already.
  void Answer(AdShowResult result);
  void RequestLoad() const;

  const platform::AdFormat _format;
  const std::string _adUnitId;

 private:
  void OnAdLoaded(const platform::AdInfo& adInfo);
  void OnAdLoadFailed(const std::string& adUnitId, const platform::AdError& error);
  void OnAdFailedToDisplay(const std::string& adUnitId, const platform::AdError& error);
  void SendShowEvent(std::string_view eventName) const;

  const AdType _type;
  const std::string _adName;
  Parameters _lastRequestParameters;
  int _requestCountInSession = 0;
  int _retryAttempt = 0;
  std::optional<platform::AdInfo> _adInfo;

  std::string _lastAdGuid;
  AdCallerInfo _lastAdCallerInfo;
  OnComplete _currentOnCompleteAction;
};

}  // namespace lark::services
