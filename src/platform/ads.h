// The three ad SDKs: mediation, which fills and shows every ad; ad quality, which vets them; and header bidding. Their
// reports come on the main thread, never inside a call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "platform/services.h"

namespace lark::platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdInfo {
  struct Waterfall {
    std::string name;
    std::int64_t latencyMillis = 0;
  };

  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  std::string dspName;
  double revenue = 0;  // US dollars
  std::string revenuePrecision;
  std::optional<Waterfall> waterfall;
};

struct AdError {
  std::string code;  // by name, such as "NoFill"
  std::string message;
};

// Of one format. A shown ad ends with either onFailedToDisplay or onHidden; a reward comes before onHidden.
struct AdEvents {
  Event<const AdInfo&> onLoaded, onDisplayed, onClicked, onRevenuePaid, onReceivedReward, onHidden;
  Event<const std::string& /*adUnitId*/, const AdError&> onLoadFailed, onFailedToDisplay;
};

struct AdScreen {
  bool isTablet = false;
  float density = 1;         // pixels per device-independent unit
  float safeAreaBottom = 0;  // pixels

  float BannerPixels() const { return (isTablet ? 90 : 50) * density; }
};

using AdEventData = std::map<std::string, std::string>;

// What it knows of the player is in AdPrivacy(), see consent.h.
class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  // The platform's name in revenue reports.
  virtual std::string Name() const = 0;
  virtual void Initialize(const std::string& sdkKey) = 0;
  virtual bool IsInitialized() const = 0;
  virtual Event<>& OnInitialized() = 0;
  virtual AdEvents& Events(AdFormat format) = 0;
  virtual AdScreen Screen() const = 0;

  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  // For the full-screen formats. Game time stands still while one shows.
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

  // The banner stands at the bottom centre, hidden at first. It loads and refreshes by itself.
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void CreateBanner(const std::string& adUnitId, Color background) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  virtual void TrackEvent(const std::string& name, const AdEventData& data) = 0;
  // Whether the player consented to an ad-technology provider; none when that is not known.
  virtual std::optional<bool> AdditionalConsent(int providerId) const = 0;
  virtual void ShowMediationDebugger() = 0;
};

struct AdQualityConfiguration {
  std::string androidApiKey;
  std::string iosApiKey;
  std::vector<std::string> interstitialUnits;
  std::vector<std::string> rewardedUnits;
};

struct AdIncident {
  std::string adUnitId;
  AdFormat format{};
  bool shouldLoadNewAd = false;
  std::string analysisResult;
};

// It must be started before the mediation SDK.
class AdQualitySdk {
 public:
  virtual ~AdQualitySdk() = default;

  // The error is empty on success.
  virtual void Initialize(const AdQualityConfiguration& configuration,
                          std::function<void(const std::string& error)> onComplete) = 0;
  virtual Event<const AdIncident&>& OnAdBlocked() = 0;
  virtual Event<const AdIncident&>& OnAdAnalyzed() = 0;
  virtual void Watch(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsBlocked(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void LaunchIntegrationDashboard() = 0;
};

class HeaderBiddingSdk {
 public:
  virtual ~HeaderBiddingSdk() = default;

  virtual void Start(const std::string& applicationId) = 0;
};

inline AdMediationSdk& AdMediation() { return Services::Get<AdMediationSdk>(); }
inline AdQualitySdk& AdQuality() { return Services::Get<AdQualitySdk>(); }
inline HeaderBiddingSdk& HeaderBidding() { return Services::Get<HeaderBiddingSdk>(); }

}  // namespace lark::platform
