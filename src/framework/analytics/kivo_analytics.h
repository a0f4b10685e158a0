#pragma once

namespace lark::inline framework {

struct BackendEvent;

// Carries events to our backend, one at a time, from a queue kept in "event_queue.json". A failed event holds the
// sender for a growing pause, goes to the back of the queue, and is dropped after its sixth attempt. The file is saved
// every half minute, at focus loss and at quit, so after a kill an event may be sent twice.
class KivoAnalytics {
 public:
  // Start-up hook.
  static void InitializeOnLoad();

  static void QueueEvent(BackendEvent event);
  static void ClearQueue();

  // The sender runs while the app has focus. Stopping it lets the attempt in progress finish.
  static void StartSending();
  static void StopSending();

  // In seconds of game time, after that many earlier failures.
  static float CalculateRetryDelay(int retryCount);
};

}  // namespace lark::inline framework
