/*
 * Shows the current step of the star collection in the menu and plays the stars of a win into it.
 * OnStart shows the state before the win and registers the flying stars; the first to land calls
 * PlayProgressAnimation, which lays out the whole fill on one Tween through AddSegment and ends it
 * with FinishFill. StarCollectionHelper supplies the numbers, asked with true for the state before
 * the win and false for the state after it. RunState holds the bar so that Find can return it to
 * other screens.
 */
#include "features/star_collection/screens/star_collection_bar.h"

#include "engine/core/app_run.h"
#include "features/star_collection/screens/star_collection_looks.h"
#include "features/star_collection/screens/star_collection_screens.h"
#include "features/star_collection/star_collection_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/rewards/collectible.h"
#include "framework/rewards/reward_flights.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/rewards/reward_screen_helper.h"

namespace lark::features {
namespace {

using Stars = StarCollectionHelper;

constexpr Vec2 kSize{860, 170};
constexpr float kPrizeBump = 1.35f;
constexpr int kFlyingStars = 5;
const Easing kFillCurve = Ease::InOutSine;

struct State {
  Ref<StarCollectionBar> bar;
};

}  // namespace

StarCollectionBar& StarCollectionBar::Create(UiParent parent, UiParent flightStart) {
  // The stars' node stands under flightStart, outside the bar, which keeps only a reference to it;
  // it must live as long as the bar uses it.
  auto& collectible = AddRect(flightStart, "StarFlight", {.size = Vec2(160)}).GetNode().Add<CurrencyCollectible>();
  return AddRect(parent, "StarCollectionBar", {.size = kSize}).GetNode().Add<StarCollectionBar>(collectible);
}

StarCollectionBar* StarCollectionBar::Find() { return RunState<State>().bar.Get(); }

void StarCollectionBar::OnAttached() {
  UiComponent::OnAttached();
  kit::Rounded(*this, {.anchor = Anchor::Fill, .at = {0, -10}, .size = {0, -20}}, kit::kInk, 60);
  kit::Tappable(*this, "StarCollection", Bind(&StarCollectionBar::OnTap));
  _progress = &StarProgress(*this, {.anchor = Anchor::Left, .at = {-6, 14}, .size = {kSize.x - 40, kSize.y - 20}});
  _time = &kit::TimerPill(*this, "", {.anchor = Anchor::Bottom, .at = {-50, -34}, .size = {270, 58}});
  // The whole bar is the button.
  for (Node* looks : {&_progress->GetNode(), &kit::Holder(*_time)}) {
    for (Graphic* part : looks->FindAllInChildren<Graphic>()) part->blocksTouches = false;
  }
}

void StarCollectionBar::OnCreate() { RunState<State>().bar = *this; }

void StarCollectionBar::OnStart() {
  Prepare();
  if (!GetNode().IsActive() || !Stars::CollectibleExists()) return;
  CollectibleHelper::RegisterCollectible(_collectible);
  _collectible.targetRect = _progress->star.GetRect();
  _collectible.spawnPrefab = FlyingIcon("icons/star", 120);
  _collectible.count = kFlyingStars;
  _collectible.SetCollectibleAmount(Stars::GetLastAddedProgress());
  // Every star that lands bumps the star; the first starts the fill.
  _collectible.RegisterToSingleComplete(this, [this] {
    PlayProgressAnimation();
    kit::Bump(_progress->star);
  });
}

void StarCollectionBar::Prepare() {
  const bool shows = Stars::IsBarActive() && Stars::GetPersistedData().id != 0;
  GetNode().SetActive(shows);
  if (!shows) return;
  _progress->ShowCurrentStep(true);
  // The intro screen calls Prepare again on a bar that may already be counting down; stopping
  // first leaves one routine writing the time.
  _timer.Stop();
  _timer = Start(KeepTimeLeftShown(*_time));
}

void StarCollectionBar::OnTap() {
  if (Stars::IsEventFinished()) {
    ScreenManager::ShowScreen(ScreenType::StarCollectionIntroScreen, StarCollectionIntroParameters());
  } else {
    ScreenManager::ShowScreen(ScreenType::StarCollectionScreen, StarCollectionParameters());
  }
}

void StarCollectionBar::PlayProgressAnimation() {
  // The flag is set and its old value read in one go, so of five flying stars the last four return
  // here and only bump the star.
  if (std::exchange(_hasFillStarted, true)) return;
  const int before = Stars::GetStepDataIndex(true);
  const int after = Stars::GetStepDataIndex(false);
  const int start = Stars::GetProgressInStep(before, true);
  // Once the last step is complete the index equals the collection's length and there is no such
  // step to read; the loop then fills the remaining steps to their targets and never uses this 0.
  const int end = after < Stars::GetCollectionLength() ? Stars::GetProgressInStep(after, false) : 0;

  Tween fill(this);
  float at = 0;
  // With 4 stars in step 1 before the win and 2 in step 3 after it, step 1 runs from 4 to its
  // target, step 2 from 0 to its target, and step 3 from 0 to 2.
  for (int step = before; step <= after && step < Stars::GetCollectionLength(); ++step) {
    const int target = Stars::GetStepTarget(step);
    AddSegment(fill, at, step, step == before ? start : 0, step == after ? end : target);
  }
  fill.At(at, Bind(&StarCollectionBar::FinishFill));
}

// One step's share of the fill; a step that it completes then hands its place to the next step's prize.
void StarCollectionBar::AddSegment(const Tween& fill, float& at, int step, int start, int end) {
  const int target = Stars::GetStepTarget(step);
  kit::BarView& bar = _progress->bar;
  const auto fraction = [target](int stars) { return target > 0 ? static_cast<float>(stars) / target : 1.0f; };
  // All segments are laid out before the fill plays, so each one's starting label and value wait
  // for their own time; set at once, the last segment's would show first.
  fill.At(at, [this, start, target, fraction] {
    _progress->ShowStars(start, target);
    _progress->bar.SetValue(fraction(start));
  });
  // A win that ends exactly on a step's target takes the next step from 0 to 0, which still lasts
  // its second but makes no sound.
  if (start != end) fill.At(at, Sfx(AudioType::StarCollectionBarProgress));
  fill.At(at).Value(fraction(start), fraction(end), kFillSeconds, [&bar](float value) { bar.SetValue(value); });
  fill.Ease(kFillCurve);
  fill.At(at).Count(start, end, kFillSeconds,
                    [&bar, target](int stars) { bar.label.SetText(fmt::format("{}/{}", stars, target)); });
  fill.Ease(kFillCurve);
  at += kFillSeconds;
  if (end != target) return;

  Node& prize = *_progress->prize.GetNode().Parent();
  fill.At(at, Sfx(AudioType::StarCollectionBarSuccess));
  fill.At(at).Scale(prize, kPrizeBump, kRewardScaleUpSeconds).Ease(Ease::OutBack);
  at += kRewardScaleUpSeconds;
  const bool hasNext = step + 1 < Stars::GetCollectionLength();
  // The prize changes at the peak of the bump. A completed step takes 1 + 0.5 + 0.5 = 2 seconds,
  // and the last step keeps its own prize, having no next one to read.
  fill.At(at, [this, step, hasNext] {
    HapticManager::Play(HapticType::Medium_Intensity);
    if (hasNext) _progress->ShowPrize(Stars::GetStepData(step + 1));
  });
  fill.At(at).Scale(prize, 1, kRewardScaleDownSeconds).Ease(Ease::OutBack);
  at += kRewardScaleDownSeconds;
}

void StarCollectionBar::FinishFill() {
  if (const std::vector<RewardData> rewards = Stars::GetEarnedRewardData(); !rewards.empty()) {
    services::RewardScreenHelper::SetRewardData(services::RewardScreenType::StarCollection, rewards);
    if (Stars::IsEventCompleted(false)) GetNode().SetActive(false);
  }
  CollectibleHelper::UnregisterCollectible(_collectible);
  Stars::ResetLastAddedProgress();
}

}  // namespace lark::features
