#include "platform/desktop/desktop.h"

#include <csignal>

#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_analytics_sdk.h"
#include "platform/desktop/desktop_attribution.h"
#include "platform/desktop/desktop_billing.h"
#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_consent.h"
#include "platform/desktop/desktop_content.h"
#include "platform/desktop/desktop_crash_reporters.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_folders.h"
#include "platform/desktop/desktop_http.h"
#include "platform/desktop/desktop_inspector.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/desktop_other_apps.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/desktop/desktop_store_review.h"
#include "platform/desktop/desktop_vibrator.h"
#include "qlogger/logger.h"

namespace lark::platform {

// The names are those of the driver's `service` command. Stand-ins hear of runs and frames in this order.
Desktop::Desktop(const DesktopOptions& options)
    : _driven(options.driven), _keepsRecords(options.driven && options.keepRecords) {
  // A write beyond the file-size limit then fails like one to a full disk, rather than ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  Add<InspectorService, DesktopInspector>("inspector", options.driven);
  const auto& folders = Add<AppFolders, DesktopFolders>("folders", options.dataDir);
  Add<Preferences, DesktopPreferences>("preferences", folders.preferences, !options.driven);
  const auto& clock = Add<WallClock, DesktopClock>("clock", options.driven);
  Add<DeviceInfo, DesktopDevice>("device", folders.state, options.driven);
  Add<HttpClient, DesktopHttp>("network", options.driven);
  Add<OtherAppsService, DesktopOtherApps>("other_apps", options);
  Add<VibratorService, DesktopVibrator>("vibrator");
  Add<NotificationService, DesktopNotifications>("notifications");

  Add<AttributionSdk, DesktopAttribution>("attribution");
  Add<AnalyticsSdkService, DesktopAnalyticsSdk>("analytics_sdk");
  Add<CrashReporterService, DesktopCrashReporter>("crash_reporter");
  Add<SecondCrashReporterService, DesktopSecondCrashReporter>("second_crash_reporter");
  Add<ConsentSdkService, DesktopConsentSdk>("consent");
  Add<TrackingPermissionService, DesktopTrackingPermission>("tracking");
  Add<AdPrivacySettings, DesktopAdPrivacy>("ad_privacy");
  Add<AdMediationSdk, DesktopAdMediation>("ads");
  Add<AdQualitySdk, DesktopAdQuality>("ad_quality");
  Add<HeaderBiddingSdk, DesktopHeaderBidding>("header_bidding");
  Add<BillingService, DesktopBilling>("billing", folders.state, clock);
  Add<StoreReviewService, DesktopStoreReview>("store_review");
  Add<ContentOverrides, DesktopContent>("content");
}

// A vector promises no order of destruction for its elements, so they are popped from the back:
// billing, which was given the clock, goes before it.
Desktop::~Desktop() {
  EndRun(true);
  while (!_services.empty()) _services.pop_back();  // The lock on the folders goes last.
}

void Desktop::BeginRun() {
  Require(!_running, "The app is already running");
  _running = true;
  SetErrorSink([](const std::exception& error) { qlogger::Logger::Error(fmt::format("Uncaught: {}", error.what())); });
  for (const Service& service : _services) service.install();
  try {
    for (const Service& service : _services) service.standIn->BeginRun();
  } catch (...) {
    EndRun(true);
    throw;
  }
}

void Desktop::EndRun(bool killed) {
  // A second call does nothing, so the destructor need not ask whether a run is on.
  if (!std::exchange(_running, false)) return;
  for (const Service& service : _services) {
    service.standIn->EndRun(killed);
    service.standIn->_later.clear();
  }
}

void Desktop::BeginFrame() {
  for (const Service& service : _services) {
    const std::vector<Action> due = std::exchange(service.standIn->_later, {});
    Guard([&] { service.standIn->BeginFrame(); });
    for (const Action& action : due) Guard(action);
  }
}

void Desktop::EndFrame() {
  for (const Service& service : _services) {
    for (std::string& trouble : std::exchange(service.standIn->_troubles, {}))
      qlogger::Logger::Error(std::move(trouble));
    Guard([&] { service.standIn->EndFrame(); });
  }
}

Due Desktop::NextDue() const {
  Due due = Due::Never();
  for (const Service& service : _services) {
    if (!service.standIn->_later.empty()) return Due::NextFrame();
    due |= service.standIn->NextDue();
  }
  return due;
}

void Desktop::SkipFrames(std::int64_t count) {
  for (const Service& service : _services) service.standIn->SkipFrames(count);
}

const AppFolders& Desktop::GetFolders() const { return Get<DesktopFolders>(); }

std::optional<Json> Desktop::RunServiceCommand(std::string_view name, const Json& command) {
  const auto service = std::ranges::find(_services, name, &Service::name);
  if (service == _services.end()) return std::nullopt;
  ScriptKeys keys(command);
  service->standIn->Script(keys);
  // Checked after Script, so by the time an unread key is found, the keys that were read have
  // taken effect.
  keys.RequireAllRead();
  return service->standIn->Report();
}

}  // namespace lark::platform
