/*
 * Sends the launch events once from Init, then follows the focus events to tell a short absence
 * from a new session. Losing focus stores the time, and regaining it measures the seconds since.
 * Two saved flags keep the install and device events from being sent again at later launches.
 */
#include "framework/startup/initial_analytics_events.h"

#include "engine/core/app_run.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/logging/log.h"
#include "framework/time/date_time_utils.h"
#include "platform/device.h"

namespace lark::inline framework {
namespace {

// Away for more seconds than this, the player starts a new session.
constexpr int kNewSessionThreshold = 300;

// These are saved, unlike State below, which only serves the running game.
const PersistedItem<bool> kIsDeviceInfoSent{"is_device_info_sent_new", false};
const PersistedItem<bool> kIsNewInstallSent{"is_new_install_sent", false};

struct State {
  int lastPauseTime = 0;
  Event<> onAppOpen;
};

void OnFocusLost() { RunState<State>().lastPauseTime = DateTimeUtils::GetSecondsSinceEpochUTC(); }

void OnFocusGained() {
  // Raised before the time is looked at, so that a short absence counts as an opening too.
  InitialAnalyticsEvents::OnAppOpen().Raise();
  const int elapsed = DateTimeUtils::GetSecondsSinceEpochUTC() - RunState<State>().lastPauseTime;
  // An absence of exactly 300 seconds still resumes the session; 301 starts a new one.
  if (elapsed <= kNewSessionThreshold) return Log::Info("Session resumed after {} seconds", elapsed);
  Log::Info("New session started after {} seconds", elapsed);
  InitialAnalyticsEvents::SendSessionStartEvent();
}

}  // namespace

void InitialAnalyticsEvents::Init() {
  // A player without the flag who is already past level index 1 is not reported as an install, and
  // the flag then stays unset.
  if (!PersistenceManager::Get(kIsNewInstallSent) && LevelHelper::GetLevelIndex() == 1) {
    AnalyticsManager::SendEvent("kivo_new_install");
    PersistenceManager::Set(kIsNewInstallSent, true);
  }
  // This raises OnAppOpen for the launch itself; the returns after it come through the focus
  // handlers subscribed next.
  SendAppLaunchEvent();
  FocusHelper::OnFocusGained().Subscribe(OnFocusGained);
  FocusHelper::OnFocusLost().Subscribe(OnFocusLost);
  if (!PersistenceManager::Get(kIsDeviceInfoSent)) {
    SendDeviceInfo();
    // Set only after the event has been handed over, so a launch that ends before this point tries
    // again next time.
    PersistenceManager::Set(kIsDeviceInfoSent, true);
  }
}

void InitialAnalyticsEvents::SendAppLaunchEvent() {
  AnalyticsManager::SendEvent("kivo_app_launch");
  OnAppOpen().Raise();
}

void InitialAnalyticsEvents::SendDeviceInfo() {
  const platform::DeviceFacts& device = platform::Device().Facts();
  const platform::GraphicsFacts& graphics = device.graphics;
  // The keys carry no units: both memory sizes are in MB and the processor frequency is in MHz.
  const Parameters parameters{
      {"graphics_device_id", graphics.deviceId},
      {"graphics_device_name", graphics.deviceName},
      {"graphics_device_type", graphics.deviceType},
      {"graphics_device_vendor", graphics.vendor},
      {"graphics_device_vendor_id", graphics.vendorId},
      {"graphics_device_version", graphics.version},
      {"graphics_memory_size", graphics.memoryMB},
      {"graphics_multithreaded", graphics.multithreaded},
      {"graphics_shader_level", graphics.shaderLevel},
      {"max_texture_size", graphics.maxTextureSize},
      {"npot_support", graphics.npotSupport},
      {"processor_count", device.processorCount},
      {"processor_frequency", device.processorFrequencyMHz},
      {"processor_type", device.processorType},
      {"rendering_threading_mode", graphics.threadingMode},
      {"supported_render_target_count", graphics.renderTargetCount},
      {"supports_multi_sampled_textures", graphics.multisampledTextures},
      {"supports_shadows", graphics.shadows},
      {"supports_vibration", device.supportsVibration},
      {"system_memory_size", device.systemMemoryMB},
      {"user_id", KivoIdHelper::GetID()},
  };
  AnalyticsManager::SendEvent("device_info", parameters);
}

// Init does not call this, so a launch is marked by "kivo_app_launch" and this event follows only
// from a long absence.
void InitialAnalyticsEvents::SendSessionStartEvent() { AnalyticsManager::SendEvent("kivo_session_start"); }

Event<>& InitialAnalyticsEvents::OnAppOpen() { return RunState<State>().onAppOpen; }

}  // namespace lark::inline framework
