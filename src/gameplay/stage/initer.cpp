#include "gameplay/stage/initer.h"

#include <deque>

#include "framework/levels/level_addressable_helper.h"
#include "framework/logging/log.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/board/road_end_handler.h"
#include "gameplay/models/props.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/pool/skin_templates.h"
#include "gameplay/rules/crash_center.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"

namespace lark::gameplay {
namespace {

constexpr Vec3 kGroundPosition{0, -0.2f, 0};
constexpr Vec3 kGroundScale{100, 0.1f, 100};

struct State {
  Ref<Initer> instance;
};

// A level's text and what it reads as. Reading is a good part of building a board, and a level is often built again
// from the same text (a retry, a replay, a board of a survivor run), so the last few texts keep what they gave. Each
// board gets copies of its own, since play changes its grid.
struct ReadLevel {
  std::string text;
  LevelFile file;
  Grid grid;
};

struct ReadLevels {
  static constexpr std::size_t kKept = 2;  // The two boards of a survivor run.
  std::deque<ReadLevel> kept;              // The latest first.
};

// Throws LevelError; a text that failed is read again next time, and fails again.
const ReadLevel& Read(const std::string& text) {
  std::deque<ReadLevel>& kept = RunState<ReadLevels>().kept;
  if (const auto found = std::ranges::find(kept, text, &ReadLevel::text); found != kept.end()) return *found;
  LevelFile file = LevelFile::Parse(text);
  Grid grid(file);
  kept.push_front({text, std::move(file), std::move(grid)});
  if (kept.size() > ReadLevels::kKept) kept.pop_back();
  return kept.front();
}

// A chosen environment shows everywhere; under the first one each district has a ground of its own.
void PlaceGround(const LevelFile& level) {
  PoolObjectType type =
      SurvivorAdapter::IsRunning() ? PoolObjectType::GroundSurvivor : EquippedTemplate(SkinType::Environment);
  if (type == PoolObjectType::Environment0) type = DistrictGround(level).value_or(type);
  PoolManager::GetPoolObject(type, kGroundPosition).SetLocalScale(kGroundScale);
}

}  // namespace

Initer& Initer::Get() { return *RunState<State>().instance; }

void Initer::OnCreate() { RunState<State>().instance = this; }

// The pools take their objects back only now, when the transition has hidden them.
void Initer::OnDisable() { PoolManager::ResetPools(); }

void Initer::OnStart() {
  Oracle::Clear();
  CrashCenter::Init();
  LevelRoadEndHandler::Clear();
  if (TryBuildLevel()) return StartPlay();
  PoolManager::ResetPools();
  onUnplayable.Raise(_isStageMissing);
}

bool Initer::TryBuildLevel() {
  try {
    std::vector<Ref<LevelHandler>> boards;
    if (SurvivorAdapter::IsRunning()) {
      for (int index = 0; index < SurvivorAdapter::kLastStage; ++index) {
        const SurvivorAdapter::Stage stage = SurvivorAdapter::Get().GetStage(index);
        _address = stage.address;
        const auto& texts = LevelAddressableHelper::CustomLevelDataStrings();
        const auto text = texts.find(_address);
        _isStageMissing = text == texts.end();
        if (_isStageMissing) throw LevelError("Its file did not come");
        LevelHandler& board = AddBoard(text->second, index);
        board.Data().levelData.moves = stage.moveCount.value_or(board.GetMoveLimit());
        _successArea5 = board.Data().survivorRoadEnd;
        boards.emplace_back(board);
      }
      LevelRoadEndHandler::GenerateRoadEnds();
    } else {
      _address = LevelAddressableHelper::LevelDataKey();
      boards.emplace_back(AddBoard(LevelAddressableHelper::LevelDataString(), 0));
    }
    GameManager::Get().Init(std::move(boards));
    return true;
  } catch (const std::exception& error) {
    Log::Error("Level {} cannot be played: {}", _address, error.what());
    return false;
  }
}

LevelHandler& Initer::AddBoard(const std::string& text, int index) {
  const Vec3 offset = kForward * kLevelRadius * static_cast<float>(index);
  const ReadLevel& level = Read(text);
  LevelHandler& board = GetNode().AddChild("Board").Add<LevelHandler>(level.file, level.grid, offset, index);
  board.GenerateLevel();
  if (board.Data().vehicles.empty()) throw LevelError("It has no vehicle");
  return board;
}

// The hyper-charge's lightning strikes the ground in the middle of the view, where the camera has framed the board.
void Initer::PlaceHyperChargeTarget() {
  const Node& shot = _virtualCamera.GetNode();
  const Vec3 from = shot.Position(), forward = shot.Forward();
  const LevelGenerationData& board = GameManager::Get().GetActiveLevelHandler().Data();
  Vec3 middle = board.GetSpawnPos((board.levelData.width - 1) / 2.0f, (board.levelData.height - 1) / 2.0f);
  if (forward.y < -0.1f) middle = from + forward * ((middle.y - from.y) / forward.y);
  GameManager::Get().hyperChargeDummyTarget = &GetNode().AddChild("HyperChargeTarget").SetPosition(middle);
}

void Initer::StartPlay() {
  PlaceGround(GameManager::Get().GetActiveLevelHandler().Data().levelData);
  PlaceHyperChargeTarget();
  GameManager::Get().StartLevel();
  onPlayStarted.Raise();
  PersistenceManagerOld::SetAfterGame(true);
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, false);
  if (SurvivorAdapter::IsRunning()) SurvivorAdapter::Get().StartGame();
}

}  // namespace lark::gameplay
