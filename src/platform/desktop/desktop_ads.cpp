/*
 * Plays the ad SDKs for the game, with outcomes that the driver can script. Load counts the
 * request and queues its outcome, and the event is raised when the desktop delivers the queue. A
 * full-screen ad passes from Show through `_run.showing` to Display and End, moved on by
 * BeginFrame; the banner ages only while no such ad is on. Scripted settings are kept apart from
 * `_run`, which holds what was asked for and how far the ads have come.
 */
#include "platform/desktop/desktop_ads.h"

#include "engine/core/time.h"
#include "engine/input/viewport.h"

namespace lark::platform {
namespace {

constexpr float kBannerRefreshSeconds = 30;
// The window stands for a phone of this height in device-independent units, whatever its size.
constexpr float kScreenHeight = 2400 / 2.75f;

struct Offer {
  const char* format;
  double revenue;
};
constexpr Offer kOffers[] = {{"BANNER", 0.0002}, {"INTER", 0.008}, {"REWARDED", 0.015}};  // by AdFormat

}  // namespace

AdScreen DesktopAdMediation::Screen() const {
  AdScreen screen = _screen;
  // Without a scripted density, a window 1200 high gives 1200 / 872.7, about 1.375.
  screen.density = _density.value_or(Viewport::Size().y / kScreenHeight);
  return screen;
}

AdInfo DesktopAdMediation::InfoOf(AdFormat format, const std::string& adUnitId) const {
  const Offer& offer = kOffers[static_cast<int>(format)];
  return {.adUnitId = adUnitId,
          .adFormat = offer.format,
          .networkName = "TestNetwork",
          .networkPlacement = "test_placement",
          .creativeIdentifier = "test_creative",
          .revenue = _revenue.value_or(offer.revenue),
          .revenuePrecision = "exact",
          .waterfall = AdInfo::Waterfall{"Default Waterfall", 17}};
}

void DesktopAdMediation::Load(AdFormat format, const std::string& adUnitId) {
  ++_run.loads[adUnitId];
  Later([this, format, adUnitId] {
    // Asked when the answer is delivered, so a script that runs after the request still decides
    // its outcome.
    if (_noFill.contains(adUnitId) || _noFill.contains("all")) {
      return Events(format).onLoadFailed.RaiseGuarded(adUnitId, _loadError);
    }
    _run.loaded.insert(adUnitId);
    // Each banner that loads owes one payment, which StepBanner makes once and not while the
    // banner is hidden.
    if (format == AdFormat::Banner) _run.bannerLoaded = _run.bannerUnpaid = true;
    Events(format).onLoaded.RaiseGuarded(InfoOf(format, adUnitId));
  });
}

bool DesktopAdMediation::IsReady(AdFormat, const std::string& adUnitId) const {
  return !_run.showing && _run.loaded.contains(adUnitId);
}

void DesktopAdMediation::Show(AdFormat format, const std::string& adUnitId) {
  // Has to be settled before the unit is erased below. The loaded ad is used up even when the
  // display fails, so the unit needs a new Load.
  const bool works = IsReady(format, adUnitId) && !_displayFails;
  _run.loaded.erase(adUnitId);
  if (!works) {
    return Later([this, format, adUnitId] {
      Events(format).onFailedToDisplay.RaiseGuarded(adUnitId, {"AdDisplayFailed", "The ad could not be displayed"});
    });
  }
  _run.showing = {.format = format, .adUnitId = adUnitId, .seconds = _adSeconds};
}

// With an ad of 1 second and frames of 0.25, the first frame after Show displays it, the next four
// add up to 1 and end it, and onHidden comes in the sixth, as End queues it after the fifth
// frame's queue was taken.
void DesktopAdMediation::BeginFrame() {
  if (_run.started && !_run.initialized && !_silent) {
    _run.initialized = true;
    _run.onInitialized.RaiseGuarded();
  }
  if (!_run.showing) return StepBanner(Time::UnscaledDelta());
  if (!_run.showing->isDisplayed) return Display();
  // Unscaled, because Display has set the time scale to 0 and scaled time stands still.
  _run.showing->secondsShown += Time::UnscaledDelta();
  if (_run.showing->secondsShown >= _run.showing->seconds) End(/*watched=*/true);
}

void DesktopAdMediation::Display() {
  _run.showing->isDisplayed = true;
  // A copy, as a handler below may end the ad and empty `_run.showing`.
  const FullScreenAd ad = *_run.showing;
  ++_run.shows[ad.adUnitId];
  // On a phone the ad covers the app, which stops. Without that, the ad's own length would count as time between ads.
  _run.timeScale = Time::Scale();
  Time::SetScale(0);
  Guard([&] { Call(onFullScreenAd); });
  Events(ad.format).onDisplayed.RaiseGuarded(InfoOf(ad.format, ad.adUnitId));
  Events(ad.format).onRevenuePaid.RaiseGuarded(InfoOf(ad.format, ad.adUnitId));
}

void DesktopAdMediation::End(bool watched) {
  // Before Display no time scale has been saved for this ad, so there is none to restore; a close
  // that comes that early is ignored.
  if (!_run.showing || !_run.showing->isDisplayed) return;
  const FullScreenAd ad = *std::exchange(_run.showing, std::nullopt);
  Time::SetScale(_run.timeScale);
  // A frame later, when the ad's face has gone and has given the input switch back.
  Later([this, format = ad.format, info = InfoOf(ad.format, ad.adUnitId), watched] {
    // The reward comes before onHidden, and only for a rewarded ad that ran its full length; Close
    // passes false, so it brings onHidden alone.
    if (watched && format == AdFormat::Rewarded) Events(format).onReceivedReward.RaiseGuarded(info);
    Events(format).onHidden.RaiseGuarded(info);
  });
}

void DesktopAdMediation::Close() { End(/*watched=*/false); }

void DesktopAdMediation::Click() {
  if (!_run.showing) return;
  // The ad is captured, since it may be over when the click is delivered.
  Later([this, ad = *_run.showing] { Events(ad.format).onClicked.RaiseGuarded(InfoOf(ad.format, ad.adUnitId)); });
}

void DesktopAdMediation::SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) {
  _run.bannerParameters[key] = value;
}

