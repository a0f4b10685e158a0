/*
 * Runs one endless coroutine that raises a shared event each second; the ticker and its
 * subscribers both live in run state.
 */
#include "framework/time/timer_helper.h"

#include "engine/core/app_run.h"
#include "engine/core/event.h"
#include "framework/scenes/general_coroutine_runner.h"

namespace lark::inline framework {
namespace {

struct State {
  Routine ticking;
  Event<> tick;
};

Task Tick() {
  while (true) {
    co_await Wait(1);
    RunState<State>().tick.RaiseGuarded();
  }
}

}  // namespace

void TimerHelper::Init() {
  Routine& ticking = RunState<State>().ticking;
  // A repeated Init keeps the running ticker, since a second one would raise the same event twice
  // a second.
  if (!ticking.IsRunning()) ticking = GeneralCoroutineRunner::Run(Tick());
}

void TimerHelper::RegisterToTimer(Owner owner, Action action) {
  RunState<State>().tick.Subscribe(std::move(owner), std::move(action));
}

void TimerHelper::UnregisterFromTimer(Owner owner) { RunState<State>().tick.UnsubscribeAll(owner); }

}  // namespace lark::inline framework
