/*
 * Asks for permission at start-up and passes notifications on to the platform. Scheduling loads
 * the settings asset and registers the channel when first needed, and State remembers both for the
 * run. Without the settings asset nothing is scheduled.
 */
#include "framework/notifications/notification_helper.h"

#include "engine/core/assets.h"
#include "framework/logging/log.h"
#include "framework/startup/initializer.h"
#include "framework/utility/system_info.h"
#include "platform/clock.h"
#include "platform/notifications.h"

namespace lark::inline framework {
namespace {

constexpr const char* kChannelId = "com.kivo.notifications";
constexpr int kDefaultImportance = 3;

struct LocalNotificationSettings {
  std::string icon;
  std::string name;
  std::string description;
};

struct State {
  bool authorizationFinished = false;
  std::optional<LocalNotificationSettings> settings;
  bool settingsWarned = false;
  bool channelRegistered = false;
};

// The flag records that the request step has run, not that permission was granted.
void RequestAuthorization(Action done) {
  if (!platform::Notifications().HasPermission()) platform::Notifications().RequestPermission();
  RunState<State>().authorizationFinished = true;
  done();
}

// Only loaded settings are cached. A missing asset is looked for again on each call, while the
// warning appears once. Malformed JSON throws, which ScheduleNotification catches.
const std::optional<LocalNotificationSettings>& Settings() {
  State& state = RunState<State>();
  if (state.settings) return state.settings;
  if (const auto text = Assets::TryRead("data/LocalNotificationSettings.json")) {
    const Json json = Json::parse(*text);
    // Each value has a fallback, so an asset with an empty object still gives a channel called
    // Notifications.
    state.settings = {json.value("icon", ""), json.value("name", "Notifications"), json.value("description", "")};
  } else if (!std::exchange(state.settingsWarned, true)) {
    Log::Warn(
        "LocalNotificationSettings could not be loaded from Resources; skipping Android notification scheduling.");
  }
  return state.settings;
}

void RegisterChannelOnce(const LocalNotificationSettings& settings) {
  if (RunState<State>().channelRegistered) return;
  platform::Notifications().RegisterChannel({kChannelId, settings.name, settings.description, kDefaultImportance});
  // Set only after RegisterChannel has returned, so if that throws, the next notification tries
  // again.
  RunState<State>().channelRegistered = true;
}

}  // namespace

void NotificationHelper::AddSelf() {
  Initializer::AddToInitializables(
      {.selfType = InitializableType::LocalNotification, .initialize = RequestAuthorization});
}

bool NotificationHelper::AuthorizationFinished() { return RunState<State>().authorizationFinished; }

void NotificationHelper::ScheduleNotification(int id, const std::string& title, const std::string& text,
                                              TimeSpan delay) {
  try {
    const auto& settings = Settings();
    if (!settings) return;
    // The channel has to come first, because Android does not show a notification whose channel is
    // not registered.
    RegisterChannelOnce(*settings);
    // The delay becomes a local time here, counted from the moment of this call.
    platform::Notifications().Schedule({.id = id,
                                        .channelId = kChannelId,
                                        .title = title,
                                        .text = text,
                                        .fireTime = platform::Clock().LocalNow() + delay,
                                        .largeIcon = settings->icon,
                                        .autoCancel = true});
  } catch (const std::exception& error) {
    // The check decides only whether the failure is logged; the notification is dropped either
    // way.
    if (!FrameworkChecker::IsInFramework()) Log::Error("Error scheduling notification: {}", error.what());
  }
}

void NotificationHelper::CancelNotification(int id) {
  try {
    platform::Notifications().Cancel(id);
  } catch (const std::exception&) {
    // The next resume cancels everything anyway.
  }
}

void NotificationHelper::CancelAllNotifications() {
  try {
    platform::Notifications().CancelAll();
  } catch (const std::exception& error) {
    // Logged, unlike a failure in CancelNotification, which counts on a later cancelling of
    // everything to clear what it left.
    Log::Error("{}", error.what());
  }
}

}  // namespace lark::inline framework
