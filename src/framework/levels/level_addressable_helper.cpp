#include "framework/levels/level_addressable_helper.h"

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/outside_json.h"
#include "framework/config/config_keys.h"
#include "framework/content/remote_content_system.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/scenes/scene_handler.h"

namespace lark::inline framework {
namespace {

// The folder whose levels introduce every element.
constexpr int kIntroductionFolder = 1;
constexpr int kFirstDistributedLevel = 19;
constexpr int kLastDistributedLevel = 125;

// Where a folder's level order and level files are read.
struct Source {
  int folder = 0;
  bool isPacked = false;  // What the game packs, past any catalogue that displaced it.

  std::string Key(const std::string& address) const { return isPacked ? "packed:" + address : address; }
};

// An address is remembered only with what it delivered, so one that failed is asked for again.
struct State {
  LevelAddressableHelper::LevelFolderDecider decider;
  LevelAddressableHelper::CustomLevelLoader customLoader;
  std::string orderKey;
  std::optional<LevelOrder> order;
  std::string levelKey;
  std::string levelAddress;
  std::string levelText;
  std::vector<std::string> customAddresses;
  std::map<std::string, std::string> customTexts;
  int lastFolder = 0;  // The folder asked for last.
  bool isDeciderEnabled = true;
};

bool IsNormalGame() {
  return SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::GameStartType) == GameType::Normal;
}

std::string LoadAddressable(const std::string& address, const Source& source) {
  std::optional<std::string> text =
      source.isPacked ? RemoteContentSystem::LoadPackedText(address) : RemoteContentSystem::LoadText(address);
  Require(text, "Failed to load addressable: {}", address);
  return *std::move(text);
}

LevelOrder LoadOrderFile(const std::string& address, const Source& source) {
  const std::string text = LoadAddressable(address, source);
  try {
    return LevelOrder::FromJson(ParseOutsideJson(text));
  } catch (const std::exception& error) {
    Fail("Failed to parse {}: {}", address, error.what());
  }
}

void LoadLevelsInfo(const Source& source) {
  State& state = RunState<State>();
  const std::string address = LevelHelper::GetLevelPath(source.folder) + "level_data.json";
  state.lastFolder = source.folder;
  if (source.Key(address) == state.orderKey) return;
  std::optional<LevelOrder> configured =
      source.isPacked ? std::nullopt : LevelHelper::TryGetLevelDataConfig(source.folder);
  state.order = configured ? *std::move(configured) : LoadOrderFile(address, source);
  state.orderKey = source.Key(address);
}

void LoadLevelData(const Source& source) {
  State& state = RunState<State>();
  const int name = LevelHelper::GetLevelInfo(LevelHelper::GetLevelIndex()).levelName;
  const std::string address = fmt::format("{}level{}.txt", LevelHelper::GetLevelPath(source.folder), name);
  if (source.Key(address) == state.levelKey) return;
  state.levelText = LoadAddressable(address, source);
  state.levelAddress = address;
  state.levelKey = source.Key(address);
}

void LoadNormalLevel(Source source) {
  LoadLevelsInfo(source);
  if (const auto& decider = RunState<State>().decider; decider && !source.isPacked) {
    source.folder = decider(LevelHelper::GetLevelIndex()).value_or(source.folder);
    LoadLevelsInfo(source);
  }
  LoadLevelData(source);
}

// A served folder that is missing or damaged would fail every retry, so the levels that the game packs stand in for
// it. Only when those are what failed does the scene not start.
template <class Load>
void LoadWithFallBack(Load load) {
  const Source packed{ConfigSystem::GetPackedInt(ConfigKeys::LevelFolder), true};
  try {
    load(Source{LevelHelper::GetLevelFolderValue()});
  } catch (const std::exception& error) {
    const bool wasPacked = RunState<State>().lastFolder == packed.folder && !RemoteContentSystem::IsRemoteInForce();
    if (wasPacked) throw;
    Log::Error("{}; playing the packed levels instead", error.what());
    load(packed);
  }
}

// A text that no catalogue holds is left out, and a retry would not bring it: the game type that asked for it decides
// what a game without it is.
void LoadCustomLevels() {
  State& state = RunState<State>();
  state.customAddresses = state.customLoader ? state.customLoader() : std::vector<std::string>();
  for (const std::string& address : state.customAddresses) {
    std::optional<std::string> text = RemoteContentSystem::LoadText(address);
    if (!text) {
      Log::Error("Failed to load custom level addressable: {}", address);
      state.customTexts.erase(address);
      continue;
    }
    state.customTexts[address] = *std::move(text);
  }
}

// The content is on the device by now, so the work is over before the scene handler looks for holds.
void LoadAssets(SceneType scene) {
  try {
    if (scene == SceneType::Menu) LoadWithFallBack(LoadLevelsInfo);
    if (scene == SceneType::Game) IsNormalGame() ? LoadWithFallBack(LoadNormalLevel) : LoadCustomLevels();
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    SceneHandler::FailLoad();
  }
}

}  // namespace

