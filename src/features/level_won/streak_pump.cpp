/*
 * Shows the trophy multiplier as a round badge whose colour follows how far the platform's streak
 * has climbed, and animates it. Create builds the plate and adds the component, and OnAttached
 * gives it its label and two clips. Initialize must run before Play, because it decides whether
 * the badge shows at all and whether the last stage's flourish is due.
 */
#include "features/level_won/streak_pump.h"

#include "engine/animation/animator.h"
#include "features/league/tournament_helper.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/audio/audio_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr const char* kPumpClip = "MultiplierPlatformPump1";
constexpr const char* kFullClip = "MultiplierPlatformPumpFull";
constexpr kit::Tone kStageTones[] = {kit::Tone::Teal, kit::Tone::Orange, kit::Tone::Red};

}  // namespace

MultiplierPlatformStreakPump& MultiplierPlatformStreakPump::Create(UiParent parent, const Place& place) {
  return kit::Plate(parent, kStageTones[0], place, {.radius = kit::kFullyRound, .lip = 8})
      .GetNode()
      .Add<MultiplierPlatformStreakPump>();
}

// The half is an integer division: with 7 stages, streaks 0 to 2 give 0, streaks 3 to 6 give 1,
// and 7 gives 2. The result indexes kStageTones, so it has to stay within 0 to 2.
int MultiplierPlatformStreakPump::CalculateStage(int streak, int stageCount) {
  if (streak == stageCount) return 2;
  return streak >= stageCount / 2 && streak < stageCount ? 1 : 0;
}

void MultiplierPlatformStreakPump::OnAttached() {
  _text = &AddText(*this, "", kit::Outlined(60), Stretch({10, 0, 10, 8}));
  auto& clips = GetNode().Add<ClipPlayer>();
  // The sound is set at 0.3, the moment of the first swell, and the last key returns the scale to
  // 1.
  clips.Add(kPumpClip)
      .Scale(this, {{0, 1}, {0.3f, 1.5f}, {0.42f, {1.6f, 1.1f}}, {0.6f, 1.9f}, {0.75f, 1, Ease::InBack}})
      .At(0.3f, Sfx(AudioType::MultiplierPlatformPump));
  clips.Add(kFullClip)
      .Scale(this, {{0, 1}, {0.25f, 1.4f}, {0.7f, 1.1f, Ease::OutBack}})
      .Rotate(this, {{0, 0}, {0.6f, {0, 0, 360}}});
}

void MultiplierPlatformStreakPump::Initialize(int multiplier, int streak) {
  GetNode().SetActive(multiplier >= 2 && TournamentHelper::IsCurrentTournamentActive() &&
                      MultiplierPlatformHelper::GetAppearAnimationShown() && MultiplierPlatformHelper::IsActive());
  // A hidden badge keeps its old tone, text and _isFull, since nothing below runs for it.
  if (!IsShown()) return;
  const int stageCount = static_cast<int>(MultiplierPlatformHelper::TryGetAllStreakRewards().size());
  const kit::Tone tone = kStageTones[CalculateStage(streak, stageCount)];
  _isFull = streak == stageCount;
  GetNode().Get<kit::PlateView>().SetTone(tone);
  _text->SetOutlineColor(kit::PaletteOf(tone).lip);
  _text->SetText(fmt::format("x{}", multiplier));
}

void MultiplierPlatformStreakPump::Play(Action onPumped) {
  // The callback waits for the pump to end but not for the flourish, which has only just started
  // when it runs.
  GetNode().Get<ClipPlayer>().Play(kPumpClip).OnEnd(this, [this, onPumped] {
    if (_isFull) GetNode().Get<ClipPlayer>().Play(kFullClip);
    onPumped();
  });
}

}  // namespace lark::features
