/*
 * Holds which category and challenge index are being played, and counts the attempts at each
 * challenge level. The values travel as scene-load parameters: OnGameControllerAwake copies them
 * into the state, a retry writes them back for the reloaded scene, and loading the menu returns
 * the category to Main. Between a challenge's level start and the next scene unload, gathered
 * analytics events also carry the level index.
 */
#include "framework/levels/challenge_mode_adapter.h"

#include <map>

#include "engine/core/app_run.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/scenes/scene_handler.h"

namespace lark::inline framework {
namespace {

namespace Keys = SceneLoadParametersKeys;

constexpr const char* kAnalyticsKey = "challenge_level_index";
constexpr int kIndexOffsetPerCategory = 1'000'000;

constexpr const char* kNoAttempts = R"({"Data":{}})";
const PersistedItem<std::string> kAttempts{"ChallengeAttemptData", kNoAttempts};
const PersistedItem<std::string> kSuperHardAttempts{"ChallengeSuperHardAttemptData", kNoAttempts};

// By challenge level index, as text.
using Attempts = std::map<std::string, int>;

struct State {
  LevelCategory category = LevelCategory::Main;
  int levelIndex = 0;
  std::map<std::string, Attempts> attempts;  // by preference key; counted in memory only
};

Attempts ReadAttempts(const PersistedItem<std::string>& item) {
  try {
    // The stored text looks like {"Data":{"12":3}}, meaning three attempts at challenge level 12.
    // Broken JSON, a missing "Data" or a wrong value type ends in the catch and counts as no
    // attempts.
    return Json::parse(PersistenceManager::Get(item)).at("Data").get<Attempts>();
  } catch (const Json::exception& error) {
    Log::Error("Ignoring the stored {}: {}", item.key, error.what());
    return {};
  }
}

Attempts& CurrentAttempts() {
  State& state = RunState<State>();
  // Any category other than Challenge uses the super-hard counts.
  const auto& item = state.category == LevelCategory::Challenge ? kAttempts : kSuperHardAttempts;
  // The store is read once per key. The result is kept even when reading failed, so the error is
  // not logged again at each call.
  if (!state.attempts.contains(item.key)) state.attempts[item.key] = ReadAttempts(item);
  return state.attempts[item.key];
}

void AddLevelIndex(const std::string& /*eventName*/, Parameters& parameters) {
  parameters.Set(kAnalyticsKey, ChallengeModeAdapter::GetChallengeLevelIndex());
}

void OnLevelStart(Parameters&) {
  if (ChallengeModeAdapter::IsChallengeMode()) AnalyticsManager::GatherAnyEventParameters().Subscribe(AddLevelIndex);
}

// The level rules reload the scene without knowing of challenges.
void CarryOverToRetry(Parameters&) {
  if (!ChallengeModeAdapter::IsChallengeMode()) return;
  // The reloaded scene's OnGameControllerAwake reads these two; without them it would fall back to
  // Main and index -1.
  SceneHandler::SetSceneLoadParameter(Keys::LevelCategory, ChallengeModeAdapter::GetLevelCategory());
  SceneHandler::SetSceneLoadParameter(Keys::ChallengeLevelIndex, ChallengeModeAdapter::GetChallengeLevelIndex());
}

void OnSceneLoad(SceneType scene) {
  if (scene != SceneType::Menu) return;
  // Two copies are reset: the parameter that the next level start reads, and the state that
  // IsChallengeMode answers from now on.
  SceneHandler::SetSceneLoadParameter(Keys::LevelCategory, LevelCategory::Main);
  ChallengeModeAdapter::SetLevelCategory(LevelCategory::Main);
}

void OnSceneUnload(SceneType) { AnalyticsManager::GatherAnyEventParameters().Unsubscribe(AddLevelIndex); }

}  // namespace

void ChallengeModeAdapter::Initialize() {
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart, {.gather = OnLevelStart});
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelRetry, {.gather = CarryOverToRetry});
  SceneHandler::OnSceneLoad().Subscribe(OnSceneLoad);
  SceneHandler::OnSceneUnload().Subscribe(OnSceneUnload);
}

bool ChallengeModeAdapter::IsEnable() { return ConfigSystem::GetBool(ConfigKeys::ChallengeModeEnabled); }
bool ChallengeModeAdapter::IsChallengeMode() { return GetLevelCategory() != LevelCategory::Main; }
LevelCategory ChallengeModeAdapter::GetLevelCategory() { return RunState<State>().category; }
void ChallengeModeAdapter::SetLevelCategory(LevelCategory category) { RunState<State>().category = category; }
int ChallengeModeAdapter::GetChallengeLevelIndex() { return RunState<State>().levelIndex; }
void ChallengeModeAdapter::SetChallengeLevelIndex(int index) { RunState<State>().levelIndex = index; }
// Gives each category its own block of indices: a category with value 2 starts at 2,000,000. The
// blocks stay apart while level indices are below a million.
int ChallengeModeAdapter::LevelIndexOffset() { return static_cast<int>(GetLevelCategory()) * kIndexOffsetPerCategory; }

void ChallengeModeAdapter::OnGameControllerAwake() {
  SetLevelCategory(SceneHandler::GetSceneLoadParameter(Keys::LevelCategory, LevelCategory::Main));
  SetChallengeLevelIndex(SceneHandler::GetSceneLoadParameter(Keys::ChallengeLevelIndex, -1));
  // Category and index must be set by now, because the category picks the map and the index picks
  // the entry. A level without an entry starts at 0 and becomes 1.
  if (IsChallengeMode()) ++CurrentAttempts()[std::to_string(GetChallengeLevelIndex())];
}

int ChallengeModeAdapter::GetCurrentAttemptNumber() {
  const Attempts& attempts = CurrentAttempts();
  const auto found = attempts.find(std::to_string(GetChallengeLevelIndex()));
  // A level with no counted start is reported as the first attempt.
  return found == attempts.end() ? 1 : found->second;
}

void ChallengeModeAdapter::ResetAttemptData() {
  // The maps in memory go too; otherwise CurrentAttempts would go on answering with the old counts
  // and not read the emptied store.
  RunState<State>().attempts.clear();
  PersistenceManager::Set(kAttempts, kNoAttempts);
  PersistenceManager::Set(kSuperHardAttempts, kNoAttempts);
}

std::vector<std::string> ChallengeModeAdapter::GetAnalyticsKeys() { return {kAnalyticsKey}; }

void ChallengeModeAdapter::StartChallenge(int index) {
  // Both parameters have to be in place before LoadScene, as the level picks them up when its
  // controller is created.
  SceneHandler::SetSceneLoadParameter(Keys::LevelCategory, LevelCategory::Challenge);
  SceneHandler::SetSceneLoadParameter(Keys::ChallengeLevelIndex, index);
  SceneHandler::LoadScene(SceneType::Game, "ChallengeModeDummyButton");
}

}  // namespace lark::inline framework
