/*
 * Runs the set-up of a level and builds the parameters that its start, success and fail events
 * carry. OnCreate registers the one active controller, lets the challenge adapter and then the
 * level system prepare, and initialises the extensions last. Times count from OnCreate, and play
 * time from the first move, so OnFirstMove has to be called before play time means anything.
 */
#include "framework/levels/game_controller_base.h"

#include <set>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/formats.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "framework/content/remote_content_system.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/star_collection_adapter.h"
#include "framework/logging/log.h"
#include "framework/scenes/scene_handler.h"

namespace lark::inline framework {
namespace {

constexpr const char* kCatalogVersion = "catalog_version";

struct State {
  Ref<GameControllerBase> instance;
};

std::string LevelTypeText(const LevelHelper::PlayedLevel& level) {
  // Outside the main progression the category's name takes the place of the level's type.
  if (level.category != LevelCategory::Main) return EnumName(level.category);
  return EnumName(level.type);
}

AnalyticsKeyList DefaultKeysWith(const char* key) {
  AnalyticsKeyList keys = GameControllerBase::GetDefaultAnalyticParameters();
  keys.emplace_back(key);
  return keys;
}

}  // namespace

GameControllerBase* GameControllerBase::Instance() { return RunState<State>().instance.Get(); }

void GameControllerBase::OnCreate() {
  GameControllerData::SetActiveGameType(SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::GameStartType));
  // A second controller destroys its node and stops here, leaving the registered one in place. The
  // game type above has been set by then, whichever controller came with it.
  if (Instance()) return GetNode().Destroy();
  RunState<State>().instance = this;
  _levelIndex = LevelHelper::GetLevelIndex();
  _loadTime = Time::Now();

  // Comes before the level system's turn, so that the category and challenge index are already
  // those of the level being started.
  ChallengeModeAdapter::OnGameControllerAwake();
  LevelHelper::OnGameControllerAwake(_levelIndex);
  if (GameControllerData::GetActiveGameType() == GameType::Normal) LevelHelper::SetAttemptId();
  InitExtensions();
}

void GameControllerBase::InitExtensions() {
  std::set<ExtensionType> types;
  for (GameControllerExtensionBase* extension : GetNode().FindAllInChildren<GameControllerExtensionBase>()) {
    // The search also returns extensions on nodes further down; only those on the controller's own
    // node are used.
    if (&extension->GetNode() != &GetNode()) continue;
    const ExtensionType type = extension->GetExtensionType();
    // One extension per type: a second one fails here, before its Init runs.
    Require(types.insert(type).second, "The level controller has two {} extensions", EnumName(type));
    extension->Init();
  }
}

Parameters GameControllerBase::GetDefaultParameters() {
  const LevelHelper::PlayedLevel played = LevelHelper::GetPlayedLevel();
  const std::string levelType = LevelTypeText(played);
  const LevelOrder& order = LevelAddressableHelper::LevelsData();
  const int mainIndex = LevelHelper::GetLevelIndex();
  const int realIndex = played.realIndex;
  const bool countsInLoop = !LevelHelper::LastAttemptingLevelPlayed() && realIndex <= order.LoopLevelCount();
  // Where the level sits in the level order. With a loop start index of 20, real index 3 becomes
  // position 23 when it counts in the loop, and stays 3 otherwise.
  const int position = countsInLoop ? order.LoopStartLevelIndex() + realIndex : realIndex;
  return {
      {"level_index", _levelIndex},
      {"main_level_index", mainIndex},
      {GameParameters::LevelTime, FormatFixed(TimeSinceLevelLoad(), 1)},
      {GameParameters::LevelType, levelType},
      {"level_name", std::to_string(order.At(position).levelName)},
      {"level_order", std::to_string(realIndex)},
      {"level_loop_count", std::to_string(LevelHelper::GetLoopCount())},
      {"level_loop_status", position < order.LoopStartLevel() ? "base_levels" : "loop_levels"},
      {"level_order_data_version", order.dataVersion},
  };
}

Parameters GameControllerBase::GetLevelStartParameters() {
  Parameters parameters = GetDefaultParameters();
  parameters.TryAdd(kCatalogVersion, RemoteContentSystem::CatalogVersion());
  return parameters;
}

Parameters GameControllerBase::GetLevelSuccessParameters() { return WithPlayTime(GetDefaultParameters()); }
Parameters GameControllerBase::GetLevelFailParameters() { return WithPlayTime(GetDefaultParameters()); }

Parameters GameControllerBase::WithPlayTime(Parameters parameters) const {
  parameters.Set(GameParameters::PlaySeconds, FormatFixed(GetPlayTime(), 1));
  return parameters;
}

AnalyticsKeyList GameControllerBase::GetDefaultAnalyticParameters() {
  // The same nine names that GetDefaultParameters fills in; a parameter added or renamed there
  // needs the same change here.
  return {GameParameters::LevelTime,
          GameParameters::LevelType,
          "level_index",
          "main_level_index",
          "level_name",
          "level_order",
          "level_loop_count",
          "level_loop_status",
          "level_order_data_version"};
}

AnalyticsKeyList GameControllerBase::GetLevelStartAnalyticParameters() { return DefaultKeysWith(kCatalogVersion); }

AnalyticsKeyList GameControllerBase::GetLevelSuccessAnalyticParameters() {
  return DefaultKeysWith(GameParameters::PlaySeconds);
}

AnalyticsKeyList GameControllerBase::GetLevelFailAnalyticParameters() { return GetDefaultAnalyticParameters(); }

void GameControllerBase::OnFirstMove() {
  // Stored before the event goes out, so a listener can already ask for the play time.
  _firstMoveTime = TimeSinceLevelLoad();
  GameEventHubHelper::TriggerEvent(GameEventType::OnFirstMove, {{"first_move_time", *_firstMoveTime}});
}

float GameControllerBase::GetPlayTime() const {
  // With the first move 4 seconds after loading and 30 seconds gone by now, the play time is 26.
  // Before the first move it is 0, with a warning in the log.
  if (_firstMoveTime) return TimeSinceLevelLoad() - *_firstMoveTime;
  Log::Warn("First move time is not set. Trigger OnFirstMove method before getting play time.");
  return 0;
}

float GameControllerBase::TimeSinceLevelLoad() const { return static_cast<float>(Time::Now() - _loadTime); }

std::vector<CollectibleData> GameControllerBase::GetActiveCollectiblesOnLevelSuccess(const LevelOutcome& won,
                                                                                     const Parameters& parameters) {
  std::vector<CollectibleData> collectibles;
  // Trophies are added only when the success parameters carry this entry; its absence means none,
  // not an entry of 0.
  if (const ParameterValue* trophies = parameters.Find("league_progress_amount")) {
    collectibles.push_back({CollectibleType::Trophy, trophies->As<int>(), true});
  }
  // The adapter is asked for an amount only while the star collection is active, and it gets the
  // multiplier reported for the win.
  if (const auto& stars = StarCollectionAdapter::Get(); stars.isActive()) {
    const int amount = stars.onLevelSuccess(won.ReportedMultiplier());
    collectibles.push_back({CollectibleType::StarCollection, amount, true});
  }
  return collectibles;
}

// Needs a registered controller. OnCreate registers itself before InitExtensions, so an extension
// may call this from its Init.
GameControllerBase& GameControllerExtensionBase::Controller() { return *RunState<State>().instance; }

}  // namespace lark::inline framework