void DesktopAdMediation::CreateBanner(const std::string& adUnitId, Color background) {
  _run.bannerUnit = adUnitId;
  _run.bannerBackground = background;
  Load(AdFormat::Banner, adUnitId);
  Call(onBanner);
}

void DesktopAdMediation::SetBannerShown(bool shown) {
  Require(!_failing, "The ad SDK is failing");
  _run.bannerShown = shown;
}

// A banner pays once it is seen. A hidden one is not refreshed, unless it has yet to load at all.
Due DesktopAdMediation::NextDue() const {
  if ((_run.started && !_run.initialized && !_silent) || _run.showing || _run.bannerUnpaid) return Due::NextFrame();
  if (!IsBannerAging()) return Due::Never();
  // At an age of 12 seconds the next refresh is due 18 seconds from now.
  return Due::AtUnscaled(Time::UnscaledNow() + kBannerRefreshSeconds - _run.bannerAge);
}

// As BeginFrame, before anything is due: frame by frame, as stepping sums them.
void DesktopAdMediation::SkipFrames(std::int64_t count) {
  if (!IsBannerAging()) return;
  // Adding many small steps rounds differently from one product, and the refresh has to fall on
  // the same frame either way.
  for (std::int64_t i = 0; i < count; ++i) _run.bannerAge += Time::UnscaledDelta();
}

bool DesktopAdMediation::IsBannerAging() const {
  return !_run.bannerUnit.empty() && !(_run.bannerLoaded && !_run.bannerShown);
}

