/*
 * Creates the node tree of the game scene and joins Initer's two outcomes to what follows them.
 * Building only sets the parts up: boosters, HUD references and tutorials start once Initer
 * reports that play has begun. If no board could be built, the energy is refunded and the player
 * is led away instead.
 */
#include "gameplay/scene/game_scene.h"

#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "features/energy/energy_manager.h"
#include "gameplay/board/camera_position_handler.h"
#include "gameplay/boosters/booster_controller.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/elements/stop_manager.h"
#include "gameplay/hud/hyperstrike_ingame.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/scene/level_end_flow.h"
#include "gameplay/scene/level_error_popup.h"
#include "gameplay/stage/initer.h"
#include "gameplay/survivor/survivor_game_manager.h"
#include "gameplay/survivor/survivor_game_play_controller.h"
#include "gameplay/tutorials/intro_popup_manager.h"
#include "gameplay/tutorials/tutorial_controller.h"

namespace lark::gameplay {
namespace {

constexpr float kCameraPitch = LevelCameraPositionHandler::kCameraPitch;
constexpr Vec3 kCameraStart{20, 100, 10};

// Runs on `onPlayStarted`, when GameManager has its boards and has started the level. A survivor
// run skips the intro popups.
void StartWhatStandsOnTheRules() {
  BoosterController::Instance()->Init();
  if (!SurvivorAdapter::IsRunning()) IntroPopUpManager::Instance()->CheckIntroPopups();
  UIManager::Instance()->SetReferences();
  UIManager::Instance()->GetNode().Add<TutorialController>().Init();
}

void LeaveAnUnplayableLevel(Node& entry, bool isStageMissing) {
  // Comes before the branch, so both ways out give the energy back.
  features::EnergyManager::RefundLevel();
  // A run without its boards cannot be played at all: the menu, which drops the run, is the way on.
  if (isStageMissing) return SurvivorAdapter::Get().LoadMenuScene();
  ShowLevelErrorPopup(entry);
}

}  // namespace

void BuildGameScene(Node& root) {
  Node& camera = root.AddChild("Main Camera").SetLocalPosition(kCameraStart).SetLocalEuler({kCameraPitch, 0, 0});
  camera.Add<Camera>();
  camera.Add<CameraRig>();
  // Shares the main camera's starting pose. Initer keeps a reference to its VirtualCamera and aims
  // the hyper-charge target along this node's view.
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
  Initer& entry = root.AddChild("Initer").Add<Initer>(shot.Add<VirtualCamera>());
  // Both handlers must be in place before Initer's OnStart, which raises one of the two events and
  // does not repeat it.
  entry.onPlayStarted.Subscribe(&entry, StartWhatStandsOnTheRules);
  entry.onUnplayable.Subscribe(
      &entry, [&entry](bool isStageMissing) { LeaveAnUnplayableLevel(entry.GetNode(), isStageMissing); });
}

}  // namespace lark::gameplay
