/*
 * Holds the game type of the level started last in the run state; the scene test hides it outside
 * the game scene, while the purchase prefix reads it directly.
 */
#include "framework/levels/game_controller_data.h"

#include "engine/core/app_run.h"
#include "framework/scenes/scene_handler.h"

namespace lark::inline framework {
namespace {

struct State {
  GameType activeGameType = GameType::Normal;
};

}  // namespace

GameType GameControllerData::GetActiveGameType() {
  return SceneHandler::GetCurrentScene() == SceneType::Game ? RunState<State>().activeGameType : GameType::Normal;
}

void GameControllerData::SetActiveGameType(GameType gameType) { RunState<State>().activeGameType = gameType; }

std::string GameControllerData::GetSourcePrefix() {
  // Every type but Normal shares the one prefix.
  return RunState<State>().activeGameType == GameType::Normal ? "" : "survivor_mode_";
}

}  // namespace lark::inline framework
