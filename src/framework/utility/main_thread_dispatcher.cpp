/*
 * Queues actions from any thread and runs them in a routine on the main thread. The queue belongs
 * to the run's State, which publishes its address in currentQueue for as long as it lives.
 * ExecuteOnMainThread appends through that pointer, and the routine that Initialize starts takes
 * the actions off one by one. Both sides hold queueMutex while they touch the queue.
 */
#include "framework/utility/main_thread_dispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/task.h"
#include "framework/logging/log.h"

namespace lark::inline framework {
namespace {

// Set during static initialisation, so the thread that runs the initialisers counts as the main
// one.
const std::thread::id kMainThread = std::this_thread::get_id();

// Only the main thread may call RunState, so the others find the run's queue through this pointer.
std::mutex queueMutex;
std::deque<Action>* currentQueue = nullptr;
std::atomic<void (*)()> waker = nullptr;

struct State {
  State() { Publish(&queue); }
  // Unpublishing under the lock comes before the members are destroyed, so no thread can push into
  // a dying queue.
  ~State() { Publish(nullptr); }

  static void Publish(std::deque<Action>* published) {
    const std::lock_guard lock(queueMutex);
    currentQueue = published;
  }

  std::deque<Action> queue;
  Routine drain;
};

// The lock is released before the caller runs the action, so an action may itself queue another
// without a deadlock; the same drain then runs it.
Action TakeNext() {
  const std::lock_guard lock(queueMutex);
  if (currentQueue->empty()) return nullptr;
  Action next = std::move(currentQueue->front());
  currentQueue->pop_front();
  return next;
}

bool HasQueued() {
  const std::lock_guard lock(queueMutex);
  return currentQueue && !currentQueue->empty();
}

Task DrainEveryFrame() {
  while (true) {
    co_await NextFrameWhen(HasQueued);
    Guard([] {
      while (const Action action = TakeNext()) action();
    });
  }
}

}  // namespace

void KIVOMainThreadDispatcher::Initialize() {
  Routine& drain = RunState<State>().drain;
  if (!drain.IsRunning()) drain = Routines::Start(Owner::App(), DrainEveryFrame());
}

void KIVOMainThreadDispatcher::SetWaker(void (*wake)()) { waker = wake; }

void KIVOMainThreadDispatcher::ExecuteOnMainThread(Action action) {
  if (!action) return Log::Warn("Trying to execute null action");
  {
    const std::lock_guard lock(queueMutex);
    if (!currentQueue) return;
    currentQueue->push_back(std::move(action));
  }
  if (const auto wake = waker.load(); wake && std::this_thread::get_id() != kMainThread) wake();
}

void KIVOMainThreadDispatcher::ExecuteNowOrOnMainThread(Action action) {
  if (std::this_thread::get_id() != kMainThread) return ExecuteOnMainThread(std::move(action));
  if (!AppRun::IsEnding()) action();
}

}  // namespace lark::inline framework
