// What analytics and the attribution SDK hear of ads: the parameters of the ad events, and the revenue.
#pragma once

#include <optional>

#include "framework/analytics/parameters.h"
#include "services/ads/ad_settings.h"

namespace lark::services {

class AdAnalytics {
 public:
  static Parameters GetAdShowParameters(const std::optional<platform::AdInfo>& adInfo);
  static void SetAdRequestParameters(Parameters& parameters);
  // On a set that has the request's parameters.
  static void SetAdLoadParameters(Parameters& parameters, std::string_view status, const platform::AdError& error,
                                  const std::string& adUnitId);

  // For every revenue report of the SDK.
  static void OnAdRevenuePaid(AdType adType, const platform::AdInfo& adInfo);
  // Adds a full-screen ad's dollars to the lifetime value, and reports the highest milestone that this passes.
  static void TrackAdRevenue(float revenue);
};

}  // namespace lark::services
