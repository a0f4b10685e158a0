/*
 * Builds a flow of items each time the menu scene loads and steps through it behind an input
 * blocker. OnSceneLoad gets the items from the stored callback; Run starts the features' refresh,
 * waits, and processes the first item, whose completion moves the index on to the next. A scene
 * unload stops the flow, and the next scene load destroys it. Initialize must come before the
 * first menu load, as it supplies the callback.
 */
#include "framework/flow/menu_flow_manager.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/logging/log.h"
#include "framework/scenes/scene_handler.h"
#include "framework/scenes/singleton.h"

namespace lark::inline framework {
namespace {

// Lets the scene transition clear before the first pop-up.
constexpr float kStartDelay = 0.4f;
constexpr int kBlockerSortingOrder = 100;

// One visit's flow. Its completions are bound to it, so those of an earlier visit find nothing to advance.
class Flow : public Object {
 public:
  explicit Flow(FlowItems items) : _items(std::move(items)) {
    Canvas& canvas = AddCanvas(Scene::Root(), "FlowInputBlockerCanvas", SortingLayer::Default, kBlockerSortingOrder);
    AddImage(canvas, {}, Stretch(), Color{0, 0, 0, 0});
    _inputBlocker = canvas.GetNode();
  }

  void Start() { Routines::Start(this, Run()); }
  bool IsInProgress() const { return _index < _items.size(); }

  void Stop() {
    // With the index at the end, IsInProgress is false. A completion that still comes in only
    // raises the index further, and ProcessCurrent returns.
    _index = _items.size();
    RemoveBlocker();
  }

 private:
  Task Run() {
    PreProcess();
    co_await WaitUnscaled(kStartDelay);
    ProcessCurrent();
  }

  void PreProcess() {
    try {
      for (const FlowItem& item : _items) {
        if (auto* feature = dynamic_cast<IKivoFlowItem*>(item.get())) Routines::Start(*item, feature->PreProcess());
      }
    } catch (const std::exception& error) {
      Log::Error(error, "{}", error.what());
    }
  }

  void ProcessCurrent() {
    if (!IsInProgress()) return;
    IFlowItem& item = *_items[_index];
    Log::Info("ProcessCurrent: {}. {} / {}", SimpleTypeName(typeid(item)), _index, _items.size());
    // The blocker goes before this step is processed, so the steps after it run with the menu
    // usable. Reaching the end of the list does not remove it: a list without this item keeps
    // input blocked until Stop.
    if (dynamic_cast<EnableInputFlowItem*>(&item)) RemoveBlocker();
    // An item that completes at once starts the next one from inside its own Process.
    ProcessFlowItem(_items[_index], Bind([this] {
                      ++_index;
                      ProcessCurrent();
                    }));
  }

  void RemoveBlocker() {
    // Reached from the input step and again from Stop, so the blocker may be gone already.
    if (_inputBlocker) _inputBlocker->Destroy();
  }

  FlowItems _items;
  std::size_t _index = 0;
  Ref<Node> _inputBlocker;
};

struct State {
  std::function<FlowItems(bool)> getFlowItems;
  // A stopped flow is kept until its scene has gone: the call that stopped it may have come from one of its items.
  std::unique_ptr<Flow> flow;
};

void OnSceneLoad(SceneType scene) {
  State& state = RunState<State>();
  state.flow.reset();
  if (scene != SceneType::Menu) return;
  // Stored before Start, so that IsFlowInProgress already holds for whatever Start runs.
  state.flow = std::make_unique<Flow>(state.getFlowItems(MenuFlowManagerBase::IsAfterWin()));
  state.flow->Start();
}

}  // namespace

void MenuFlowManagerBase::Initialize(std::function<FlowItems(bool isAfterWin)> getFlowItems) {
  RunState<State>().getFlowItems = std::move(getFlowItems);
  SceneHandler::OnSceneLoad().Subscribe(OnSceneLoad);
  SceneHandler::OnSceneUnload().Subscribe(Owner::App(), [](SceneType) { EndFlow(); });
}

bool MenuFlowManagerBase::IsAfterWin() {
  return SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::AfterWin) &&
         !ChallengeModeAdapter::IsChallengeMode();
}

bool MenuFlowManagerBase::IsFlowInProgress() {
  const auto& flow = RunState<State>().flow;
  return flow && flow->IsInProgress();
}

void MenuFlowManagerBase::EndFlow() {
  if (const auto& flow = RunState<State>().flow) flow->Stop();
}

}  // namespace lark::inline framework
