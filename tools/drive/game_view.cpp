/*
 * Reads the running game into plain values and tells where touches would land and what still keeps
 * it from resting. ViewGame gathers the other views and keeps just the names of the buttons, while
 * ViewButtons also gives their screen points. Whatever concerns a level starts at BoardInPlay:
 * with no board, ViewLevel is empty and ScreenPointOfCell throws. The state comes from the scene,
 * the UI and the game's singletons at the moment of the call, so ask again after each frame.
 */
#include "tools/drive/game_view.h"

#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/button_scope.h"
#include "engine/scene/scene.h"
#include "engine/text/markup.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "framework/flow/menu_flow_manager.h"
#include "framework/rewards/curved_collect_runner.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/loading_scene_controller.h"
#include "framework/startup/splash_controller.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/survivor/survivor_game_play_controller.h"
#include "gameplay/vehicles/vehicle.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::tools {
namespace {

// The list starts as an explicit array, so that a board with no vehicles gives [] and not null. A
// cell becomes a pair, such as [3, 4].
Json ToJson(const LevelView& level) {
  Json vehicles = Json::array();
  for (const VehicleView& vehicle : level.vehicles) {
    vehicles.push_back({{"id", vehicle.id}, {"type", vehicle.type}, {"cell", {vehicle.cell.x, vehicle.cell.y}}});
  }
  return {{"index", level.index}, {"moves_left", level.movesLeft}, {"vehicles", vehicles}};
}

// Null without a game manager or a board. Once this answers a board, its callers may use
// GameManager::Get(). The data belongs to the level handler, so do not keep the pointer from frame
// to frame.
const gameplay::LevelGenerationData* BoardInPlay() {
  const gameplay::GameManager* rules = gameplay::GameManager::Instance();
  return rules && rules->HasBoard() ? &rules->GetActiveLevelHandler().Data() : nullptr;
}

// A board that is still appearing counts as moving, even before a vehicle does. Entries of the
// vehicle list can be null and are skipped.
bool IsAnyVehicleMoving() {
  const gameplay::LevelGenerationData* board = BoardInPlay();
  if (!board) return false;
  return gameplay::GameManager::Get().GetActiveLevelHandler().IsAppearing() ||
         std::ranges::any_of(board->vehicles, [](const auto& vehicle) {
           return vehicle && (vehicle->IsUnderWay() || vehicle->IsAnimating());
         });
}

// From the last stage's drive until the level is won, the run plays its ending with no screen up.
bool IsSurvivorRunEnding() {
  const auto* run = gameplay::SurvivorEventGamePlayController::Instance();
  return BoardInPlay() && run && std::ranges::count(run->TimeBlockers(), "Win") > 0 &&
         !gameplay::GameManager::Get().IsLevelWon();
}

bool IsInSight(const TextRenderer& label) {
  const Camera* camera = Camera::Main();
  const Node& node = label.GetNode();
  // The camera must draw the label's layer; a label on another layer is not seen even when its
  // position is in view.
  if (!camera || !camera->Sees(node.layer) || !label.IsActiveAndEnabled()) return false;
  if (label.text.empty() || label.tint.a <= 0 || node.WorldScale().x == 0) return false;
  const Vec3 point = camera->WorldToViewportPoint(node.Position());
  // A point that clamping leaves unchanged lies within the viewport, edges included: (1, 0.5)
  // stays and counts, (1.2, 0.5) becomes (1, 0.5) and does not. A positive z means in front of the
  // camera. Just the label's position is tested, not its extent or what may cover it.
  return point.z > 0 && Vec2(point) == glm::clamp(Vec2(point), 0.0f, 1.0f);
}

// The elements of the board that take a touch themselves (a car jumper's button, a press), each where a touch on the
// middle of its tap box would press it now, and named after the cell under that middle.
void AddBoardButtons(std::vector<ButtonView>& buttons) {
  const gameplay::LevelGenerationData* board = BoardInPlay();
  const Camera* camera = Camera::Main();
  if (!board || !camera) return;
  // Both trees are searched, as pooled elements hang under the persistent root and not under the
  // scene's.
  std::vector<Collider*> boxes = Scene::Root().FindAllInChildren<Collider>();
  std::ranges::copy(Scene::Persistent().FindAllInChildren<Collider>(), std::back_inserter(boxes));  // the pools
  for (const Collider* box : boxes) {
    const Node& node = box->GetNode();
    if (node.layer != gameplay::kElementTapLayer || !box->IsActiveAndEnabled()) continue;
    const Vec3 middle = box->WorldVolume().center;
    const Vec2 screenPoint = camera->WorldToScreenPoint(middle);
    const auto* element = dynamic_cast<const Component*>(Pointer::HandlerAt(screenPoint));
    // The touch has to land on the handler that owns this box. If something else lies in front,
    // HandlerAt answers that instead and the box is left out. Both sides are cast to Component so
    // that the pointers can be compared.
    if (!element || element != dynamic_cast<const Component*>(node.FindInParents<PointerHandler>())) continue;
    const gameplay::Coord cell = board->GetCoordFromPosition(middle);
    // The tag goes before the node's name: an element tagged Press over cell 3,4 is listed as
    // "Board/Press@3,4".
    const std::string kind = element->GetNode().tag.empty() ? element->GetNode().name : element->GetNode().tag;
    buttons.push_back({fmt::format("Board/{}@{},{}", kind, cell.x, cell.y), screenPoint});
  }
}

}  // namespace

