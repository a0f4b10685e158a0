/*
 * Draws the win streak as a bar with a factor at each step and a flame at the current one, and
 * carries that factor to the gauge. OnAttached builds the parts, and OnStart then works out the
 * step shown first and the step to reach, which the animations read, so these must not be played
 * before it. After a win the gauge gets the factor when the flame lands; otherwise OnStart reports
 * it at once. The same bar stands in the fail warning, registered by AddWarnings.
 */
#include "features/multiplier/win_streak_multiplier_bar.h"

#include "engine/scene/scene.h"
#include "features/multiplier/multiplier_gage.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/scenes/scene_handler.h"
#include "kit/kit.h"
#include "services/fail_warnings/fail_warning_helper.h"

namespace lark::features {
namespace {

using Streak = WinStreakMultiplierManager;
using services::FailWarningHelper;

constexpr Vec2 kSize{840, 124};
constexpr float kTrackWidth = 744, kTrackHeight = 44, kTrackY = 22;
// The centres of the steps travel over the track less one track height, 744 - 44 = 700, which
// leaves 22 at either end so that the first and last marks sit inside the track.
constexpr float kTravel = kTrackWidth - kTrackHeight;
constexpr float kBadgeSize = 124;
constexpr float kFillSeconds = 0.5f;
constexpr float kFlyDelay = 0.4f;

// Ties each check to its template: the template names are derived from this string, so both calls
// in AddWarnings must use the same one.
constexpr const char* kWarningType = "WinStreakMultiplier";
constexpr const char* kWarningName = "Win Streak Multiplier";
constexpr int kWarningPriority = 10;

// The cast keeps the division in floats; as integers, 3 / 7 would be 0 and the flame would stand
// at the start until the last step.
float FractionOf(int streak) { return static_cast<float>(streak) / Streak::kMaxWinStreak; }
// Measured from the middle of the bar. With 7 as the longest streak the steps lie 100 apart:
// streak 0 is at -350, streak 3 at (3/7 - 0.5) * 700 = -50, and streak 7 at 350.
float XOf(float fraction) { return (fraction - 0.5f) * kTravel; }

// Hands back the text and not the image, as the factor is what changes later. Font, offset and
// text box scale with the size, so the number fits flames of 124 as well as 290.
Text& AddFlame(UiParent parent, float size, float factor) {
  Image& flame = AddImage(parent, "multiplier/streak", {.size = Vec2(size)});
  return AddText(flame, FactorText(factor), kit::Outlined(size * 0.36f, kit::Tone::Orange),
                 {.at = {0, -size * 0.13f}, .size = {size * 0.84f, size * 0.5f}});
}

void BuildQuitWarning(Node& root) {
  root.GetOrAdd<RectTransform>().SetPlace({.size = Vec2(300)});
  AddFlame(root, 280, Streak::GetCurrentMultiplierAmount());
}

void BuildFailWarning(Node& root) {
  root.GetOrAdd<RectTransform>().SetPlace({.size = {kit::kBodyWidth, 600}});
  Layout& column = kit::Column(root, {.spacing = 44}, {.size = {kit::kBodyWidth, 0}});
  AddFlame(column, 290, Streak::GetCurrentMultiplierAmount());
  WinStreakMultiplierBar::Create(column, true);
  kit::Paragraph(column, "You will lose your win streak!");
}

}  // namespace

WinStreakMultiplierBar& WinStreakMultiplierBar::Create(UiParent parent, bool forFailScreen) {
  return AddRect(parent, "WinStreakBar", {.size = kSize}).GetNode().Add<WinStreakMultiplierBar>(forFailScreen);
}

void WinStreakMultiplierBar::AddWarnings() {
  FailWarningHelper::AddFailWarningCheck(kWarningType, Streak::IsWarningExist, kWarningName, kWarningPriority);
  FailWarningHelper::AddQuitWarningCheck(kWarningType, Streak::IsWarningExist, kWarningName, kWarningPriority);
  Scene::DefineTemplate(FailWarningHelper::FailTemplateName(kWarningType), BuildFailWarning);
  Scene::DefineTemplate(FailWarningHelper::QuitTemplateName(kWarningType), BuildQuitWarning);
}

void WinStreakMultiplierBar::OnAttached() {
  UiComponent::OnAttached();
  kit::Rounded(*this, Stretch(), kit::kInk.WithAlpha(0.85f), 48);
  kit::Rounded(*this, {.at = {0, kTrackY}, .size = {kTrackWidth + 8, kTrackHeight + 8}}, kWhite.WithAlpha(0.35f));
  _bar = &kit::ProgressBar(*this, kit::Tone::Orange, {.at = {0, kTrackY}, .size = {kTrackWidth, kTrackHeight}});
  // Runs up to and including the longest streak, since streak 0 has a mark too: eight marks for
  // seven steps.
  for (int streak = 0; streak <= Streak::kMaxWinStreak; ++streak) {
    const float x = XOf(FractionOf(streak));
    kit::Rounded(*this, {.at = {x, kTrackY}, .size = Vec2(14)}, kWhite.WithAlpha(0.6f));
    AddText(*this, FactorText(Streak::GetMultiplierAmount(streak)), {.size = 38}, {.at = {x, -33}, .size = {96, 50}});
  }
  // Added last, so that the flame is drawn over the marks and factors. Its factor of 1 holds only
  // until OnStart sets the real one.
  _badgeText = &AddFlame(*this, kBadgeSize, 1);
  // AddFlame gave the text, so the part that is moved, scaled and copied for the flight is reached
  // through its holder.
  _badge = &kit::Holder(*_badgeText).Get<RectTransform>();
}

void WinStreakMultiplierBar::OnStart() {
  if (!Streak::IsOpen()) return GetNode().SetActive(false);
  const int streak = Streak::GetWinStreak();
  const bool isAfterWin =
      streak > 0 && !_forFailScreen && SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::AfterWin);
  // The win that reached the open level did not count.
  const bool hasGrown =
      isAfterWin && streak <= Streak::kMaxWinStreak && LevelHelper::GetLevelIndex() != Streak::OpenLevel();
  // A grown streak starts one step back: 3 after a win goes from 2 to 3, and 7 from 6 to 7. A
  // streak of 8 is past the last step, so both ends are 7 and the flame stays where it is.
  _endStreak = std::min(streak, Streak::kMaxWinStreak);
  _startStreak = _endStreak - (hasGrown ? 1 : 0);

