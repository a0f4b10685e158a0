#include "framework/startup/splash_controller.h"

#include "engine/core/app_run.h"

namespace lark::inline framework {
namespace {

struct State {
  Event<> onSplashEnd;
};

}  // namespace

Event<>& SplashController::OnSplashEnd() { return RunState<State>().onSplashEnd; }

}  // namespace lark::inline framework
