/*
 * Keeps one canvas per run state for flights to cross, building it on demand and dropping it when
 * the scene unloads, and converts between a node's position and its visible middle.
 */
#include "framework/rewards/curved_collect_runner.h"

#include <utility>

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "framework/scenes/scene_handler.h"

namespace lark::inline framework {
namespace {

constexpr int kSortingOrder = 15;

struct State {
  Ref<CurvedCollectRunner> runner;
};

void RemoveRunner(SceneType) {
  // The reference is cleared first, so the next GetRunner builds a new canvas instead of returning
  // the dying one.
  const Ref<CurvedCollectRunner> runner = std::exchange(RunState<State>().runner, {});
  if (!runner) return;
  // Destruction waits for the end of the frame, and nothing may land until then.
  Tweens::Kill(runner);
  runner->GetNode().SetActive(false);
  runner->GetNode().Destroy();
}

}  // namespace

CurvedCollectRunner& CurvedCollectRunnerHelper::GetRunner() {
  Ref<CurvedCollectRunner>& runner = RunState<State>().runner;
  if (!runner) {
    Canvas& canvas = AddCanvas(Scene::Root(), "CurvedCollectCanvas", SortingLayer::Collect, kSortingOrder);
    canvas.receivesTouches = false;
    runner = canvas.GetNode().Add<CurvedCollectRunner>();
    SceneHandler::OnSceneUnload().Subscribe(runner, &RemoveRunner);
  }
  return *runner;
}

bool CurvedCollectRunnerHelper::IsAnythingFlying() {
  const Ref<CurvedCollectRunner>& runner = RunState<State>().runner;
  return runner && Tweens::IsTweening(runner);
}

Vec3 FlightPosition(const Node& node) {
  const auto* rect = node.Find<RectTransform>();
  return rect ? rect->WorldCenter() : node.Position();
}

// Shifts the node by the gap between its pivot and its middle: with the pivot at 10 and the middle
// at 30, a position of 100 puts the pivot at 80.
void SetFlightPosition(Node& node, Vec3 position) {
  node.SetPosition(position + node.Position() - FlightPosition(node));
}

}  // namespace lark::inline framework
