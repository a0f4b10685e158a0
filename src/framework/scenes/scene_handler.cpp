/*
 * Carries a scene change from the request to the loaded scene. LoadScene does the bookkeeping and
 * raises the first two events, LoadWhenFree waits for the holds and calls the engine, and
 * OnEngineSceneLoaded finishes the job when the engine reports back. All three share the State of
 * the run, in which `isLoading` spans the whole way and keeps a second load out. Init must run
 * first, or nothing ever clears that flag.
 */
#include "framework/scenes/scene_handler.h"

#include <map>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/scene/scene.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/logging/log.h"
#include "framework/scenes/general_coroutine_runner.h"
#include "framework/scenes/scene_transition.h"
#include "framework/startup/initializer.h"
#include "framework/telemetry/memory_tracker.h"
#include "kit/kivo_button.h"
#include "platform/crash_reporters.h"

namespace lark::inline framework {
namespace {

constexpr const char* kInputBlocker = "Scene Handler";
constexpr const char* kTransitionTemplate = "SceneTransition";

// Pairs of the scene left and the scene to come. Others, such as Initial to Menu, change
// uncovered.
constexpr std::pair<SceneType, SceneType> kChangesWithTransition[] = {
    {SceneType::Menu, SceneType::Game}, {SceneType::Game, SceneType::Menu}, {SceneType::Game, SceneType::Game}};

using SceneParameters = std::map<std::string, std::any, std::less<>>;

struct State {
  SceneType current = SceneType::None;
  SceneType previous = SceneType::None;
  bool isLoading = false;
  bool hasLoadedAnyScene = false;
  int holdCount = 0;
  std::optional<SceneType> failedLoad;
  SceneParameters currentParameters;
  SceneParameters nextParameters;
  Ref<SceneTransition> transition;
  Event<SceneType> onSceneUnload;
  Event<SceneType> beforeSceneLoad;
  Event<SceneType> onSceneLoad;
};

// Null in a run that has no such template.
SceneTransition* Transition() {
  Ref<SceneTransition>& transition = RunState<State>().transition;
  // Made on first use and put under the persistent root, so that the cover outlives the scene it
  // hides.
  if (!transition && Scene::HasTemplate(kTransitionTemplate)) {
    transition = Scene::Instantiate(kTransitionTemplate, Scene::Persistent()).FindInChildren<SceneTransition>();
  }
  return transition.Get();
}

void LeaveBreadcrumb(std::string_view what) {
  const State& state = RunState<State>();
  platform::CrashReporter().Log(fmt::format("{} {} -> {}", what, EnumName(state.previous), EnumName(state.current)));
}

Task LoadWhenFree() {
  State& state = RunState<State>();
  LeaveBreadcrumb("Loading scene");
  co_await WaitUntilSet([&state] { return state.holdCount <= 0; });
  // Read only after the wait, so a holder must call FailLoad before it gives up its hold.
  // `failedLoad` stays set, since RetryFailedLoad needs it: a failed Menu to Game leaves `current`
  // None and `failedLoad` Game.
  if (state.failedLoad) state.current = SceneType::None;
  Scene::Load(state.failedLoad ? SceneHandler::kLoadFailedScene : EnumName(state.current));
}

void SendSceneLoadEvent() {
  const State& state = RunState<State>();
  Parameters parameters = MemoryTracker::GetMemoryData();
  parameters.Set("prev_scene", EnumName(state.previous));
  parameters.Set("cur_scene", EnumName(state.current));
  SceneMemoryTracker::GetSceneMemoryData(parameters);
  AnalyticsManager::SendEvent("scene_load", std::move(parameters));
}

void OnEngineSceneLoaded(const std::string& name) {
  State& state = RunState<State>();
  // The first scene of a run may come up without LoadScene, and then its name tells the type; an
  // unknown name gives None.
  if (!std::exchange(state.hasLoadedAnyScene, true) && !state.isLoading) {
    state.current = ParseEnum<SceneType>(name).value_or(SceneType::None);
  }
  if (Initializer::IsInitCompleted(InitializableType::Firebase)) {
    LeaveBreadcrumb("Scene loaded");
    platform::CrashReporter().SetCustomKey("scene", name);
  }
  if (SceneTransition* transition = Transition()) transition->Disappear();

  state.onSceneLoad.RaiseGuarded(state.current);
  if (state.current != SceneType::Initial) Guard(SendSceneLoadEvent);
  // Cleared only after the subscribers have run, so a LoadScene called from inside OnSceneLoad is
  // refused.
  state.isLoading = false;
  kit::KivoButton::RemoveBlocker(kInputBlocker);
}

const std::any* FindIn(const SceneParameters& parameters, std::string_view key) {
  const auto found = parameters.find(key);
  return found == parameters.end() ? nullptr : &found->second;
}

}  // namespace

void SceneHandler::Init() { Scene::OnLoaded().Subscribe(OnEngineSceneLoaded); }

void SceneHandler::LoadScene(SceneType type, std::string_view source, bool showTransition) {
  State& state = RunState<State>();
  platform::CrashReporter().SetCustomKey("SceneLoadSource", std::string(source));
  if (state.isLoading) {
    Log::Error("Scene load is already in progress'");
    platform::CrashReporter().ReportNonFatal("Scene load is already in progress");
    return;
  }

  kit::KivoButton::AddBlocker(kInputBlocker);
  state.isLoading = true;
  // Must come before BeforeSceneLoad is raised, or it would wipe out a FailLoad called by a
  // subscriber.
  state.failedLoad.reset();
  state.previous = std::exchange(state.current, type);
  state.onSceneUnload.RaiseGuarded(state.previous);
  // Subscribers of OnSceneUnload still read the old parameters and can add some for the coming
  // scene. From BeforeSceneLoad on, the new ones are current, and anything set goes to the load
  // after this one.
  state.currentParameters = std::exchange(state.nextParameters, {});
  state.beforeSceneLoad.RaiseGuarded(type);

  const Action load = [] { GeneralCoroutineRunner::Run(LoadWhenFree()); };
  const bool isCovered = showTransition && std::ranges::count(kChangesWithTransition, std::pair(state.previous, type));
  // With no template in this run the load starts at once, uncovered.
  if (SceneTransition* transition = isCovered ? Transition() : nullptr) {
    transition->Appear(load);
  } else {
    load();
  }
}

bool SceneHandler::IsSceneLoadInProgress() { return RunState<State>().isLoading; }
SceneType SceneHandler::GetCurrentScene() { return RunState<State>().current; }
SceneType SceneHandler::GetPreviousScene() { return RunState<State>().previous; }

Event<SceneType>& SceneHandler::OnSceneUnload() { return RunState<State>().onSceneUnload; }
Event<SceneType>& SceneHandler::BeforeSceneLoad() { return RunState<State>().beforeSceneLoad; }
Event<SceneType>& SceneHandler::OnSceneLoad() { return RunState<State>().onSceneLoad; }

void SceneHandler::IncreaseSceneLoadBlockerCount() { ++RunState<State>().holdCount; }
void SceneHandler::DecreaseSceneLoadBlockerCount() { --RunState<State>().holdCount; }

// Leaves the hold count alone: the holder must still release its hold, or the load waits on.
void SceneHandler::FailLoad() { RunState<State>().failedLoad = GetCurrentScene(); }

void SceneHandler::RetryFailedLoad() {
  State& state = RunState<State>();
  if (!state.failedLoad || state.isLoading) return;
  // Copied, not moved, and in place of anything set since. LoadScene then swaps them back in as
  // the current ones.
  state.nextParameters = state.currentParameters;
  LoadScene(*state.failedLoad, "Retry Failed Load");
}

void SceneHandler::SetForNextScene(std::string_view key, std::any value) {
  RunState<State>().nextParameters[std::string(key)] = std::move(value);
}

// The pointer leads into the map, so it is good only until the next load swaps the parameters.
const std::any* SceneHandler::FindForCurrentScene(std::string_view key) {
  return FindIn(RunState<State>().currentParameters, key);
}

const std::any* SceneHandler::FindForNextScene(std::string_view key) {
  return FindIn(RunState<State>().nextParameters, key);
}

}  // namespace lark::inline framework
