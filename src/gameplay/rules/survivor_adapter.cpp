#include "gameplay/rules/survivor_adapter.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/scenes/scene_handler.h"

namespace lark::gameplay {
namespace {

struct State {
  SurvivorAdapter defaults;
  Ref<SurvivorAdapter> installed;
};

}  // namespace

bool SurvivorAdapter::IsRunning() { return GameControllerData::GetActiveGameType() == GameType::SurvivorMode; }

SurvivorAdapter& SurvivorAdapter::Get() {
  State& state = RunState<State>();
  // Tested on each call, so callers should fetch the adapter again, not keep the reference.
  return state.installed ? *state.installed : state.defaults;
}

void SurvivorAdapter::Install(SurvivorAdapter& adapter) { RunState<State>().installed = adapter; }

bool SurvivorAdapter::IsInstalled() { return static_cast<bool>(RunState<State>().installed); }

SurvivorAdapter::Stage SurvivorAdapter::GetStage(int boardIndex) const {
  const auto& texts = LevelAddressableHelper::CustomLevelDataStrings();
  Require(boardIndex < std::ssize(texts), "No level was loaded for stage {}", boardIndex + 1);
  // Stages follow the order of the custom texts. `moveCount` stays empty, which leaves each board
  // its own move limit.
  return {std::next(texts.begin(), boardIndex)->first};
}

Node& SurvivorAdapter::PostTruckParent() const { return Scene::Root(); }

void SurvivorAdapter::LoadGameScene() { SceneHandler::LoadScene(SceneType::Game, "Level Retry Inter"); }
void SurvivorAdapter::LoadMenuScene() { SceneHandler::LoadScene(SceneType::Menu, "Survivor stage missing"); }

}  // namespace lark::gameplay
