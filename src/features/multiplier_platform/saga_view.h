// The platform on the menu: a small turntable of stage cells, filmed by a camera of its own into a picture between the
// menu's side buttons. It shows the stored stage, plays the climb after a win and the fall after a loss as the menu
// flow asks, appears for the first time when the intro closes, doubles its figures while x2 runs, and opens the info
// screen when tapped.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "features/multiplier_platform/cell_visuals.h"
#include "features/multiplier_platform/wheel_parts.h"
#include "features/multiplier_platform/wheel_rotator.h"

namespace lark::features {

// The wheel's sounds; the clips play all but the first and the last.
struct MultiplierPlatformSoundHandler {
  static void AppearSound();
  static void Stage1Sound();
  static void Stage2Sound();
  static void Stage3Sound();
  static void PumpSound();
  static void ProgressSound();
  static void FailSound();
  static void SliderSound();
};

// The picture that shows the wheel. A tap on it, but not a spin, opens the info screen.
class MultiplierPlatformUI final : public Button {
 public:
  Image* image = nullptr;
  Ref<CircularRotator> rotator;

  Image* GetRawImage() const { return image; }
  // Only once the wheel has appeared and while the platform is on.
  static void OpenScreen();

  void OnPointerClick(const PointerEvent& event) override;
};

class MultiplierPlatformSagaManager final : public Component {
 public:
  // The menu's piece: the picture in its slot and the wheel in the scene.
  static MultiplierPlatformSagaManager& Create(UiParent slot);

  float fillDuration = 0.6f, rewindFillDuration = 1.2f;
  Easing fillEase = Ease::InOutSine, rewindFillEase = Ease::InOutCubic;
  float scaleUpMultiplier = 1.3f, scaleUpDuration = 0.15f, scaleDownDuration = 0.25f;
  Easing scaleUpAnimationCurve = Ease::OutQuad, scaleDownAnimationCurve = Ease::OutBack;
  float moveOutDistance = 0.5f, moveOutDuration = 0.3f, moveBackDuration = 0.3f;
  Easing moveOutCurve = Ease::OutQuad, moveBackCurve = Ease::InOutQuad;

  bool IsBuilt() const { return _built; }
  bool IsX2Applied() const { return _isX2Applied; }
  CircularCellPlacer& Placer() const { return *_placer; }
  CircularRotator& Rotator() const { return *_rotator; }
  CircularMaterialFill& Fill() const { return *_fill; }
  MultiplierPlatformAnimatorController& Controller() const { return *_controller; }
  MultiplierPlatformUI& Picture() const { return *_ui; }
  Node& RenderCamera() const { return _camera->GetNode(); }

  void Initialize();
  void SetStreakSliderInstant(int streakCount);
  void SnapToLabel(int oneBasedLabel);
  void AnimateToLabel(int oneBasedLabel, std::optional<float> duration, Easing easing, TransitionDirection direction);
  void Adopt(int labelOneBased);
  void UpdateCellTextForX2Activation();
  void UpdateCellTextForX2DeActivation();
  void CalculateTextMargins();

  void AppearAnimation(Action onCompleted);
  void ProgressAnimation(Action onCompleted);
  void ProgressAnimationCompleted();
  void X2Tracker(int value);
  void SequenceCompleteNoX2();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void BuildSet();
  void SetupPlacement();
  void SyncRotatorAfterPlace();
  void SyncCellCount();
  void CreateAdditionalMovesToCell();
  void SetCurrentTextTransform();
  void StreakSliderIncreaseAnimation(Action onCompleted);
  void StreakSliderResetAnimation(Action onCompleted);
  void ShowPicture(bool shown);
  bool HitsWheel(Vec2 screenPoint) const;

  Ref<Node> _set;
  CircularCellPlacer* _placer = nullptr;
  CircularRotator* _rotator = nullptr;
  CircularRotatorAnimator* _animator = nullptr;
  CircularMaterialFill* _fill = nullptr;
  CircularCoverMaterialFill* _cover = nullptr;
  MultiplierPlatformAnimatorController* _controller = nullptr;
  MultiplierPlatformIndicator* _indicator = nullptr;
  Camera* _camera = nullptr;
  std::shared_ptr<Texture> _picture;
  MultiplierPlatformUI* _ui = nullptr;
  std::vector<MultiplierPlatformCellAdditionalMove*> _additionalMoves;
  int _cellCount = 0;
  bool _built = false, _isX2Applied = false;
  MultiplierPlatformCellText* _centeredText = nullptr;
};

}  // namespace lark::features
