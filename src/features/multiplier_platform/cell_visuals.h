// How the platform's wheel and strip carry its stages: the colours of reached and unreached cells by band, the choice
// of the wheel's animation from the platform's flags, and the marker that enlarges the cell under it.
//
// The stages fall into three bands: the last stage (2), from half the ladder up (1), and the rest (0). Each band has
// its own colours, and the climb into a band, or onto the last stage, plays an animation of its own once after every
// fall.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace lark::inline engine {
class Image;
class MeshRenderer;
class Text;
}  // namespace lark::inline engine

namespace lark::features {

class MultiplierPlatformCellText;

// The look of a wheel cell's figure: its fill and its outline.
struct CellFont {
  Color face;
  Color outline;
};

// The colours of the wheel and of the strip, by band where there are three.
struct MultiplierPlatformTextColorContainer {
  CellFont sliderFontNotActive;
  std::vector<CellFont> sliderFontStages;
  Color sliderNotActiveColor;
  std::vector<Color> sliderStagesColor;
  Color uiTextNotActive;
  std::vector<Color> uiTextStages;
  Color uiSeparatorNotActive;
  std::vector<Color> uiSeparatorStages;
  std::vector<Color> uiSliderBackgroundStages;
  Color rewindEndColor;
  Color rewindSeparatorEndColor;
};

const MultiplierPlatformTextColorContainer& MultiplierPlatformTextColors();

// The band of stage k on a ladder of n stages.
int StageBand(int k, int n);

class MultiplierPlatformTextFontHelper {
 public:
  // The wheel: unreached cells grey, reached ones in the band's colours. On the first showing a climb that is still to
  // be played leaves its cell grey.
  static void UpdateFonts(const std::vector<MultiplierPlatformCellText*>& cellTexts,
                          const std::vector<MeshRenderer*>& separatorRends, bool isInitial);
  static void SetNotActiveTexts(const std::vector<MultiplierPlatformCellText*>& cellTexts,
                                const std::vector<MeshRenderer*>& separatorRends);
  static void SetActivateTexts(const std::vector<MultiplierPlatformCellText*>& cellTexts,
                               const std::vector<MeshRenderer*>& separatorRends, bool isInitial);
  // The strip.
  static void UpdateUIFonts(const std::vector<Image*>& sliderBackground, const std::vector<Text*>& wonLabel,
                            const std::vector<Text*>& notWonLabel, const std::vector<Image*>& wonSeparator,
                            const std::vector<Image*>& notWonSeparator);

  static int SelectStageInt();
  // The band to show while a climb may still wait to be played.
  static int SelectInitialStageInt();
  static void SetTextFont(MultiplierPlatformCellText& text, const CellFont& font);
  static void SetColor(MeshRenderer& renderer, Color color);
  // Behind the wheel (negative) or in front of it.
  static void SetOrderInLayer(const std::vector<MultiplierPlatformCellText*>& cellTexts, int order);
};

// The values that choose the wheel's animation.
namespace wheel_stage {
inline constexpr int kNone = -99, kIdleBeforeFirstBand = -4, kIdleBand0 = -1, kIdleBand1 = -2, kIdleLast = -3;
inline constexpr int kAppear = 0, kFirstBandIntro = 10, kProgressBand0 = 1, kEnterBand1 = 2, kProgressBand1 = 3;
inline constexpr int kLastIntro = 4, kProgressLast = 5, kFail = 6;
}  // namespace wheel_stage

// Chooses the wheel's animations and hands them to the state machine beside it (see wheel_states.h), whose states say
// when one has ended.
class MultiplierPlatformAnimatorController final : public Component {
 public:
  // On the same node; found or added as the controller is made.
  Ref<Animator> animator;

  float scaleUpMultiplier = 1.35f, scaleUpDuration = 0.18f, scaleDownDuration = 0.25f;
  Easing scaleUpAnimationCurve = Ease::OutQuad, scaleDownAnimationCurve = Ease::OutBack;
  float moveOutDistance = 0.5f, moveOutDuration = 0.3f, moveBackDuration = 0.3f;
  Easing moveOutCurve = Ease::OutQuad, moveBackCurve = Ease::InOutQuad;

  MultiplierPlatformCellText* CurrentText = nullptr;

  // The rise, fall or first appearance that the flags ask for. Each of the two completes at once when the flags ask
  // for nothing.
  void PlayAnimation(Action onAnimationStarted, Action onAnimationCompleted);
  // The resting look, as the wheel is built.
  void PlayIdleAnimationForInitialize(Action onAnimationStarted, Action onAnimationCompleted);
  void AnimationCompleted();

  void SetBreakIdle(bool value);
  void SetStage(int value);
  void SetX2Active(bool value);
  void SetX2Interaction();

  static int SelectAnimationStage();
  static int SelectIdleAnimationStage();
  // May mark a band's intro as played.
  static bool TrySelectIdleAnimationStage(int currentStreak, int rewardHalfStreakCount, int& stage);
  static bool TrySelectNormalAnimationStage(int currentStreak, int rewardHalfStreakCount, int& stage);
  static int SelectFailStage();
  void PlaySelectedFailAnimation();

  // Lifts the current stage's figure out and back.
  void ScaleUpAnimationToCurrentText();
  void SetTextLayer();

 private:
  void OnCreate() override;

  Action _completion;
};

// Enlarges the figure of the cell that stands in front of it, and shrinks the one that leaves.
class MultiplierPlatformIndicator final : public Component {
 public:
  float reach = 0.35f;
  float scaleMultiplier = 1.2f, scaleInDuration = 0.2f, scaleOutDuration = 0.1f;
  Easing inCurve = Ease::OutBack, outCurve = Ease::OutQuad;
  bool LockCollision = false;

  void Initialize(const std::vector<MultiplierPlatformCellText*>& cellTexts);
  void SetInstantEnter(MultiplierPlatformCellText& cellText);
  void ColliderAppear() { LockCollision = false; }
  void Enter(MultiplierPlatformCellText& cell);
  void Exit(MultiplierPlatformCellText& cell);

 private:
  void Update() override;
  void Scale(Node& node, std::optional<Vec3> target, float duration, const Easing& curve);

  std::vector<MultiplierPlatformCellText*> _cells, _entered, _inside;
  std::optional<Vec3> _defaultScale, _multipliedScale;
};

}  // namespace lark::features
