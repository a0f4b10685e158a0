/*
 * Runs one launch from start-up to its end, passing the host's steps, focus changes and quit
 * request to the engine and the desktop. The optional run is the state that everything hangs on:
 * once it is reset, the public calls do nothing.
 */
#include "app/app.h"

#include "app/backend_host.h"
#include "app/scene_table.h"
#include "app/stand_in_faces.h"
#include "app/startup_hooks.h"
#include "engine/core/application.h"
#include "engine/frame.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "framework/privacy/consent_screens.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/desktop_consent.h"

namespace lark::app {
namespace {

void FinishStartUp(const std::string& /*scene*/) {
  // Without this, each later scene load would run the hooks and signal the focus again.
  Scene::OnLoaded().Unsubscribe(&FinishStartUp);
  RunHooksAfterFirstScene();
  Application::SignalFocus(true);
}

}  // namespace

App::App(platform::Desktop& desktop, const LaunchOptions& options) : _desktop(desktop), _run(options.seed) {
  BackendHost::Of(_desktop);
  _desktop.Get<platform::DesktopConsentSdk>().showBanner = &ShowConsentBanner;
  PlugInStandInFaces(_desktop);
  _desktop.BeginRun();
  Viewport::SetSize(options.viewport);
  // The run already exists here, while scenes and start-up hooks are still to come, so what the
  // host plugs in is there for them.
  Call(options.beforeStartUp);
  DefineScenesAndTemplates();
  RunHooksBeforeFirstScene();
  // Subscribed before the load is requested, so the first scene cannot be missed.
  Scene::OnLoaded().Subscribe(&FinishStartUp);
  Scene::Load("Initial");
}

App::~App() { End(/*killed=*/true); }

void App::Step(float seconds) {
  if (!_run) return;
  _desktop.BeginFrame();
  StepFrame(seconds);
  _desktop.EndFrame();
  // Tested after EndFrame, so the frame that asked to quit is still completed.
  if (Application::IsQuitRequested()) Quit();
}

std::int64_t App::FramesUntilDue(float seconds) const {
  if (!_run) return 1;
  return (NextFrameDue() | _desktop.NextDue()).FramesAway(seconds);
}

void App::Skip(std::int64_t frames, float seconds) {
  if (!_run || frames <= 0) return;
  SkipFrames(frames, seconds);
  _desktop.SkipFrames(frames);
}

void App::SetInBackground(bool inBackground) {
  if (!_run) return;
  // Leaving takes the focus first and then pauses; coming back undoes this in reverse order.
  if (inBackground) Application::SignalFocus(false);
  Application::SignalPause(inBackground);
  if (!inBackground) Application::SignalFocus(true);
  _desktop.EndFrame();
}

void App::SetFocus(bool focused) {
  if (!_run) return;
  Application::SignalFocus(focused);
  _desktop.EndFrame();
}

void App::Quit() {
  if (!_run) return;
  Application::SignalQuit();
  End(/*killed=*/false);
}

void App::End(bool killed) {
  // After Quit the destructor ends up here and must not end the desktop's run again as a kill.
  if (!_run) return;
  _run.reset();
  _desktop.EndRun(killed);
}

}  // namespace lark::app