void DesktopAdMediation::StepBanner(float seconds) {
  if (!IsBannerAging()) return;
  if (std::exchange(_run.bannerUnpaid, false)) {
    Events(AdFormat::Banner).onRevenuePaid.RaiseGuarded(InfoOf(AdFormat::Banner, _run.bannerUnit));
  }
  _run.bannerAge += seconds;
  if (_run.bannerAge < kBannerRefreshSeconds) return;
  _run.bannerAge = 0;
  Load(AdFormat::Banner, _run.bannerUnit);
}

void DesktopAdMediation::TrackEvent(const std::string& name, const AdEventData& data) {
  Require(!_failing, "The ad SDK is failing");
  Record(_run.trackedEvents, {{"name", name}, {"data", data}});
}

std::optional<bool> DesktopAdMediation::AdditionalConsent(int providerId) const {
  const auto consent = _consents.find(std::to_string(providerId));
  // No value means that the script said nothing about this provider, which differs from a refusal.
  return consent == _consents.end() ? std::nullopt : std::optional(consent->second);
}

void DesktopAdMediation::Script(ScriptKeys& keys) {
  keys.Read("silent", _silent);
  if (keys.Read("no_fill", _noFill)) {
    // Takes back the ads already loaded too, so IsReady turns false for them at once.
    std::erase_if(_run.loaded, [&](const auto& unit) { return _noFill.contains(unit) || _noFill.contains("all"); });
  }
  keys.Read("error_code", _loadError.code);
  keys.Read("error_message", _loadError.message);
  keys.Read("display_fails", _displayFails);
  keys.Read("failing", _failing);
  keys.Read("seconds", _adSeconds);
  keys.Read("tablet", _screen.isTablet);
  keys.Read("safe_area_bottom", _screen.safeAreaBottom);
  keys.Read("provider_consents", _consents);
  // Read through a local, so that without the key the optional stays as it was and, if empty,
  // leaves the figures of `kOffers` in force.
  if (double revenue = 0; keys.Read("revenue", revenue)) _revenue = revenue;
  if (float density = 0; keys.Read("density", density)) _density = density;
  // Click goes first: it needs the ad that Close takes away, and its event then precedes onHidden.
  if (keys.IsTrue("click")) Click();
  if (keys.IsTrue("close")) Close();
}

Json DesktopAdMediation::Report() {
  return {{"initialized", _run.initialized},
          {"loads", _run.loads},
          {"shows", _run.shows},
          {"showing", _run.showing ? Json(_run.showing->adUnitId) : Json()},
          {"banner", _run.bannerUnit.empty() ? "none" : (_run.bannerShown ? "shown" : "hidden")},
          {"banner_parameters", _run.bannerParameters},
          {"events", _run.trackedEvents},
          {"debugger_openings", _run.debuggerOpenings}};
}

void DesktopAdQuality::Initialize(const AdQualityConfiguration&, std::function<void(const std::string&)> onComplete) {
  _run.started = true;
  // Silence is judged at the call, so an answer withheld here does not come later, unlike the
  // mediation's, which follows once the silence is lifted.
  if (!_silent) Later([onComplete, error = _error] { onComplete(error); });
}

bool DesktopAdQuality::IsBlocked(AdFormat, const std::string& adUnitId) const {
  return _blocked && _run.watched.contains(adUnitId);
}

void DesktopAdQuality::Script(ScriptKeys& keys) {
  keys.Read("silent", _silent);
  keys.Read("error", _error);
  keys.Read("blocked", _blocked);
  AdIncident incident{.shouldLoadNewAd = true, .analysisResult = "Blocked"};
  // Read before the early return, so the key counts as read even when no incident is named.
  keys.Read("should_load_new_ad", incident.shouldLoadNewAd);
  if (!keys.ReadEnum("incident", incident.format)) return;
  Later([this, incident] {
    _run.onAdAnalyzed.RaiseGuarded(incident);
    _run.onAdBlocked.RaiseGuarded(incident);
  });
}

Json DesktopAdQuality::Report() {
  return {{"started", _run.started}, {"watched", _run.watched}, {"dashboard_openings", _run.dashboardOpenings}};
}

}  // namespace lark::platform
