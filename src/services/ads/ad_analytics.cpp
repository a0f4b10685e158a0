/*
 * Turns ad requests, loads, shows and payments into analytics parameters and events.
 * SetAdRequestParameters stamps a parameter set, and SetAdLoadParameters later reads that stamp
 * back from the same set to work out how long the load took. Revenue takes two separate ways:
 * OnAdRevenuePaid reports a payment to analytics and attribution, while TrackAdRevenue adds to the
 * total that LTVTracker keeps and sends milestones.
 */
#include "services/ads/ad_analytics.h"

#include <array>

#include "engine/core/formats.h"
#include "engine/core/time.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/logging/log.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "platform/attribution.h"
#include "platform/clock.h"
#include "services/purchases/ltv_tracker.h"

namespace lark::services {
namespace {

// Ascending dollar totals. The index becomes part of the event's name, so inserting or reordering
// a target changes what the existing names mean.
constexpr std::array kAdRevenueTargets{0.3f, 0.4f, 0.5f};

// Writes both the wall-clock time and the run's own clock, as text with two decimals. Load
// durations are taken from the second one.
void SetTimes(Parameters& parameters, const std::string& prefix) {
  const TimeSpan sinceEpoch = platform::Clock().UtcNow() - DateTime::UnixEpoch();
  parameters.Set(prefix + "_timestamp", FormatFixed(sinceEpoch.TotalSeconds(), 2));
  parameters.Set(prefix + "_seconds_since_startup", FormatFixed(Time::UnscaledNow(), 2));
}

// BigBanner and VideoInterstitial have no unit here: they log an error and give an empty id.
std::string UnitOf(AdType adType) {
  if (adType == AdType::Banner) return AdUnitId(platform::AdFormat::Banner);
  if (adType == AdType::Interstitial) return AdUnitId(platform::AdFormat::Interstitial);
  if (adType == AdType::Rewarded) return AdUnitId(platform::AdFormat::Rewarded);
  Log::Error("Ad type not supported for ad revenue tracking");
  return "";
}

}  // namespace

Parameters AdAnalytics::GetAdShowParameters(const std::optional<platform::AdInfo>& adInfo) {
  if (!adInfo) {
    Log::Error("Ad Info is null!");
    return {};
  }
  // An ad without waterfall data reports an empty name and a latency of -1, so the event keeps the
  // same set of keys.
  const auto waterfall = adInfo->waterfall.value_or(platform::AdInfo::Waterfall{"", -1});
  return {{"waterfall_name", waterfall.name},
          {"waterfall_latency_millis", waterfall.latencyMillis},
          {"placement", adInfo->placement},
          {"revenue", adInfo->revenue},
          {"revenue_precision", adInfo->revenuePrecision},
          {"ad_format", adInfo->adFormat},
          {"creative_identifier", adInfo->creativeIdentifier},
          {"dsp_name", adInfo->dspName},
          {"network_name", adInfo->networkName},
          {"network_placement", adInfo->networkPlacement}};
}

void AdAnalytics::SetAdRequestParameters(Parameters& parameters) { SetTimes(parameters, "request"); }

void AdAnalytics::SetAdLoadParameters(Parameters& parameters, std::string_view status, const platform::AdError& error,
                                      const std::string& adUnitId) {
  // The ad-quality SDK may reload a unit that we never asked for.
  const ParameterValue* requested = parameters.Find("request_seconds_since_startup");
  // The stamp is stored as text: a request at "12.50" that finishes at 14.75 gives a load_duration
  // of 2.25. Without a stamp the load counts as starting now, which gives about zero.
  const double start = requested ? ParseDouble(requested->ToString()).value() : Time::UnscaledNow();
  parameters.Set("load_duration", FormatFixed(Time::UnscaledNow() - start, 2));
  SetTimes(parameters, "ad_ready");
  parameters.Set("status", status);
  parameters.Set("error_code", error.code);
  parameters.Set("error_message", error.message);
  parameters.Set("ad_unit_id", adUnitId);
}

void AdAnalytics::OnAdRevenuePaid(AdType adType, const platform::AdInfo& adInfo) {
  const std::string mediation = platform::AdMediation().Name();
  const Parameters impression{{"ad_platform", mediation},        {"ad_source", adInfo.networkName},
                              {"ad_unit_name", adInfo.adUnitId}, {"ad_format", adInfo.adFormat},
                              {"value", adInfo.revenue},         {"currency", "USD"}};
  // The parameters are captured by value, because adInfo is only a reference and the task may run
  // after this call has returned.
  KIVOMainThreadDispatcher::ExecuteOnMainThread([impression] {
    AnalyticsManager::SendEvent("ad_impression", impression);
    AnalyticsManager::SendEvent("custom_ad_impression", impression);
  });
  platform::Attribution().LogAdRevenue({.monetizationNetwork = adInfo.networkName,
                                        .mediationNetwork = mediation,
                                        .currency = "USD",
                                        .amount = adInfo.revenue,
                                        .values = {{"ad_unit", UnitOf(adType)},
                                                   {"ad_type", EnumName(adType)},
                                                   {"ad_unit_name", adInfo.adUnitId},
                                                   {"placement", adInfo.placement}}});
}

void AdAnalytics::TrackAdRevenue(float revenue) {
  const float total = LTVTracker::CollectAdLTV(revenue);
  // Goes from the highest target down and stops at the first one passed, so one payment sends one
  // event at most. Going from 0.25 to 0.55 passes all three but sends only ad_revenue_2; from 0.35
  // to 0.45 sends ad_revenue_1.
  for (int index = std::ssize(kAdRevenueTargets) - 1; index >= 0; --index) {
    const float target = kAdRevenueTargets[index];
    if (total - revenue < target && target < total) {
      return platform::Attribution().SendEvent(fmt::format("ad_revenue_{}", index));
    }
  }
}

}  // namespace lark::services