void LevelAddressableHelper::AddToInitializer() { SceneHandler::BeforeSceneLoad().Subscribe(LoadAssets); }

void LevelAddressableHelper::SetLevelFolderDecider(LevelFolderDecider decider) {
  RunState<State>().decider = std::move(decider);
}

void LevelAddressableHelper::SetCustomLevelLoader(CustomLevelLoader loader) {
  RunState<State>().customLoader = std::move(loader);
}

const LevelOrder& LevelAddressableHelper::LevelsData() {
  Require(HasLevelsData(), "No level order has been loaded");
  return *RunState<State>().order;
}

bool LevelAddressableHelper::HasLevelsData() { return RunState<State>().order.has_value(); }
void LevelAddressableHelper::SetLevelsData(LevelOrder order) { RunState<State>().order = std::move(order); }

const std::string& LevelAddressableHelper::LevelDataString() { return RunState<State>().levelText; }
const std::string& LevelAddressableHelper::LevelDataKey() { return RunState<State>().levelAddress; }

const std::map<std::string, std::string>& LevelAddressableHelper::CustomLevelDataStrings() {
  return RunState<State>().customTexts;
}

Json LevelAddressableHelper::GetSurvivorLevelData(int levelFolder, int stage) {
  return Assets::ReadJson(fmt::format("data/SurvivorLevels/MainLevels{}/level{}.json", levelFolder, stage));
}

std::string LevelAddressableHelper::GetLevelFolderPathAnalytics() {
  const State& state = RunState<State>();
  if (IsNormalGame()) return state.levelAddress;
  return state.customAddresses.empty() ? "" : state.customAddresses.front();
}

void LevelFolderDesicederGame::InitLevelDecider() { LevelAddressableHelper::SetLevelFolderDecider(LevelFolderDecider); }

std::optional<int> LevelFolderDesicederGame::LevelFolderDecider(int level) {
  if (!LevelFolderDeciderEnabled()) return std::nullopt;
  for (const auto& [element, openLevel] : LevelHelper::GetActiveElementsInLoop()) {
    const bool isPassed = LevelHelper::GetRealLevelIndex(level) > openLevel;
    if (isPassed && !PersistenceManagerOld::GetSeenElementIntro(static_cast<int>(element))) return kIntroductionFolder;
  }

  const bool isDistributed = ConfigSystem::GetBool(ConfigKeys::RandomLevelDistributionEnabled) &&
                             level >= kFirstDistributedLevel && level <= kLastDistributedLevel;
  // The attempt about to start has not been counted yet.
  if (!isDistributed || LevelHelper::GetLevelAttemptNumber() % 2 != 0) return std::nullopt;
  return std::stoi(fmt::format("1{}", LevelHelper::GetLevelFolderValue()));
}

bool& LevelFolderDesicederGame::LevelFolderDeciderEnabled() { return RunState<State>().isDeciderEnabled; }

}  // namespace lark::inline framework
