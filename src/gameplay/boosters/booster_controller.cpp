/*
 * Arms the HUD's boosters, carries out their effect and settles the payment. The buttons call
 * Toggle, InputController keeps the armed type and reports the tap on the board, and the handler
 * for that tap ends in FinishUse. Each booster has a slot with its button and its card, which
 * SetArmed keeps in step with the armed type. Init has to fill the slots before any of this can
 * run.
 */
#include "gameplay/boosters/booster_controller.h"

#include "engine/input/viewport.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/audio_manager_old.h"
#include "framework/events/game_event_hub.h"
#include "framework/utility/banner_panel_position_fixer.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/boosters/booster_button.h"
#include "gameplay/boosters/booster_card.h"
#include "gameplay/boosters/booster_looks.h"
#include "gameplay/boosters/helicopter.h"
#include "gameplay/elements/stop.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "platform/ads.h"
#include "services/ads/axon_event_tracker.h"

namespace lark::gameplay {
namespace {

constexpr std::array kBoosters = {
    BoosterKind{BoosterType::Booster1, Element::Helicopter, InventoryItemType::Booster1,
                InventoryItemType::Booster1Timed, "booster_remove_vehicle", "helicopter", "icons/helicopter",
                "Helicopter", "Tap a vehicle to fly it away."},
    BoosterKind{BoosterType::Booster2, Element::Hint, InventoryItemType::Booster2, InventoryItemType::Booster2Timed,
                "booster_give_hint", "hint", "icons/hint", "Hint", "Tap anywhere for a hint."},
};

constexpr float kHintMarkHeight = 0.8f;

constexpr Vec2 kPhoneBanner{320, 50};
constexpr Vec2 kTabletBanner{728, 90};
constexpr float kBannerCanvasHeight = 2668;

// Kept in the run's state and not in the controller, so that OnBoosterUsed can be subscribed to
// without an instance.
struct StaticEvents {
  Event<BoosterType> onBoosterUsed;
};

// hintEffect holds a single effect and is overwritten here, so an earlier one has to be let go
// first.
void MarkHinted(Vehicle& vehicle) {
  vehicle.DisableHintIfActive();  // The mark of an earlier hint.
  vehicle.isBeingHinted = vehicle.isHintRound = true;
  const Node& node = vehicle.GetNode();
  vehicle.hintEffect =
      PoolManager::GetPoolObject(PoolObjectType::Hint, node.Position() + kUp * kHintMarkHeight, node.Rotation())
          .Get<PoolObjectBase>();
}

}  // namespace

BoosterType BoosterController::ActiveBoosterType() { return InputController::Get().activeBoosterType; }

Event<BoosterType>& BoosterController::OnBoosterUsed() { return RunState<StaticEvents>().onBoosterUsed; }

void BoosterController::Init() {
  _carJumperInfo = &BoosterCard::Add(*this, "elements/CarJumper", "Swap the cars", "Your next swap is free.",
                                     Bind([this] { _carJumperInfo->SetOpen(false); }));
  _bar = &AddBoosterBar(*this);
  _bar->Add<BannerPanelPositionFixer>();
  for (const BoosterKind& kind : kBoosters) {
    // The slot is found by type, not by the order of the table. The card's close button goes
    // through Cancel, so it disarms the booster as well as closing the card.
    SlotOf(kind.type) = {&AddRect(*_bar, "Slot", {.size = kBoosterButtonSize}).GetNode().Add<BoosterButton>(kind),
                         &BoosterCard::Add(*this, kind.icon, kind.title, kind.instruction,
                                           Bind([this, type = kind.type] { Cancel(type); }))};
  }

  InputController::Get().onHelicopterTap.Subscribe(this, &BoosterController::OnVehicleClickedForHeliBooster);
  InputController::Get().onHintTap.Subscribe(this, &BoosterController::GiveHint);
  // This card belongs to no booster: the event alone opens it, and closing it disarms nothing.
  GameManager::Get().onCarJumperHint.Subscribe(_carJumperInfo, &BoosterCard::SetOpen);
}

void BoosterController::AdjustPositionToBanner(float positionMultiplier) {
  const Vec2 banner = platform::AdMediation().Screen().isTablet ? kTabletBanner : kPhoneBanner;
  const Vec2 screen = Viewport::Size();
  // The banner is scaled to the screen's width, then turned from pixels into canvas units. On a
  // phone of 1080 by 2400, that is 50 * 1080 / 320 = 168.75 pixels, or about 188 units.
  const float height = banner.y * (screen.x / banner.x) * kBannerCanvasHeight / screen.y;
  auto& bar = _bar->Get<RectTransform>();
  // Added to the present position, so calls add up, and a negative multiplier moves the bar back
  // down.
  bar.SetAnchoredPosition(bar.AnchoredPosition() + Vec2(0, positionMultiplier * height));
}

// ---- Arming ----

void BoosterController::Toggle(BoosterType type) {
  // Read before Cancel, which resets the armed type. With Booster1 armed, a tap on Booster2
  // cancels the first and arms the second; another tap on Booster2 finds before equal to type and
  // disarms it.
  const BoosterType before = ActiveBoosterType();
  if (before != type && before != BoosterType::None) Cancel(before);
  SetArmed(type, before != type);
}

// The type is needed for disarming too, as it picks the card and the button to put back.
void BoosterController::SetArmed(BoosterType type, bool isArmed) {
  InputController::Get().activeBoosterType = isArmed ? type : BoosterType::None;
  SlotOf(type).card->SetOpen(isArmed);
  SlotOf(type).button->ShowSelected(isArmed);
}

void BoosterController::Cancel(BoosterType type) {
  SetArmed(type, false);
  // Giving up also drops a pending timed payment. FinishUse must not come this way, since
  // BoosterUsed has yet to read it.
  SlotOf(type).button->OnPopUpClose();
}

// ---- Using ----

void BoosterController::OnVehicleClickedForHeliBooster(Vehicle& vehicle) {
  LevelStats& stats = GameManager::Get().stats;
  // A count of one means that the tapped vehicle is the last, so there is nothing left to tap
  // while it is flown away.
  if (Oracle::VehicleCount() == 1) InputController::SetInputEnabled(false);
  vehicle.isBeingPickedUp = true;  // Whoever hears of the move must already count the vehicle as gone.
  GameEventHubHelper::TriggerEvent(GameEventType::MoveSuccess, {});
  AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::Helicopter);
  stats.heliBoosterVehicleIDs.push_back(vehicle.Id());

