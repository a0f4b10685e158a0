/*
 * Derives the look of the platform's wheel and strip from a few shared inputs: the current streak,
 * the number of stages, and the helper's flags for pending moves and for intros already shown. The
 * colour half maps the streak to a band and paints the cells with it. The animation half turns the
 * same inputs into a stage number for the animator; a request ends through AnimationCompleted, at
 * once when there is nothing to play. The indicator works apart from both and scales figures by
 * their distance from it.
 */
#include "features/multiplier_platform/cell_visuals.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/multiplier_platform/multiplier_platform_flow_item.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/multiplier_platform/saga_view.h"
#include "features/multiplier_platform/wheel_parts.h"
#include "features/multiplier_platform/wheel_states.h"

namespace lark::features {
namespace {

using Helper = MultiplierPlatformHelper;
using namespace wheel_stage;

int StageCount() { return static_cast<int>(Helper::TryGetAllStreakRewards().size()); }

// Blue for the first band, purple for the second, gold for the last stage.
const MultiplierPlatformTextColorContainer kColors{
    .sliderFontNotActive = {Rgb(0xd9dde8), Rgb(0x59637f)},
    .sliderFontStages = {{kWhite, Rgb(0x1a5fb8)}, {kWhite, Rgb(0x5f33b5)}, {Rgb(0xfff6e3), Rgb(0xcf7c0a)}},
    .sliderNotActiveColor = Rgb(0xb7bdcc),
    .sliderStagesColor = {Rgb(0x62c4ff), Rgb(0xc08cff), Rgb(0xffe066)},
    .uiTextNotActive = Rgb(0x9aa2b8),
    .uiTextStages = {Rgb(0x1a5fb8), Rgb(0x5f33b5), Rgb(0xcf7c0a)},
    .uiSeparatorNotActive = Rgb(0xc9cedb),
    .uiSeparatorStages = {Rgb(0x2b8ff0), Rgb(0x8f55f0), Rgb(0xffb81f)},
    .uiSliderBackgroundStages = {Rgb(0xd6efff), Rgb(0xeadcff), Rgb(0xfff0c2)},
    .rewindEndColor = Rgb(0xffd9d4),
    .rewindSeparatorEndColor = Rgb(0xf0483e),
};

template <class T>
const T& ByBand(const std::vector<T>& list, int band) {
  Require(list.size() >= 3, "The platform's colours need three bands, not {}", list.size());
  return list.at(static_cast<std::size_t>(band));
}

}  // namespace

const MultiplierPlatformTextColorContainer& MultiplierPlatformTextColors() { return kColors; }

// Half is rounded down: with n = 7, stages 0 to 2 give band 0, 3 to 6 give band 1, and 7 gives
// band 2. The check for n > 0 keeps streak 0 on an empty ladder from counting as the top. A streak
// above n falls through to band 0.
int StageBand(int k, int n) {
  const int h = n / 2;
  if (k == n && n > 0) return 2;
  if (h <= k && k < n) return 1;
  return 0;
}

// ---- Colours ----

int MultiplierPlatformTextFontHelper::SelectStageInt() {
  return StageBand(Helper::GetCurrentStreakCount(), StageCount());
}

// While a climb into a new band still waits to be played, the band below is reported, so the wheel
// is first painted as it looked before the climb. With n = 10, streak 5 gives 0 while the climb
// waits and 1 otherwise; streak 10 gives 1 while both the climb and its intro are to come, and 2
// once that intro has been shown.
int MultiplierPlatformTextFontHelper::SelectInitialStageInt() {
  const int k = Helper::GetCurrentStreakCount(), n = StageCount(), h = n / 2;
  const bool inc = Helper::GetIsIncreaseAnimationPlay(), s3 = Helper::GetStage3IntroAnimationShown();
  if (1 <= k && k < h) return 0;
  if (k == h && inc) return 0;
  if (h <= k && k < n) return 1;
  if (inc && k == n && !s3) return 1;
  if (k == n) return s3 ? 2 : 0;
  return 0;
}

void MultiplierPlatformTextFontHelper::SetTextFont(MultiplierPlatformCellText& text, const CellFont& font) {
  TextStyle& style = text.Text().style;
  style.color = font.face;
  style.outlineColor = font.outline;
}

void MultiplierPlatformTextFontHelper::SetColor(MeshRenderer& renderer, Color color) { renderer.tint = color; }

void MultiplierPlatformTextFontHelper::SetNotActiveTexts(const std::vector<MultiplierPlatformCellText*>& cellTexts,
                                                         const std::vector<MeshRenderer*>& separatorRends) {
  const int k = Helper::GetCurrentStreakCount();
  // Cell i stands for stage i + 1, so the unreached cells begin at index k: with k = 3 and ten
  // cells, indices 9 down to 3 turn grey. The signed size makes an empty list start at -1 and skip
  // the loop.
  for (int i = std::ssize(cellTexts) - 1; i >= k && i >= 0; --i)
    SetTextFont(*cellTexts[i], kColors.sliderFontNotActive);
  for (int i = std::ssize(separatorRends) - 1; i >= k && i >= 0; --i)
    SetColor(*separatorRends[i], kColors.sliderNotActiveColor);
}

void MultiplierPlatformTextFontHelper::SetActivateTexts(const std::vector<MultiplierPlatformCellText*>& cellTexts,
                                                        const std::vector<MeshRenderer*>& separatorRends,
                                                        bool isInitial) {
  const int k = Helper::GetCurrentStreakCount();
  if (k <= 0) return;
  const int band = isInitial ? SelectInitialStageInt() : SelectStageInt();
  const bool climbWaits = isInitial && Helper::GetIsIncreaseAnimationPlay();
  for (int i = 0; i < k; ++i) {
    const bool grey = climbWaits && i == k - 1;
    // The two lists are checked separately, since the streak may exceed either and they need not
    // be equally long.
    if (i < std::ssize(cellTexts)) {
      SetTextFont(*cellTexts[i], grey ? kColors.sliderFontNotActive : ByBand(kColors.sliderFontStages, band));
    }
    if (i < std::ssize(separatorRends)) {
      SetColor(*separatorRends[i], grey ? kColors.sliderNotActiveColor : ByBand(kColors.sliderStagesColor, band));
    }
  }
}

void MultiplierPlatformTextFontHelper::UpdateFonts(const std::vector<MultiplierPlatformCellText*>& cellTexts,
                                                   const std::vector<MeshRenderer*>& separatorRends, bool isInitial) {
  SetNotActiveTexts(cellTexts, separatorRends);
  SetActivateTexts(cellTexts, separatorRends, isInitial);
}

void MultiplierPlatformTextFontHelper::UpdateUIFonts(const std::vector<Image*>& sliderBackground,
                                                     const std::vector<Text*>& wonLabel,
                                                     const std::vector<Text*>& notWonLabel,
                                                     const std::vector<Image*>& wonSeparator,
                                                     const std::vector<Image*>& notWonSeparator) {
  for (Text* label : notWonLabel) label->SetColor(kColors.uiTextNotActive);
  for (Image* separator : notWonSeparator) separator->SetColor(kColors.uiSeparatorNotActive);
  const int band = SelectStageInt();
  for (Image* background : sliderBackground) background->SetColor(ByBand(kColors.uiSliderBackgroundStages, band));
  for (Text* label : wonLabel) label->SetColor(ByBand(kColors.uiTextStages, band));
  for (Image* separator : wonSeparator) separator->SetColor(ByBand(kColors.uiSeparatorStages, band));
}

void MultiplierPlatformTextFontHelper::SetOrderInLayer(const std::vector<MultiplierPlatformCellText*>& cellTexts,
                                                       int order) {
  // Behind the wheel is out of sight: the figures show through nothing.
  for (MultiplierPlatformCellText* text : cellTexts) {
    TextRenderer& renderer = text->Text();
    renderer.sorting.order = order;
    renderer.tint = renderer.tint.WithAlpha(order < 0 ? 0 : 1);
  }
}

// ---- Choosing the animation ----

bool MultiplierPlatformAnimatorController::TrySelectIdleAnimationStage(int k, int h, int& stage) {
  const int n = StageCount();
  stage = kNone;
  // Resting looks are given only while nothing is pending: a waiting climb, a waiting fall or a
  // wheel that has not yet appeared leaves the choice to the normal selection.
  if (Helper::GetIsIncreaseAnimationPlay() || Helper::GetIsResetAnimationPlay() || !Helper::GetAppearAnimationShown())
    return false;
  if ((k == 1 || k == 2) && !Helper::GetStage1IntroAnimationShown())
    stage = kIdleBeforeFirstBand;
  else if (3 <= k && k < h)
    stage = kIdleBand0;
  else if (h <= k && k < n)
    stage = kIdleBand1;
  else if (k == n && Helper::GetStage3IntroAnimationShown())
    stage = kIdleLast;
  return stage != kNone;
}

// Choosing an intro also marks it as shown, so asking twice can give two answers: streak n yields
// kLastIntro first and kProgressLast after. With n = 10 and nothing shown yet, streaks 1 and 2
// give kAppear and kFirstBandIntro, 3 and 4 kProgressBand0, 5 kEnterBand1, and 6 to 9
// kProgressBand1. The flag for the first appearance is only read here, not set.
bool MultiplierPlatformAnimatorController::TrySelectNormalAnimationStage(int k, int h, int& stage) {
  const int n = StageCount();
  stage = kNone;
  if (k == 1 && !Helper::GetAppearAnimationShown()) {
    stage = kAppear;
  } else if (k == 2 && h >= 3 && !Helper::GetStage1IntroAnimationShown()) {
    // With h below 3, streak 2 is already at or past the half, so this intro is left out and the
    // later branches decide.
    Helper::SetStage1IntroAnimationShown(true);
    stage = kFirstBandIntro;
  } else if (3 <= k && k < h) {
    stage = kProgressBand0;
  } else if (k == h) {
    stage = kEnterBand1;
  } else if (h < k && k < n) {
    stage = kProgressBand1;
  } else if (k == n && !Helper::GetStage3IntroAnimationShown()) {
    Helper::SetStage3IntroAnimationShown(true);
    stage = kLastIntro;
  } else if (k == n) {
    stage = kProgressLast;
  } else if (Helper::GetBeforeFailStreakCount() == 1) {
    // Reached when no stage above matched, as at streak 0 on a ladder of two or more. A streak
    // that fell from 1 goes back to the look before the first band instead of playing the fall.
    stage = kIdleBeforeFirstBand;
  } else if (Helper::GetIsResetAnimationPlay()) {
    stage = kFail;
  }
  return stage != kNone;
}

// The resting choice comes first and steps aside while a move is pending. Asked the other way
// round, a wheel at rest on streak 3 of 10 would get kProgressBand0 again instead of kIdleBand0.
int MultiplierPlatformAnimatorController::SelectAnimationStage() {
  const int k = Helper::GetCurrentStreakCount(), h = StageCount() / 2;
  int stage = kNone;
  if (TrySelectIdleAnimationStage(k, h, stage)) return stage;
  if (TrySelectNormalAnimationStage(k, h, stage)) return stage;
  return kNone;
}

// Unlike the selection for playing, this one sets no flags and pictures the wheel before a pending
// climb: with n = 10 and a climb waiting, streak 5 gives kIdleBand0, and streak 10 before its
// intro gives kIdleBand1. The test for k == h has to come before the one for the second band,
// which would match it too.
int MultiplierPlatformAnimatorController::SelectIdleAnimationStage() {
  const int k = Helper::GetCurrentStreakCount(), n = StageCount(), h = n / 2;
  const bool inc = Helper::GetIsIncreaseAnimationPlay();
  if (Helper::GetIsResetAnimationPlay() && Helper::GetBeforeFailStreakCount() != 1) return kFail;
  if ((k == 1 || k == 2) && !Helper::GetStage1IntroAnimationShown()) return kIdleBeforeFirstBand;
  if (2 <= k && k < h) return kIdleBand0;
  if (k == h && inc) return kIdleBand0;
  if ((h <= k && k < n) || (inc && k == n && !Helper::GetStage3IntroAnimationShown())) return kIdleBand1;
  if (k == n && Helper::GetStage3IntroAnimationShown()) return kIdleLast;
  return kNone;
}

// Uses the streak as it was before the fall: 10 lost on a ladder of 10 gives band 2, whatever the
// current count is.
int MultiplierPlatformAnimatorController::SelectFailStage() {
  return StageBand(Helper::GetBeforeFailStreakCount(), StageCount());
}

// ---- Playing it ----

void MultiplierPlatformAnimatorController::OnCreate() { animator = &GetNode().GetOrAdd<Animator>(); }

// With nothing chosen the wheel changes nothing, and no state of it will report an end: the request ends here, so that
// whoever waits for it goes on.
void MultiplierPlatformAnimatorController::PlayAnimation(Action onAnimationStarted, Action onAnimationCompleted) {
  Call(onAnimationStarted);
  // Stored before the stage is chosen, because AnimationCompleted, which may run right below,
  // calls whatever is stored. A new request replaces the completion of one that has not ended.
  _completion = std::move(onAnimationCompleted);
  const int stage = SelectAnimationStage();
  if (stage == kNone) return AnimationCompleted();
  SetBreakIdle(true);
  SetStage(stage);
}

void MultiplierPlatformAnimatorController::PlayIdleAnimationForInitialize(Action onAnimationStarted,
                                                                          Action onAnimationCompleted) {
  Call(onAnimationStarted);
  _completion = std::move(onAnimationCompleted);
  const int stage = SelectIdleAnimationStage();
  if (stage == kNone) return AnimationCompleted();
  SetStage(stage);
}

// Runs the request's own completion first, then frees the input, then tells the wheel's listener.
// As the release comes after the completion, a block set inside the completion does not last.
void MultiplierPlatformAnimatorController::AnimationCompleted() {
  Call(_completion);
  Helper::BlockInput() = false;
  Call(MultiplierPlatformWheelAdapter::Get().onAnimationCompleted);
}

void MultiplierPlatformAnimatorController::SetBreakIdle(bool value) {
  animator->SetBool(wheel_states::kBreakIdle, value);
}
void MultiplierPlatformAnimatorController::SetStage(int value) { animator->SetInt(wheel_states::kStage, value); }
void MultiplierPlatformAnimatorController::SetX2Active(bool value) {
  animator->SetBool(wheel_states::kX2Active, value);
}
void MultiplierPlatformAnimatorController::SetX2Interaction() { animator->SetTrigger(wheel_states::kX2Interaction); }

void MultiplierPlatformAnimatorController::PlaySelectedFailAnimation() {
  animator->SetInt(wheel_states::kFailStage, SelectFailStage());
}

void MultiplierPlatformAnimatorController::ScaleUpAnimationToCurrentText() {
  if (!CurrentText) return;
  Node& text = CurrentText->GetNode();
  Tweens::Complete(text);
  const Vec3 rest = text.Position();
  Vec3 out = rest - GetNode().Position();
  // Points from the wheel's node to the figure. A figure right at the centre has no direction, and
  // normalising a zero vector would give NaN, so it is scaled without being moved. At (3, 4, 0)
  // from the centre the direction is (0.6, 0.8, 0), and a lift of 0.5 adds (0.3, 0.4, 0).
  out = glm::length(out) <= 0.00001f ? Vec3(0) : glm::normalize(out);
  Tween(text)
      .Scale(text, CurrentText->DefaultScale * scaleUpMultiplier, scaleUpDuration)
      .Ease(scaleUpAnimationCurve)
      .Move(text, rest + out * moveOutDistance, moveOutDuration)
      .Ease(moveOutCurve);
  // The resting place and the scale are copied, so the way back still fits this figure if
  // CurrentText changes in the meantime. It ends at the enlarged scale, not the normal one.
  const Vec3 multiplied = CurrentText->MultipliedScale;
  DelayUnscaled(text, scaleUpDuration, [&text, rest, multiplied, this] {
    Tween(text)
        .Scale(text, multiplied, scaleDownDuration)
        .Ease(scaleDownAnimationCurve)
        .Move(text, rest, moveBackDuration)
        .Ease(moveBackCurve);
  });
}

void MultiplierPlatformAnimatorController::SetTextLayer() {
  if (CurrentText) MultiplierPlatformTextFontHelper::SetOrderInLayer({CurrentText}, 2000);
}

// ---- The indicator ----

void MultiplierPlatformIndicator::Initialize(const std::vector<MultiplierPlatformCellText*>& cellTexts) {
  Require(!cellTexts.empty(), "The platform's indicator needs at least one cell");
  _cells = cellTexts;
  // Taken once from the first cell and kept. Read again on a later call, that cell might stand
  // enlarged: 1.2 would pass for the normal scale and 1.44 for the enlarged one.
  if (!_defaultScale) _defaultScale = cellTexts.front()->GetNode().LocalScale();
  if (!_multipliedScale) _multipliedScale = *_defaultScale * scaleMultiplier;
  for (MultiplierPlatformCellText* cell : cellTexts) cell->SetScale(*_defaultScale, *_multipliedScale);
}

void MultiplierPlatformIndicator::SetInstantEnter(MultiplierPlatformCellText& cellText) {
  if (Helper::GetIsIncreaseAnimationPlay() || Helper::GetIsResetAnimationPlay()) return;
  Tweens::Complete(cellText.GetNode());
  if (_multipliedScale) cellText.GetNode().SetLocalScale(*_multipliedScale);
}

void MultiplierPlatformIndicator::Scale(Node& node, std::optional<Vec3> target, float duration, const Easing& curve) {
  if (!target) return;
  const Vec3 gap = node.LocalScale() - *target;
  // Compares the squared distance, so a gap below 0.00001 starts no tween.
  if (glm::dot(gap, gap) < 1e-10f) return;
  Tween(node).Scale(node, *target, duration).Ease(curve);
}

void MultiplierPlatformIndicator::Enter(MultiplierPlatformCellText& cell) {
  if (std::ranges::find(_entered, &cell) == _entered.end()) _entered.push_back(&cell);
  Scale(cell.GetNode(), _multipliedScale, scaleInDuration, inCurve);
  // More than one figure can be within reach at once, so entering one puts the figures entered
  // before it back to their normal scale. The tween is killed first, or it could go on writing
  // over the scale set here.
  for (MultiplierPlatformCellText* other : _entered) {
    if (other == &cell) continue;
    Tweens::Kill(other->GetNode());
    if (_defaultScale) other->GetNode().SetLocalScale(*_defaultScale);
  }
}

void MultiplierPlatformIndicator::Exit(MultiplierPlatformCellText& cell) {
  Scale(cell.GetNode(), _defaultScale, scaleOutDuration, outCurve);
}

// A figure counts as under the indicator while it lies within reach of it.
void MultiplierPlatformIndicator::Update() {
  const Vec3 at = GetNode().Position();
  for (MultiplierPlatformCellText* cell : _cells) {
    const bool inside = glm::distance(cell->GetNode().Position(), at) <= reach;
    const bool wasInside = std::ranges::find(_inside, cell) != _inside.end();
    if (inside == wasInside) continue;
    if (inside)
      _inside.push_back(cell);
    else
      std::erase(_inside, cell);
    // The list of figures inside is already up to date at this point. A crossing made under the
    // lock is therefore noted without any scaling, and is not made up for when the lock is lifted.
    if (LockCollision) continue;
    inside ? Enter(*cell) : Exit(*cell);
  }
}

}  // namespace lark::features

namespace lark::features {

// The current stage's figures sit a little to the right, and other wide figures a little to the left.
void MultiplierPlatformCellText::CalculateMargins() {
  const std::optional<int> multiplier = MultiplierPlatformHelper::TryGetCurrentStageStreakMultiplier();
  if (!multiplier) return;
  // Compares values, not cells, so other cells with the current stage's multiplier get the same
  // margins. A one-figure value that differs from it keeps the margins it has.
  const int m = *multiplier, v = GetDecimalValue();
  if (v == m) return SetMargins(m >= 10 ? Vec4(0.04f, 0, -0.1f, 0) : Vec4(0.05f, 0, -0.05f, 0));
  if (v >= 10) SetMargins({-0.1f, 0, 0, 0});
}

}  // namespace lark::features
