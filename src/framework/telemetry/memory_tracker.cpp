/*
 * Samples memory and frame rate around scene changes and keeps the results for the next report.
 * The two Init hooks subscribe to the scene events: a load starts a new frame counter, and an
 * unload stores a memory sample and the counter's figures in State. The getters read them from
 * there, and find the -1 defaults before the first unload. Low-memory warnings take two separate
 * routes, a crash-log line and an analytics event.
 */
#include "framework/telemetry/memory_tracker.h"

#include "engine/core/app_run.h"
#include "engine/core/application.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/initializer.h"
#include "framework/telemetry/fps_counter.h"
#include "platform/crash_reporters.h"
#include "platform/device.h"

namespace lark::inline framework {
namespace {

// As it is reported. The heap's used bytes stand twice, since there is one heap where the format expects two.
struct MemoryData {
  std::string heapSize = "-1,-1,-1";
  std::string totalMemory = "-1,-1,-1";
  std::string activeScreenCount = "-1";
};

struct State {
  MemoryData atUnload;
  // Holds a counter from a scene's load to its unload, and is empty between scenes.
  std::optional<FpsCounter> sceneCounter;
  FpsData lastScene{-1, -1};
};

MemoryData Sample() {
  const platform::MemoryReadings memory = platform::Device().ReadMemory();
  // The last figure of the total is what is reserved but not allocated: 220 allocated of 300
  // reserved gives 220,300,80.
  return {fmt::format("{},{},{}", memory.heapUsed, memory.heapReserved, memory.heapUsed),
          fmt::format("{},{},{}", memory.totalAllocated, memory.totalReserved,
                      memory.totalReserved - memory.totalAllocated),
          std::to_string(ScreenManager::GetActiveScreenCount())};
}

void LeaveBreadcrumb() {
  // The warning can come before Firebase is up, and is then dropped.
  if (Initializer::IsInitCompleted(InitializableType::Firebase)) platform::CrashReporter().Log("Low memory warning");
}

void Initialize(Initializer::Done done) {
  if (ConfigSystem::GetBool(ConfigKeys::MemoryAnalyticsEnabled)) {
    Application::OnLowMemory().Subscribe(Owner::App(), [] { AnalyticsManager::SendEvent("low_memory"); });
  }
  // Called whether or not the event is switched on, as the run would otherwise wait for this item
  // for ever.
  done();
}

}  // namespace

void MemoryTracker::Init() {
  Application::OnLowMemory().Subscribe(&LeaveBreadcrumb);
  SceneHandler::OnSceneUnload().Subscribe(Owner::App(), [](SceneType) { RunState<State>().atUnload = Sample(); });
  Initializer::AddToInitializables(
      {InitializableType::MemoryTracker, InitializationMode::UnHoldLoadingScreen, {}, &Initialize});
}

Parameters MemoryTracker::GetMemoryData() {
  const MemoryData& previous = RunState<State>().atUnload;
  const MemoryData current = Sample();
  const platform::DeviceFacts& device = platform::Device().Facts();
  return {{"prev_heap_size", previous.heapSize},
          {"prev_total_memory", previous.totalMemory},
          {"prev_active_screen_count", previous.activeScreenCount},
          {"cur_heap_size", current.heapSize},
          {"cur_total_memory", current.totalMemory},
          {"cur_memory_size", fmt::format("{},{}", device.graphics.memoryMB, device.systemMemoryMB)},
          {"cur_active_screen_count", current.activeScreenCount}};
}

void SceneMemoryTracker::Init() {
  SceneHandler::OnSceneLoad().Subscribe(Owner::App(), [](SceneType) { RunState<State>().sceneCounter.emplace(); });
  SceneHandler::OnSceneUnload().Subscribe(Owner::App(), [](SceneType) {
    State& state = RunState<State>();
    // Read before the reset destroys the counter; without one, the earlier figures stay.
    if (state.sceneCounter) state.lastScene = state.sceneCounter->Data();
    state.sceneCounter.reset();
  });
}

void SceneMemoryTracker::GetSceneMemoryData(Parameters& parameters) {
  const FpsData& fps = RunState<State>().lastScene;
  parameters.Set("average_fps", fps.averageFps);
  parameters.Set("minimum_fps", fps.minimumFps);
}

}  // namespace lark::inline framework