  ShowStep(FractionOf(_startStreak));
  _badgeText->SetText(FactorText(Streak::GetMultiplierAmount(_startStreak)));
  // Without a streak the flame is hidden, as there is no factor above 1 to show.
  _badge->GetNode().SetActive(_endStreak > 0);
  // After a win the gauge must wait for the flame, and FlyBadge reports the factor then. Reporting
  // it here as well would count it twice.
  if (!isAfterWin) MultiplierManager::UpdateDividerOnStart(Streak::GetCurrentMultiplierAmount());
}

// Fill and flame are set from the same fraction, so they can't drift apart during the animation.
void WinStreakMultiplierBar::ShowStep(float fraction) {
  _bar->SetValue(fraction);
  _badge->SetAnchoredPosition({XOf(fraction), kTrackY + 26});
}

// Position and number move between the stored start and end steps. From 6 to 7 the text counts
// from x2 up to x3 while the flame covers the last 100 units; when both steps are the same, the
// flame swells in place and then flies.
void WinStreakMultiplierBar::PlayProgressAnimation(Action onComplete) {
  const auto showFactor = [this](float factor) { _badgeText->SetText(FactorText(factor)); };
  AudioManager::PlayAudio(AudioType::StarCollectionBarProgress);
  Tween(this)
      .Value(FractionOf(_startStreak), FractionOf(_endStreak), kFillSeconds, [this](float at) { ShowStep(at); })
      .Value(Streak::GetMultiplierAmount(_startStreak), Streak::GetMultiplierAmount(_endStreak), kFillSeconds,
             showFactor)
      .Scale(_badge, 1.35f, kFillSeconds)
      .Then([this, onComplete] { FlyBadge(onComplete); })
      .Scale(_badge, 1, 0.3f)
      .Ease(Ease::OutBack);
}

void WinStreakMultiplierBar::PlayBadgeFlyAnimation(Action onComplete) {
  Delay(this, kFlyDelay, [this, onComplete] { FlyBadge(onComplete); });
}

void WinStreakMultiplierBar::FlyBadge(Action onComplete) {
  // The factor is taken when the flight is set up. On landing the gauge gets it first, and only
  // then does the caller's flow go on.
  const Action land = Bind([factor = Streak::GetMultiplierAmount(_endStreak), onComplete] {
    MultiplierManager::UpdateDividerOnStart(factor);
    LandOnGage();
    Call(onComplete);
  });
  RectTransform* gage = RewardTargetHelper::TryGetTarget(RewardTargetType::MultiplierGage).rect;
  // With no gauge there is nothing to fly to, but the landing still runs at once, so that a flow
  // waiting for onComplete isn't left hanging.
  if (!gage) return land();
  CurvedCollectParameters flight = ItemFlight({}, *_badge, gage);
  // A copy makes the flight, and the flame itself stays on the bar.
  flight.spawnPrefab = FlyingCopyOf(*_badge);
  flight.movementDuration = 0.5f;
  CurvedCollect::Build(flight, Sfx(AudioType::RewardBoostersHitToButton), land).Play();
}

}  // namespace lark::features