// The level key is there in any case, as null outside a level. The free ToJson needs its namespace
// here, since the member of the same name hides it.
Json GameView::ToJson() const {
  return {{"scene", scene},
          {"screens", screens},
          {"buttons", buttons},
          {"texts", texts},
          {"level", level ? tools::ToJson(*level) : Json()}};
}

GameView ViewGame() {
  GameView view{.scene = Scene::Name(), .screens = ViewScreens(), .texts = ViewTexts(), .level = ViewLevel()};
  for (ButtonView& button : ViewButtons()) view.buttons.push_back(std::move(button.name));
  return view;
}

std::vector<std::string> ViewScreens() {
  std::vector<std::string> names;
  for (const ScreenType type : ScreenManager::OpenScreens()) names.push_back(EnumName(type));
  return names;
}

std::vector<std::string> ViewTexts() {
  std::vector<std::string> texts;
  for (const TextRenderer* label : Scene::Root().FindAllInChildren<TextRenderer>()) {
    // Labels in the scene keep their markup in the text, so it is stripped to leave what a player
    // reads.
    if (IsInSight(*label)) texts.push_back(StripMarkup(label->text));
  }
  std::ranges::move(Ui::VisibleTexts(), std::back_inserter(texts));
  return texts;
}

std::vector<ButtonView> ViewButtons() {
  std::vector<ButtonView> buttons;
  for (const auto& [button, screenPoint] : Ui::ReachableButtons()) {
    const Node& node = button->GetNode();
    // The owner is the ButtonScope found from the node upwards, or else the scene: "Play" under a
    // scope named "Home" is "Home/Play", and with no scope in a scene named "Main" it is
    // "Main/Play".
    const ButtonScope* scope = node.FindInParents<ButtonScope>();
    buttons.push_back({(scope ? scope->name : Scene::Name()) + "/" + node.name, screenPoint});
  }
  AddBoardButtons(buttons);
  return buttons;
}

std::optional<LevelView> ViewLevel() {
  const gameplay::LevelGenerationData* board = BoardInPlay();
  if (!board) return std::nullopt;
  const gameplay::GameManager& rules = gameplay::GameManager::Get();
  LevelView level{.index = rules.LevelIndex(), .movesLeft = rules.MovesLeft()};
  for (const Ref<gameplay::Vehicle>& vehicle : board->vehicles) {
    // Vehicles that can no longer be played are left out, so a level may have an empty list and
    // still be in play.
    if (!vehicle || !vehicle->IsVehicleInteractable()) continue;
    level.vehicles.push_back(
        {vehicle->Id(), EnumName(vehicle->Type()), {vehicle->GetCoord().x, vehicle->GetCoord().y}});
  }
  return level;
}

Vec2 ScreenPointOfCell(glm::ivec2 cell) {
  constexpr float kAimHeight = 1.25f;  // Halfway up a vehicle.
  const gameplay::LevelGenerationData* board = BoardInPlay();
  Require(board, "No level is being played");
  // Checked before the position is worked out, so that a wrong cell gives a message and not a
  // point beside the board.
  Require(board->grid.Contains({cell.x, cell.y}), "The board has no cell {},{}", cell.x, cell.y);
  return Camera::Main()->WorldToScreenPoint(board->GetSpawnPos({cell.x, cell.y}) + kUp * kAimHeight);
}

// The first reason that holds is the answer, so the order decides which one is told when several
// hold at once.
std::optional<std::string> WhatIsBusy() {
  if (Scene::Persistent().FindChild("TestAd")) return "an ad is playing";
  // Once the splash shows a button that can be reached, it is waiting for the player and no longer
  // counts as busy.
  if (SplashController::IsWorking() && Ui::ReachableButtons().empty()) return "the splash is waiting for the backend";
  if (CurvedCollectRunnerHelper::IsAnythingFlying()) return "a reward is flying";
  if (Scene::IsLoadPending() || SceneHandler::IsSceneLoadInProgress()) return "a scene is loading";
  if (IsAnyVehicleMoving()) return "a vehicle is moving";
  if (std::ranges::any_of(gameplay::Oracle::CarJumpers(), [](const auto& jumper) { return jumper->IsSwapping(); })) {
    return "a car jumper is swapping";
  }
  if (BoardInPlay() && gameplay::GameManager::Get().IsFailPending()) return "the level is being lost";
  if (IsSurvivorRunEnding()) return "the post truck is on its last drive";
  // An open panel waits for the player, even when a step of the menu flow opened it. Asking about
  // the flow regardless would keep the game busy until somebody closed the panel.
  if (!ScreenManager::IsAnyPanelOpen()) {
    if (Scene::FindActive<LoadingSceneController>()) return "the loading screen is up";
    // A step may be waiting for the store's review sheet, which is waiting for the player.
    const bool isWaitingForPlayer = Scene::Persistent().FindChild("TestReview") != nullptr;
    if (MenuFlowManagerBase::IsFlowInProgress() && !isWaitingForPlayer) return "a step of the menu flow is running";
  }
  return std::nullopt;
}

}  // namespace lark::tools
