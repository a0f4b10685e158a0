/*
 * Sends events to the backend one at a time from a queue that outlives the run. QueueEvent adds an
 * entry; RunSender waits for one and starts AttemptOldest, which checks it out, sends it, and
 * releases it or queues it again for a retry. The sender loop stops when the focus is lost and
 * starts again when it returns, while an attempt under way runs to its end. The queue is saved
 * periodically, and at once on loss of focus and at quit.
 */
#include "framework/analytics/kivo_analytics.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/guid.h"
#include "framework/analytics/persistent_queue.h"
#include "framework/backend/kivo_client.h"
#include "platform/clock.h"

namespace lark::inline framework {
namespace {

constexpr float kSaveInterval = 30;
constexpr int kQueueCapacity = 1000;

constexpr float kInitialRetryDelay = 1;
constexpr float kMaxRetryDelay = 60;
constexpr float kRetryMultiplier = 2;
constexpr int kMaxRetryAttempts = 5;

struct QueuedEvent {
  // Only a file can hold an entry without one.
  std::optional<BackendEvent> event;
  DateTime queuedAt = platform::Clock().UtcNow();
  int retryCount = 0;
  std::string eventId = NewGuid();
};

void to_json(Json& json, const QueuedEvent& entry) {
  json = {{"Event", entry.event ? Json(*entry.event) : Json()},
          {"QueuedAt", entry.queuedAt.ToIso()},
          {"RetryCount", entry.retryCount},
          {"EventId", entry.eventId}};
}

void from_json(const Json& json, QueuedEvent& entry) {
  if (const Json event = json.value("Event", Json()); !event.is_null()) entry.event = event.get<BackendEvent>();
  // A missing or unreadable date keeps the entry's default, the time of loading; a missing
  // identifier likewise keeps the new one.
  entry.queuedAt = DateTime::ParseIso(json.value("QueuedAt", "")).value_or(entry.queuedAt);
  // Keeps a damaged file within the retry limit: 9 is read as 5, and -3 as 0.
  entry.retryCount = std::clamp(json.value("RetryCount", 0), 0, kMaxRetryAttempts);
  entry.eventId = json.value("EventId", entry.eventId);
}

// Made on first use, so an event that comes before the start-up hook is not lost.
struct State {
  PersistentQueue<QueuedEvent> queue{"event_queue.json", kSaveInterval, kQueueCapacity};
  bool isInitialized = false;
  Routine senderLoop;
  Routine attempt;
};

PersistentQueue<QueuedEvent>& Queue() { return RunState<State>().queue; }

// Takes the event by value, so that the coroutine owns it across the wait. Exceptions become
// false, which gives them the same retries as a refusal by the backend.
Async<bool> TrySend(BackendEvent event) {
  try {
    const ApiResponse response = co_await KivoClient::SendEventAsync(event);
    if (response.isSuccess) {
      Log::Info("[KivoAnalytics] Event sent successfully: {}", event.eventName);
    } else {
      Log::Warn("[KivoAnalytics] Failed to send event {}: {} (Status: {})", event.eventName, response.error,
                response.statusCode);
    }
    co_return response.isSuccess;
  } catch (const std::exception& error) {
    Log::Error("[KivoAnalytics] Exception: {}", error.what());
    co_return false;
  }
}

Task AttemptOldest() {
  // RunSender starts this only while the count is above zero, so there is an entry to take.
  QueuedEvent entry = Queue().CheckOut().value();
  if (!entry.event) {
    // An entry without an event can never be sent, so it is dropped to let the next one through.
    Queue().Release();
    co_return;
  }
  const std::string name = entry.event->eventName;
  const bool sent = co_await TrySend(*entry.event);
  // The counts 0 to 4 wait 1, 2, 4, 8 and 16 seconds and go back into the queue. A failure at
  // count 5 is final, so an event is sent six times at most.
  const bool retry = !sent && entry.retryCount < kMaxRetryAttempts;
  // The entry stays checked out during the wait, and the events behind it wait as well.
  if (retry) co_await Wait(KivoAnalytics::CalculateRetryDelay(entry.retryCount));

  Queue().Release();
  if (sent) {
    Log::Info("[KivoAnalytics] Successfully sent event: {}", name);
  } else if (retry) {
    ++entry.retryCount;
    // The same entry goes back, so its identifier and its first queuing time survive the retries.
    Queue().Enqueue(entry);
    Log::Info("[KivoAnalytics] Re-queued event {} for retry (attempt {})", name, entry.retryCount);
  } else {
    Log::Error("[KivoAnalytics] Event failed permanently: {}", name);
  }
}

// Each attempt is a routine of its own, so that stopping this loop does not cut it short.
Task RunSender() {
  State& state = RunState<State>();
  while (true) {
    // An attempt counts as running through its retry delay, so there is never a second one beside
    // it. This holds for a restarted loop too, because the attempt is kept in the run state.
    co_await NextFrameWhen([&state] { return !state.attempt.IsRunning() && state.queue.Count() > 0; });
    state.attempt = Routines::Start(Owner::App(), AttemptOldest());
  }
}

Task SavePeriodically() {
  while (true) {
    co_await Waiting{.due = [] { return Queue().NextSaveDue(); }};
    Queue().Update();
  }
}

void HandleFocus(bool hasFocus) {
  if (hasFocus) return KivoAnalytics::StartSending();
  Log::Info("[KivoAnalytics] Application lost focus, stopping sender and saving queue");
  KivoAnalytics::StopSending();
  Queue().ForceSave();
}

void HandleWantsToQuit() {
  Log::Info("[KivoAnalytics] Application wants to quit. Forcing save.");
  Queue().ForceSave();
}

}  // namespace

void KivoAnalytics::InitializeOnLoad() {
  // Sets the flag and reads its old value in one step; a second call adds no second save loop or
  // subscription.
  if (std::exchange(RunState<State>().isInitialized, true)) return;
  Log::Info("[KivoAnalytics] Auto-initializing on load");
  StartSending();
  Routines::Start(Owner::App(), SavePeriodically());
  Application::OnFocus().Subscribe(&HandleFocus);
  Application::OnWantsToQuit().Subscribe(&HandleWantsToQuit);
  Application::OnQuit().Subscribe(Owner::App(), [] { Queue().ForceSave(); });
  Log::Info("[KivoAnalytics] Analytics system initialized");
}

void KivoAnalytics::QueueEvent(BackendEvent event) {
  // Copied for the log, because the event is moved away on the next line.
  const std::string name = event.eventName;
  Queue().Enqueue({.event = std::move(event)});
  Log::Info("[KivoAnalytics] Event queued: {}, Queue size: {}", name, Queue().Count());
  // No further frame or save may come.
  if (Application::IsPaused() || Application::IsQuitting()) Queue().ForceSave();
}

void KivoAnalytics::ClearQueue() {
  Queue().Clear();
  Log::Info("[KivoAnalytics] Event queue cleared");
}

void KivoAnalytics::StartSending() {
  // A reference, so that the new routine lands in the run state, where StopSending looks for it.
  Routine& loop = RunState<State>().senderLoop;
  if (loop.IsRunning()) return;
  loop = Routines::Start(Owner::App(), RunSender());
  Log::Info("[KivoAnalytics] Event sender started");
}

void KivoAnalytics::StopSending() {
  const Routine& loop = RunState<State>().senderLoop;
  if (!loop.IsRunning()) return;
  loop.Stop();
  Log::Info("[KivoAnalytics] Event sender stopped");
}

float KivoAnalytics::CalculateRetryDelay(int retryCount) {
  // Doubles with each retry. The cap would first apply at count 6, where 64 becomes 60; the retry
  // limit ends the series at 16.
  return std::min(kInitialRetryDelay * std::pow(kRetryMultiplier, static_cast<float>(retryCount)), kMaxRetryDelay);
}

}  // namespace lark::inline framework
