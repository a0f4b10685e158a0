/*
 * Counts valid moves down on a truck and fires its blast at zero. OnAnyValidVehicleClick feeds
 * ProcessMovement, which starts the warning at one and, at zero, takes a completion action from
 * GameManager that OnFirstImpact calls. A truck that is itself about to crash holds the blast back
 * until it has backed up, or until DestinationOver finds that it got away.
 */
#include "gameplay/elements/countdown_truck.h"
#include "framework/screens/screen_manager.h"

#include "engine/animation/animator.h"
#include "engine/render/text_renderer.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/models/palette.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle_paint.h"

namespace lark::gameplay {
namespace {

constexpr float kMissileAnimationDelay = 0.2f;
constexpr float kBeepCooldown = 0.1f;
constexpr Color kWarningGlow = Rgb(0xff2a1a, 0.7f);

}  // namespace

// Has to run before OnPlaced, which writes the number through _text.
void CountdownTruck::BuildCountdown(Vec3 numberPosition, const std::vector<MeshRenderer*>& warned) {
  _number = &parts.visual->AddChild("Countdown").SetLocalPosition(numberPosition);
  Node& digits = _number->AddChild("Text");
  _text = &digits.Add<TextRenderer>(
      "", TextStyle{.size = 3, .outline = 0.12f, .outlineColor = palette::kInk, .weight = 0.035f});
  _text->box = {3.4f, 0};
  _text->facesCamera = _text->sorting.onTop = true;

  _textAnimation = &_number->Add<Animator>();
  _textAnimation->Add("TextWarning").Scale(digits, {{0, 1.1f}, {0.2f, 1.5f}, {0.4f, 1.1f}}).Loop();
  _textAnimation->Add("TextMoveChange").Scale(digits, {{0, 1}, {0.08f, 1.6f}, {0.35f, 1, Ease::OutBack}});
  _paint = &GetNode().Add<CarColorChanger>(warned);
}

void CountdownTruck::OnPlaced() {
  _countdown = {true, GetCell().bombCountdown};
  ShowCount();
  Board().Data().objects.emplace_back(this);
}

// A revive may have brought back a truck that was leaving.
void CountdownTruck::Initialize() {
  Vehicle::Initialize();
  // DisableDirectionArrow hides the number, so a truck that still counts has to get it back.
  if (_countdown.isEnabled) _number->SetActive(true);
}

void CountdownTruck::ShowCount() { _text->text = std::to_string(_countdown.remainingCount); }

void CountdownTruck::OnAnyValidVehicleClick(Vehicle* vehicle, bool isHinted, bool isSuccessfulMove) {
  Vehicle::OnAnyValidVehicleClick(vehicle, isHinted, isSuccessfulMove);
  // Hinted clicks do not cost a count.
  if (!isHinted && Counts(vehicle)) ProcessMovement();
}

void CountdownTruck::ProcessMovement() {
  if (!_countdown.isEnabled || isLeaving || isBeingPickedUp) return;
  // From 3, the moves give 2 with a pop, 1 with the warning and 0 with the blast. A truck that
  // starts at 1 goes straight to 0 and never beeps.
  if (--_countdown.remainingCount == 1) {
    Start(Beep());
    _paint->PlayCarColorChange({.targetEmission = kWarningGlow, .tintDuration = 0.4f, .loop = true});
    _textAnimation->Play();
  } else {
    _textAnimation->Play("TextMoveChange");
  }
  // The zero is not shown yet; StartBlast writes it, so a waiting truck still displays 1.
  if (_countdown.remainingCount > 0) return ShowCount();

  _paint->StopCarColorChange();
  _animsActive = true;
  _missileCompleteAction = GameManager::Get().MissilesFired();
  // Also ends the loop in Beep, which tests this flag after each wait.
  _countdown.isEnabled = false;
  _isBlastWaiting = crashPredicted;
  if (!_isBlastWaiting) StartBlast();
}

Task CountdownTruck::Beep() {
  while (_countdown.isEnabled) {
    // An open panel or a truck out of play only mutes the beep; the loop keeps running and can be
    // heard again later.
    if (IsVehicleInteractable() && !ScreenManager::IsAnyPanelOpen()) AudioManager::PlayAudio(AudioType::MissileWarning);
    co_await Wait(kBeepCooldown);
  }
  OnWarningOver();
}

void CountdownTruck::StartBlast() {
  ShowCount();
  Delay(this, kMissileAnimationDelay, [this] { PlayBlast(); });
}

void CountdownTruck::OnFirstImpact() {
  _animsActive = false;
  // Emptied as it is called, so a second impact cannot complete the same blast again.
  Call(std::exchange(_missileCompleteAction, {}));
}

void CountdownTruck::OnWalkBackComplete() {
  Vehicle::OnWalkBackComplete();
  // The exchange clears the flag, so later walk-backs do not fire again.
  if (std::exchange(_isBlastWaiting, false)) StartBlast();
}

void CountdownTruck::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  if (!crashPredicted) AudioManager::StopAudio(AudioType::MissileWarning);
}

void CountdownTruck::DisableDirectionArrow() {
  Vehicle::DisableDirectionArrow();
  _number->SetActive(false);
}

void CountdownTruck::DestinationOver() {
  Vehicle::DestinationOver();
  // The flag is already off once the count has reached zero, so only trucks that left in time are
  // added.
  if (_countdown.isEnabled) ++GameManager::Get().stats.destroyedBombCount;
  // What it was bound to hit went away, so it never backs up.
  if (std::exchange(_isBlastWaiting, false)) LandUnseen();
}

void CountdownTruck::OnHeliStartToLeave() {
  Vehicle::OnHeliStartToLeave();
  ++GameManager::Get().stats.bombRemovedWithHelicopter;
}

}  // namespace lark::gameplay
