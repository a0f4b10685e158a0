/*
 * Leads the player through a queue of vehicles, whose front is the one the hand points at. Init
 * fills the queue in step order, and AdvanceTutorial drops the vehicles that can no longer be
 * tapped, points at the next one and waits for its click. OnStepPassed takes that click and
 * advances again, until the queue is empty and completion is reported.
 */
#include "gameplay/tutorials/tutorial_controller.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/stage/tutorial_hand.h"
#include "gameplay/vehicles/vehicle.h"
#include "monetization/ads/axon_event_tracker.h"

namespace lark::gameplay {
namespace {

constexpr int kLastTutorialLevel = 2;

}  // namespace

void TutorialController::Init() {
  const int level = LevelHelper::GetLevelIndex();
  if (SurvivorAdapter::IsRunning() || level < 1 || level > kLastTutorialLevel) return;

  std::vector<Json> items = Assets::ReadJson(fmt::format("data/Tutorial Data/Level {}.json", level)).at("items");
  std::ranges::stable_sort(items, {}, [](const Json& item) { return item.at("tutorialStep").get<int>(); });
  for (const Json& item : items) {
    const int id = item.at("vehicleId");
    Vehicle* vehicle = Oracle::FindVehicle(id);
    // One missing vehicle calls off the whole tutorial, as this leaves before the hand exists and
    // before any click is awaited.
    if (!vehicle) return Log::Warn("Level {} has no vehicle {} for its tutorial", level, id);
    _steps.emplace_back(vehicle);
  }
  _hand = &TutorialHand::Add(*this);
  AdvanceTutorial();
}

void TutorialController::AdvanceTutorial() {
  // The player may have sent a vehicle off ahead of its turn.
  while (!_steps.empty() && !(_steps.front() && _steps.front()->IsVehicleInteractable())) _steps.pop_front();
  if (_steps.empty()) {
    _hand->Hide();
    return monetization::AxonEventTracker::TutorialComplete();
  }
  _hand->PointAt(*_steps.front());
  _steps.front()->clickEvent.Subscribe(this, &TutorialController::OnStepPassed);
}

void TutorialController::OnStepPassed() {
  // Only the front vehicle is ever subscribed. It must be released before it is popped, or a later
  // click on it would use up another vehicle's step.
  _steps.front()->clickEvent.UnsubscribeAll(this);
  _steps.pop_front();
  AdvanceTutorial();
}

}  // namespace lark::gameplay
