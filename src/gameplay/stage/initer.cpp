#include "gameplay/stage/initer.h"

#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "features/energy/energy_manager.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/logging/log.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/camera_position_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/board/road_end_handler.h"
#include "gameplay/boosters/booster_controller.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/elements/stop_manager.h"
#include "gameplay/hud/hyperstrike_ingame.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/models/props.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/pool/skin_templates.h"
#include "gameplay/rules/crash_center.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/scene/level_end_flow.h"
#include "gameplay/scene/level_error_popup.h"
#include "gameplay/survivor/survivor_game_manager.h"
#include "gameplay/survivor/survivor_game_play_controller.h"
#include "gameplay/tutorials/intro_popup_manager.h"
#include "gameplay/tutorials/tutorial_controller.h"

namespace lark::gameplay {
namespace {

constexpr float kCameraPitch = LevelCameraPositionHandler::kCameraPitch;
constexpr Vec3 kCameraStart{20, 100, 10};
constexpr Vec3 kGroundPosition{0, -0.2f, 0};
constexpr Vec3 kGroundScale{100, 0.1f, 100};

struct State {
  Ref<Initer> instance;
};

// A chosen environment shows everywhere; under the first one each district has a ground of its own.
void PlaceGround(const LevelFile& level) {
  PoolObjectType type =
      SurvivorAdapter::IsRunning() ? PoolObjectType::GroundSurvivor : EquippedTemplate(SkinType::Environment);
  if (type == PoolObjectType::Environment0) type = DistrictGround(level).value_or(type);
  PoolManager::GetPoolObject(type, kGroundPosition).SetLocalScale(kGroundScale);
}

}  // namespace

void BuildGameScene(Node& root) {
  Node& camera = root.AddChild("Main Camera").SetLocalPosition(kCameraStart).SetLocalEuler({kCameraPitch, 0, 0});
  camera.Add<Camera>();
  camera.Add<CameraRig>();
  Node& shot = root.AddChild("Virtual Camera").SetLocalPosition(kCameraStart).SetLocalEuler({kCameraPitch, 0, 0});

  Node& rules = root.AddChild("GameManager");
  rules.Add<GameManager>();
  rules.Add<LevelEndFlow>();
  root.AddChild("InputController").Add<InputController>();
  root.AddChild("StopManager").Add<StopManager>();
  root.AddChild("CarJumperTutorialManager").Add<CarJumperTutorialManager>();
  Node& hud = UIManager::Build(root);
  hud.Add<BoosterController>();
  hud.Add<IntroPopUpManager>();
  HyperstrikeIngame::Build(hud);
  SurvivorEventGamePlayController::Build(hud);
  SurvivorGameManager::Build(root);
  root.AddChild("Initer").Add<Initer>(shot.Add<VirtualCamera>());
}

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
  features::EnergyManager::RefundLevel();
  // A run without its boards cannot be played at all: the menu, which drops the run, is the way on.
  if (_isStageMissing) return SurvivorAdapter::Get().LoadMenuScene();
  ShowLevelErrorPopup(GetNode());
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
  LevelHandler& board = GetNode().AddChild("Board").Add<LevelHandler>(LevelFile::Parse(text), offset, index);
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
  BoosterController::Instance()->Init();
  if (!SurvivorAdapter::IsRunning()) IntroPopUpManager::Instance()->CheckIntroPopups();
  UIManager::Instance()->SetReferences();
  UIManager::Instance()->GetNode().Add<TutorialController>().Init();
  PersistenceManagerOld::SetAfterGame(true);
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, false);
  if (SurvivorAdapter::IsRunning()) SurvivorAdapter::Get().StartGame();
}

}  // namespace lark::gameplay
