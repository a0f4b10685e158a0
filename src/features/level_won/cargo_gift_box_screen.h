// After a survivor run won during a tournament, the post truck's crate flies from the board to the middle of the screen
// and on into the crate of the level-won screen, which then opens. The screen opens the level-won screen beneath its
// own flight, and stays open once the crate has landed, invisible and letting touches through.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "framework/screens/base_screen.h"

namespace lark::inline engine {
class CanvasGroup;
class Image;
}  // namespace lark::inline engine

namespace lark::features {

struct CargoGiftBoxScreenParameters : BaseScreenParameters {
  explicit CargoGiftBoxScreenParameters(Action onCompleted, std::optional<Vec2> from = std::nullopt)
      : onCompleted(std::move(onCompleted)), from(from) {}

  Action onCompleted;        // opens the level-won screen
  std::optional<Vec2> from;  // where the crate stands on the board, in UI world space
};

class CargoGiftBoxScreen final : public OnCompleteScreen {
 public:
  static constexpr float kCargoGiftFlyAnimationDuration = 0.75f;
  static constexpr float kCargoGiftFlyScaleValue = 1.5f;

 private:
  void Build(Node& root) override;
  void PrepareOnce() override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void CenterAnimationCompleted();
  void DefaultAnimationCompleted();

  CanvasGroup* _canvasGroup = nullptr;
  Image* _backgroundImage = nullptr;
  Image* _cargoGiftBoxImage = nullptr;
  Color _defaultColorBackground;
  Action _onComplete;
  Tween _flight;
};

}  // namespace lark::features
