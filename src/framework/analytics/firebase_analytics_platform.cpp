/*
 * Collects events in a list and hands them to the SDK in batches, with a file that keeps the
 * waiting ones for the next run. SendEvent appends; Update calls BeginFlush, which moves a batch
 * out of the list and has a worker save the rest; a later Update calls FinishFlush, which joins
 * the worker and gives the batch to the SDK. Initialize has to load the file before anything
 * writes it. The worker gets a copy of the list, so no lock is needed.
 */
#include "framework/analytics/firebase_analytics_platform.h"

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/time.h"
#include "framework/analytics/analytics.h"
#include "framework/logging/log.h"
#include "framework/startup/initializer.h"
#include "platform/attribution.h"
#include "platform/crash_reporters.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "qlogger/log_entry.h"

namespace lark::inline framework {
namespace {

using platform::SdkEvent;
using EventList = std::deque<SdkEvent>;

constexpr float kSendInterval = 5;
constexpr std::size_t kBatchSize = 100;
// After this long the frame waits for the worker, so that a stepped clock cannot run far ahead of the disk.
constexpr float kSavePatience = 1;

std::filesystem::path DataPath() { return platform::Folders().data / "kivo_anx_firebase"; }

// The file is CBOR, which keeps integers and doubles apart: [[event name, {parameter name: value}]].
void SaveEventList(const std::filesystem::path& path, const EventList& events) {
  Json list = Json::array();
  for (const SdkEvent& event : events) {
    Json parameters = Json::object();
    for (const platform::SdkParameter& each : event.parameters) {
      // Stores each value under its own type, so a double of 3.0 comes back from the file as a
      // double and not as an integer.
      std::visit([&](const auto& value) { parameters[each.name] = value; }, each.value);
    }
    list.push_back(Json::array({event.name, std::move(parameters)}));
  }
  std::string bytes;
  Json::to_cbor(list, bytes);
  platform::ReplaceFile(path, bytes);
}

EventList DecodeEventList(const std::string& bytes) {
  EventList events;
  for (const Json& entry : Json::from_cbor(bytes)) {
    SdkEvent& event = events.emplace_back(SdkEvent{entry.at(0).get<std::string>()});
    for (const auto& [name, value] : entry.at(1).get_ref<const Json::object_t&>()) {
      auto& kept = event.parameters.emplace_back(platform::SdkParameter{name}).value;
      // Integers first, as is_number is true for them too. A value that is neither number nor text
      // throws a Json::exception, which LoadEventList catches.
      if (value.is_number_integer()) {
        kept = value.get<std::int64_t>();
      } else if (value.is_number()) {
        kept = value.get<double>();
      } else {
        kept = value.get<std::string>();
      }
    }
  }
  return events;
}

platform::SdkParameter ToSdkParameter(const std::string& name, const ParameterValue& value) {
  if (value.Is<std::int64_t>()) return {name, value.As<std::int64_t>()};
  if (value.Is<double>()) return {name, value.As<double>()};
  // Whatever is neither kind of number goes as its text.
  return {name, value.ToString()};
}

void LogSaveError(const std::exception& error) { Log::Error("[analytics] Event List Save Error: {}", error.what()); }

Task RegisterUninstallToken() {
  const std::string token = co_await platform::AnalyticsSdk().GetPushToken();
  if (token.empty()) {
    Log::Warn("[analytics] There is no push token, so uninstalls are not tracked");
  } else {
    platform::Attribution().SetUninstallToken(token);
  }
}

}  // namespace

void FirebaseAnalyticsPlatform::AddSelf() {
  const auto self = std::make_shared<FirebaseAnalyticsPlatform>();
  // Added now rather than in Initialize, so events sent during the splash are collected already.
  // The callbacks below share ownership and keep the platform alive.
  Analytics::AddPlatform(self);
  const auto initialize = [self](Action done) { Routines::Start(Owner::App(), self->Initialize(std::move(done))); };
  Initializer::AddToInitializables({.selfType = InitializableType::Firebase, .initialize = initialize});
  Application::OnQuit().Subscribe(Owner::App(), [self] { self->Save(); });
  Application::OnPause().Subscribe(Owner::App(), [self](bool paused) {
    if (paused) self->Save();
  });
}

Answer<std::string> FirebaseAnalyticsPlatform::GetInstanceId() { return platform::AnalyticsSdk().GetInstallationId(); }

Task FirebaseAnalyticsPlatform::Initialize(Action done) {
  // Comes before the first wait, because Save writes nothing until the stored events have joined
  // the list.
  LoadEventList();
  const std::string status = co_await platform::AnalyticsSdk().CheckDependencies();
  if (status == platform::AnalyticsSdkService::kAvailable) {
    _isSdkAvailable = true;
    // An identifier that came too early was only remembered. _isSdkAvailable must be true by now,
    // or SetUserId would just remember it again.
    if (!_userId.empty()) SetUserId(_userId);
    Routines::Start(Owner::App(), RegisterUninstallToken());
  } else {
    Log::Warn("[analytics] The analytics SDK is not available: {}", status);
  }
  platform::AnalyticsSdk().SetUserProperty("environment", "prod");
  // Called without the SDK too, so that the start goes on. Events then stay in the list and its
  // file, since Update flushes only with the SDK available.
  done();
}

void FirebaseAnalyticsPlatform::LoadEventList() {
  // Set even when the file is missing or unreadable, or this run could never save.
  _isLoaded = true;
  const std::optional<std::string> bytes = ReadFile(DataPath());
  if (!bytes) return;
  try {
    // The splash has sent events already, and the stored ones are older.
    const EventList stored = DecodeEventList(*bytes);
    _eventList.insert(_eventList.begin(), stored.begin(), stored.end());
  } catch (const Json::exception& error) {
    // The file is decoded as a whole before the insertion, so a broken one adds no events at all.
    Log::Warn("[analytics] LoadEventList: {}", error.what());
  }
}

void FirebaseAnalyticsPlatform::Save() {
  if (!_isLoaded) return;
  // The worker may be writing the same file, and _eventList no longer holds the batch. Finishing
  // the flush leaves one writer and delivers the batch before a pause or quit.
  if (_saving.valid()) FinishFlush();
  try {
    SaveEventList(DataPath(), _eventList);
  } catch (const std::exception& error) {
    LogSaveError(error);
  }
}

void FirebaseAnalyticsPlatform::SendEvent(const std::string& eventName, const Parameters& parameters, const Parameters&,
                                          BackendEvent&) {
  SdkEvent& event = _eventList.emplace_back(SdkEvent{eventName});
  for (const auto& [name, value] : parameters) event.parameters.push_back(ToSdkParameter(name, value));
  // No further frame or save may come.
  if (Application::IsPaused() || Application::IsQuitting()) Save();
}

void FirebaseAnalyticsPlatform::Update(float) {
  // A flush begun at 100.0 is finished by the first frame that finds the worker done, or once past
  // 101.0 by a frame that blocks for it. The next can begin after 105.0.
  const double sinceLastSend = Time::UnscaledNow() - _lastSend;
  if (_saving.valid()) {
    const bool isSaved = _saving.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (isSaved || sinceLastSend > kSavePatience) FinishFlush();
  } else if (_isSdkAvailable && !_eventList.empty() && sinceLastSend > kSendInterval) {
    BeginFlush();
  }
}

// The list is saved on a thread of its own, whose end only a frame notices.
Due FirebaseAnalyticsPlatform::NextDue() const {
  // Follows the branches of Update. A condition changed in one must change in the other, or a
  // flush would get no frame.
  if (_saving.valid()) return Due::NextFrame();
  if (!_isSdkAvailable || _eventList.empty()) return Due::Never();
  return Due::AtUnscaled(_lastSend + kSendInterval);
}

void FirebaseAnalyticsPlatform::BeginFlush() {
  _lastSend = Time::UnscaledNow();
  // 250 waiting events leave as 100, 100 and 50, while the file is saved with 150, then 50, then
  // none.
  while (!_eventList.empty() && _batch.size() < kBatchSize) {
    _batch.push_back(std::move(_eventList.front()));
    _eventList.pop_front();
  }
  // std::async copies its arguments, so new events can join _eventList while the worker writes.
  _saving = std::async(std::launch::async, SaveEventList, DataPath(), _eventList);
}

void FirebaseAnalyticsPlatform::FinishFlush() {
  try {
    // Blocks until the worker ends and rethrows its exception. _saving is invalid from here on,
    // which lets Update begin another flush.
    std::exchange(_saving, {}).get();
  } catch (const std::exception& error) {
    LogSaveError(error);
  }
  // Runs after a failed save too, so a full disk does not keep events from the SDK.
  for (const SdkEvent& event : std::exchange(_batch, {})) platform::AnalyticsSdk().LogEvent(event);
}

void FirebaseAnalyticsPlatform::DeletePlatformData() {
  platform::AnalyticsSdk().SetCollectionEnabled(false);
  platform::AnalyticsSdk().ResetAnalyticsData();
}

void FirebaseAnalyticsPlatform::SetUserId(const std::string& id) {
  _userId = id;
  if (!_isSdkAvailable) return;
  platform::AnalyticsSdk().SetUserId(id);
  platform::CrashReporter().SetUserId(id);
}

void FirebaseAnalyticsPlatform::HandleException(const qlogger::ExceptionInfo& exception) {
  platform::CrashReporter().ReportNonFatal(exception.ToString());
}

}  // namespace lark::inline framework
