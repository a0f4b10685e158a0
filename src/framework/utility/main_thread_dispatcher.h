#pragma once

#include "engine/core/object.h"

namespace lark::inline framework {

// Lets other threads hand work to the main thread. Actions run once a frame in the order queued; one that throws is
// reported, and the rest wait for the next frame. What is queued when the app run ends, or outside a run, is dropped.
// While nothing is queued the dispatcher keeps no frame stepped: a host that sleeps between frames gives it a waker.
class KIVOMainThreadDispatcher {
 public:
  // Start-up hook.
  static void Initialize();
  // Called, on the thread that queues, whenever an action is queued from another thread; for the whole process.
  static void SetWaker(void (*wake)());

  static void ExecuteOnMainThread(Action action);
  // On the main thread the action runs inside the call.
  static void ExecuteNowOrOnMainThread(Action action);
};

}  // namespace lark::inline framework
