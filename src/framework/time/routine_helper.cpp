/*
 * Wraps an action in a small coroutine and hands it to GeneralCoroutineRunner, which runs it.
 */
#include "framework/time/routine_helper.h"

#include "engine/core/error.h"
#include "framework/scenes/general_coroutine_runner.h"

namespace lark::inline framework {
namespace {

// The arguments are taken by value, so the coroutine owns the action after the caller has
// returned.
Task RunAfter(Waiting wait, Action action) {
  co_await wait;
  Call(action);
}

Task RunEveryFrame(Action action, std::function<Due()> due) {
  while (true) {
    // Waits before acting. `due` is copied, not moved, because each round needs it again.
    co_await Waiting{.due = due};
    Guard(action);
  }
}

}  // namespace

void RoutineHelper::RunAfterDelay(Action action, float seconds) {
  GeneralCoroutineRunner::Run(RunAfter(Wait(seconds), std::move(action)));
}

void RoutineHelper::DoWithFrameDelay(int frameDelay, Action action) {
  if (frameDelay <= 0) return Call(action);
  GeneralCoroutineRunner::Run(RunAfter(WaitFrames(frameDelay), std::move(action)));
}

void RoutineHelper::RegisterToTimer(Action action, std::function<Due()> due) {
  GeneralCoroutineRunner::Run(RunEveryFrame(std::move(action), std::move(due)));
}

}  // namespace lark::inline framework
