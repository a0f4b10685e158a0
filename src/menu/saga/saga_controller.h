// The menu's saga area: a gift box that stands there while the next level carries a chest. After a win it drops into
// place as the menu's flow reaches the level map's progress; winning its level sends it flying into the chest's screen.
// Starting, the area also tells the multiplier gauge the factor of the next level's type.
#pragma once

#include <optional>

#include "engine/ui/rect_transform.h"
#include "kit/views.h"
#include "menu/saga/saga_chest_helper.h"

namespace lark::menu {

class SagaChestView;

// The box on the menu.
class SagaChest2 final : public UiComponent {
 public:
  static constexpr float kSize = 230;

  void Show();
  void Hide();
  void PlayAnim(Action onComplete);
  // Flies a copy of itself to the target and hides; `onLanded` runs there, or at once when it cannot fly.
  void Collect(RectTransform& target, Action onLanded);
  void OnClick();

 private:
  void OnAttached() override;

  SagaChestView* _view = nullptr;
  RectTransform* _rewardToolTip = nullptr;
};

class SagaController final : public Component {
 public:
  static SagaController& Create(UiParent parent);
  static SagaController* Instance();

  void PlayProgressAnimation(Action onComplete);
  void ShowSagaChest();
  void CollectSagaChest(RectTransform& target, Action onLanded);
  SagaChest2& GetSagaChest() const { return _sagaChest2; }

  explicit SagaController(SagaChest2& box) : _sagaChest2(box) {}

 private:
  void OnCreate() override;
  void OnStart() override;

  SagaChest2& _sagaChest2;
};

}  // namespace lark::menu
