/*
 * Imitates an ad mediation service, an ad quality service and a header bidding service in memory.
 * The first two split their state in two: members set by the script, and a nested Run that holds
 * what the app did and what it subscribed to. EndRun replaces the whole Run, so the next run
 * starts from the defaults while the scripted behaviour carries on. The faces of the ads sit
 * outside: they learn of an ad through the two actions, follow it through the const getters, and
 * answer through Click and Close.
 */
#pragma once

#include <set>

#include "platform/ads.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

// An ad network that fills every request with a test ad and pays in made-up dollars. A full-screen one ends by itself
// after a few seconds; closed before then, a rewarded one gives no reward.
class DesktopAdMediation final : public AdMediationSdk, public StandIn {
 public:
  struct FullScreenAd {
    AdFormat format{};
    std::string adUnitId;
    float secondsShown = 0;
    float seconds = 0;
    bool isDisplayed = false;
  };

  std::string Name() const override { return "TestMediation"; }
  // Ignores the key and sets only the started flag. Initialized is a separate flag, so
  // IsInitialized still gives false straight after the first call; callers have to wait for
  // OnInitialized.
  void Initialize(const std::string&) override { _run.started = true; }
  bool IsInitialized() const override { return _run.initialized; }
  Event<>& OnInitialized() override { return _run.onInitialized; }
  // Looking up a format adds its entry on first use, so subscribing works before any ad of that
  // format exists. A std::map keeps references to its entries valid as it grows, but EndRun
  // destroys them: a reference must not be kept from one run to the next.
  AdEvents& Events(AdFormat format) override { return _run.events[format]; }
  AdScreen Screen() const override;
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId) override;
  void SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) override;
  void CreateBanner(const std::string& adUnitId, Color background) override;
  // The unit id is ignored here and in HideBanner, since a run holds a single banner.
  void ShowBanner(const std::string&) override { SetBannerShown(true); }
  void HideBanner(const std::string&) override { SetBannerShown(false); }
  void TrackEvent(const std::string& name, const AdEventData& data) override;
  std::optional<bool> AdditionalConsent(int providerId) const override;
  void ShowMediationDebugger() override { ++_run.debuggerOpenings; }

  // Drops the subscriptions along with the rest, so the app has to subscribe again in its next
  // run. The members under "The script" are untouched.
  void EndRun(bool) override { _run = {}; }
  void BeginFrame() override;
  Due NextDue() const override;
  void SkipFrames(std::int64_t count) override;
  void Script(ScriptKeys& keys) override;
  Json Report() override;

  // ---- For the ads' faces, which are made of the game's widgets and so lie above this layer ----

  // Called as a full-screen ad appears and as the banner is created. A face follows the state below.
  Action onFullScreenAd, onBanner;

  // Refers to the live state, not to a copy. Test it for a value at each use, because the ad
  // inside goes away when the run ends.
  const std::optional<FullScreenAd>& Showing() const { return _run.showing; }
  bool IsBannerShown() const { return _run.bannerShown; }
  Color BannerBackground() const { return _run.bannerBackground; }
  void Click();
  void Close();

 private:
  void Display();
  void End(bool watched);
  void SetBannerShown(bool shown);
  void StepBanner(float seconds);
  bool IsBannerAging() const;
  AdInfo InfoOf(AdFormat format, const std::string& adUnitId) const;

  // The script.
  bool _silent = false;
  std::set<std::string> _noFill;  // unit ids, or "all"
  AdError _loadError{"NoFill", "No ad was available"};
  bool _displayFails = false;
  bool _failing = false;
  float _adSeconds = 3;
  // Empty is distinct from a scripted 0, which is why this and the density are optionals.
  std::optional<double> _revenue;
  std::optional<float> _density;
  AdScreen _screen;
  std::map<std::string, bool> _consents;

  // The initialisers below define a fresh run. A field added here is reset by EndRun with no
  // further code; one added outside outlives the run.
  struct Run {
    bool started = false;
    bool initialized = false;
    Event<> onInitialized;
    std::map<AdFormat, AdEvents> events;
    std::set<std::string> loaded;
    // One optional for every format: at most one full-screen ad is up at a time.
    std::optional<FullScreenAd> showing;
    float timeScale = 1;  // the game's, while an ad has stopped it

    std::string bannerUnit;
    Color bannerBackground;
    AdEventData bannerParameters;
    bool bannerShown = false;
    bool bannerLoaded = false;
    bool bannerUnpaid = false;
    float bannerAge = 0;

    std::map<std::string, int> loads, shows;
    std::vector<Json> trackedEvents;
    int debuggerOpenings = 0;
  };
  Run _run;
};

class DesktopAdQuality final : public AdQualitySdk, public StandIn {
 public:
  void Initialize(const AdQualityConfiguration& configuration,
                  std::function<void(const std::string&)> onComplete) override;
  Event<const AdIncident&>& OnAdBlocked() override { return _run.onAdBlocked; }
  Event<const AdIncident&>& OnAdAnalyzed() override { return _run.onAdAnalyzed; }
  // Keeps ids without their format, so watching the same id twice, or in two formats, leaves one
  // entry.
  void Watch(AdFormat, const std::string& adUnitId) override { _run.watched.insert(adUnitId); }
  bool IsBlocked(AdFormat, const std::string& adUnitId) const override;
  void LaunchIntegrationDashboard() override { ++_run.dashboardOpenings; }

  // Clears the subscriptions and the watched ids, but leaves the scripted silence, block and error
  // in force.
  void EndRun(bool) override { _run = {}; }
  void Script(ScriptKeys& keys) override;
  Json Report() override;

 private:
  bool _silent = false;
  bool _blocked = false;
  std::string _error;

  struct Run {
    bool started = false;
    Event<const AdIncident&> onAdBlocked, onAdAnalyzed;
    std::set<std::string> watched;
    int dashboardOpenings = 0;
  };
  Run _run;
};

class DesktopHeaderBidding final : public HeaderBiddingSdk, public StandIn {
 public:
  // Starting again changes nothing. Report gives "started" as true from here until EndRun.
  void Start(const std::string&) override { _started = true; }

  void EndRun(bool) override { _started = false; }
  Json Report() override { return {{"started", _started}}; }

 private:
  bool _started = false;
};

}  // namespace lark::platform
