/*
 * Runs the crate on the level-won screen as a small state machine: closed, opened, giving out
 * trophies, gone. The public methods mostly just set the animator's flags, and the states swap the
 * sprite and scale the picture. The component's node lies under one parent, while the picture
 * rests under another, so the flight between the two positions is left to the caller. Enabling the
 * component clears the opened and disappear flags.
 */
#include "features/level_won/cargo_gift_box.h"

#include "engine/animation/animator.h"
#include "features/league/screens/league_looks.h"
#include "framework/audio/audio_manager.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr const char* kToOpened = "TransitionToOpened";
constexpr const char* kToTrophy = "TransitionToTrophy";
constexpr const char* kToDisappear = "TransitionToDisappear";

constexpr float kFlightDelay = 0.65f;
constexpr int kFlyingTrophies = 6;

}  // namespace

LeagueLeaderboardCargoGiftBox& LeagueLeaderboardCargoGiftBox::Create(UiParent parent, UiParent restParent,
                                                                     const Place& rest) {
  return AddRect(parent, "CargoGiftBox").GetNode().Add<LeagueLeaderboardCargoGiftBox>(restParent.node, rest);
}

void LeagueLeaderboardCargoGiftBox::OnAttached() {
  UiComponent::OnAttached();
  _firstPosition = &AddRect(*this, "FirstPosition", {.size = kBoxSize});
  _defaultPosition = &AddRect(_restParent, "CargoRest", _rest);
  // Keeps a layout on the rest parent from moving the crate among its rows.
  _defaultPosition->SetIgnoreLayout();
  _image = &AddImage(*_defaultPosition, "level_won/crate", {.size = kBoxSize}).SetBlocksTouches(false);
  _trophy = &AddImage(*_defaultPosition, {}, {.size = Vec2(170)});
  // The trophy stays hidden: it gives the flight its sprite and its starting point.
  _trophy->GetNode().SetActive(false);

  // The picture is squashed to 1.2 by 0.8 within 0.1 seconds and springs back to its size by 0.45.
  // Opening and giving out trophies share this move.
  const Clip::Keys heave{{0, 1}, {0.1f, {1.2f, 0.8f}}, {0.45f, 1, Ease::OutBack}};
  _animator = &GetNode().Add<Animator>();
  _animator->AddDefault("Closed")
      .OnEnter([this] { _image->SetSprite("level_won/crate"); })
      .When({{kToOpened}}, "Opened")
      .When({{kToDisappear}}, "Disappear");
  _animator->Add("Opened")
      .OnEnter([this] { _image->SetSprite("level_won/crate_open"); })
      .Scale(_image, heave)
      .When({{kToTrophy}}, "Trophy")
      .When({{kToDisappear}}, "Disappear");
  _animator->Add("Trophy").Scale(_image, heave).When({{kToDisappear}}, "Disappear");
  // Shrinks the crate to nothing. It returns to Closed only once ResetAnimationFlags has taken the
  // disappear flag back, so it does not pop up again by itself.
  _animator->Add("Disappear")
      .Scale(_image, {{0, 1}, {0.3f, 0, Ease::InBack}})
      .ThenIf({{kToDisappear, false}}, "Closed");
}

RectTransform& LeagueLeaderboardCargoGiftBox::GetImageRectTransform() const { return _image->GetRect(); }
// Switches the picture and not the component's node, so CargoGiftBoxScreen can still find the
// crate while it is hidden, and OnEnable does not run again.
void LeagueLeaderboardCargoGiftBox::SetCargoGiftBoxEnabled(bool enabled) { _image->GetNode().SetActive(enabled); }
void LeagueLeaderboardCargoGiftBox::PlayOpenedAnim() { _animator->SetBool(kToOpened, true); }
void LeagueLeaderboardCargoGiftBox::PlayDisappearAnim() { _animator->SetBool(kToDisappear, true); }

void LeagueLeaderboardCargoGiftBox::ResetAnimationFlags() {
  _animator->SetBool(kToOpened, false);
  _animator->SetBool(kToDisappear, false);
}

void LeagueLeaderboardCargoGiftBox::PlayTrophyFlyAnimation(RectTransform& target, Action onCompleted) {
  // The delay starts with the call, and the league's trophy is looked up when it has run out.
  // `onCompleted` runs at the end of the whole flight, not with the first trophy.
  Delay(this, kFlightDelay, [this, target = Ref(target), onCompleted] {
    _trophy->SetSprite(LeagueLook::Current().trophy);
    CurvedCollect2Bucket flight = ShowyFlight(_trophy->GetRect(), target);
    flight.spawnInstance = true;
    flight.spawnCount = kFlyingTrophies;
    CurvedCollect2Manager::Play(flight)->onSequenceComplete.Subscribe(this, onCompleted);
    AudioManager::PlayAudio(AudioType::SurvivorTrophyFly);
    // Only the Opened state listens to this flag, so PlayOpenedAnim has to come first for the
    // crate to heave here.
    _animator->SetBool(kToTrophy, true);
  });
}

}  // namespace lark::features