  // The stop is told before the flight starts to move the vehicle.
  if (vehicle.stopCollider) vehicle.stopCollider->VehicleExit(vehicle);
  vehicle.OnBeingPickedUp();
  Helicopter::Fetch(vehicle);
  FinishUse(BoosterType::Booster1, stats.freeHelicopterUseCount);
}

void BoosterController::GiveHint() {
  GameManager& rules = GameManager::Get();
  // The second search runs only if the first finds nothing.
  Vehicle* vehicle = Oracle::GiveHintWithoutStop();
  if (!vehicle) vehicle = Oracle::GiveHint();
  if (vehicle) {
    rules.stats.hintBoosterVehicleIDs.push_back(vehicle->Id());
    MarkHinted(*vehicle);
  } else if (rules.GetActiveLevelHandler().IsCarJumperExist()) {
    // No vehicle is marked here, but the hint still counts as used and is paid for like any other.
    rules.OnHintBoosterNoVehicleAvailable();
  } else {
    // Leaves before the sound, the active hint and the payment, so a hint that finds nothing costs
    // nothing.
    return Cancel(BoosterType::Booster2);
  }
  AudioManager::PlayAudio(AudioType::Hint);
  rules.isHintActive = true;
  FinishUse(BoosterType::Booster2, rules.stats.freeHintUseCount);
}

// The counter goes up only when the timed item paid. Listeners are told after the payment, so they
// find the amounts already settled.
void BoosterController::FinishUse(BoosterType type, int& freeUseCount) {
  BoosterButton& button = *SlotOf(type).button;
  SetArmed(type, false);
  AudioManager::PlayAudio(AudioType::Button);
  if (button.BoosterUsed()) ++freeUseCount;
  OnBoosterUsed().RaiseGuarded(type);
  services::AxonEventTracker::UseProp(button.Kind().propName);
}

}  // namespace lark::gameplay
