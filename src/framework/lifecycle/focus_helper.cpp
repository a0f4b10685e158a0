/*
 * Turns the application's pause signal into the lost and gained events, and logs both pause and
 * focus changes as breadcrumbs for crash reports.
 */
#include "framework/lifecycle/focus_helper.h"

#include "engine/core/application.h"
#include "engine/core/formats.h"
#include "framework/startup/initializer.h"
#include "platform/crash_reporters.h"

namespace lark::inline framework {
namespace {

struct State {
  Event<> onFocusLost;
  Event<> onFocusGained;
};

void LeaveBreadcrumb(std::string_view signal, bool flag) {
  // Signals that come before Firebase is initialized leave no breadcrumb, but the pause events are
  // still raised for them.
  if (!Initializer::IsInitCompleted(InitializableType::Firebase)) return;
  platform::CrashReporter().Log(fmt::format("{}: {}", signal, FormatBool(flag)));
}

void HandlePause(bool isPause) {
  // Logged first, so that the breadcrumb is already there if a listener crashes.
  LeaveBreadcrumb("OnApplicationPause", isPause);
  (isPause ? FocusHelper::OnFocusLost() : FocusHelper::OnFocusGained()).RaiseGuarded();
}

void HandleFocus(bool isFocus) { LeaveBreadcrumb("OnApplicationFocus", isFocus); }

}  // namespace

void FocusHelper::Init() {
  Application::OnPause().Subscribe(&HandlePause);
  Application::OnFocus().Subscribe(&HandleFocus);
}

Event<>& FocusHelper::OnFocusLost() { return RunState<State>().onFocusLost; }
Event<>& FocusHelper::OnFocusGained() { return RunState<State>().onFocusGained; }

}  // namespace lark::inline framework
