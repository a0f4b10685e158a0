/*
 * Holds the app's lifecycle flags and events for the current run. A signal sets its flag, then
 * raises the event, then tells the scene's components. Quit merely records a request for
 * IsQuitRequested to report; SignalQuit does the quitting.
 */
#include "engine/core/application.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"

namespace lark::inline engine {
namespace {

struct State {
  Event<bool> onPause;
  Event<bool> onFocus;
  Event<> onWantsToQuit;
  Event<> onQuit;
  Event<> onLowMemory;
  bool paused = false;
  bool focused = false;
  bool quitRequested = false;
  bool quitting = false;
};

}  // namespace

Event<bool>& Application::OnPause() { return RunState<State>().onPause; }
Event<bool>& Application::OnFocus() { return RunState<State>().onFocus; }
Event<>& Application::OnWantsToQuit() { return RunState<State>().onWantsToQuit; }
Event<>& Application::OnQuit() { return RunState<State>().onQuit; }
Event<>& Application::OnLowMemory() { return RunState<State>().onLowMemory; }

bool Application::IsPaused() { return RunState<State>().paused; }
bool Application::HasFocus() { return RunState<State>().focused; }
bool Application::IsQuitting() { return RunState<State>().quitting; }
void Application::Quit() { RunState<State>().quitRequested = true; }
bool Application::IsQuitRequested() { return RunState<State>().quitRequested; }

void Application::SignalPause(bool paused) {
  // Swapping first drops a repeated signal and lets callbacks read the new value from IsPaused. A
  // run starts unpaused, so an initial false goes unannounced.
  if (std::exchange(RunState<State>().paused, paused) == paused) return;
  OnPause().RaiseGuarded(paused);
  Scene::Broadcast([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Application::SignalFocus(bool focused) {
  // A run starts without focus, so the first true is announced.
  if (std::exchange(RunState<State>().focused, focused) == focused) return;
  OnFocus().RaiseGuarded(focused);
  Scene::Broadcast([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Application::SignalQuit() {
  if (IsQuitting()) return;
  OnWantsToQuit().RaiseGuarded();
  // Set between the two events: OnWantsToQuit handlers still find IsQuitting false, OnQuit
  // handlers find it true.
  RunState<State>().quitting = true;
  OnQuit().RaiseGuarded();
  Scene::Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace lark::inline engine
