/*
 * Keeps one wait screen per run, created on the first Show and then only switched on and off by a
 * count of its users.
 */
#include "framework/backend/wait_screen_manager.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"

namespace lark::inline framework {
namespace {

struct State {
  Ref<Node> screen;
  int activeCount = 0;
};

}  // namespace

void WaitScreenManager::Show() {
  State& state = RunState<State>();
  if (!state.screen) state.screen = Scene::Instantiate("WaitScreen");
  state.screen->SetActive(true);
  // Counted last, so a failed instantiation leaves no Show to be matched.
  ++state.activeCount;
}

void WaitScreenManager::Hide() {
  State& state = RunState<State>();
  Require(state.activeCount > 0, "Multiple wait screen show!");
  // With two users the first Hide takes the count from 2 to 1 and the screen stays.
  if (--state.activeCount == 0 && state.screen) state.screen->SetActive(false);
}

WaitScreenManager::Scope::Scope(bool show) : _shown(show) {
  if (show) Show();
}

WaitScreenManager::Scope::~Scope() {
  // Hide can throw, which a destructor must not let out, hence Guard.
  if (_shown && !AppRun::IsEnding()) Guard(&Hide);
}

}  // namespace lark::inline framework
