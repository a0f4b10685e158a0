// The pointing hand of every tutorial. It takes no touches, and keeps its fingertip on a place in the 3D world however
// that or the camera moves.
#pragma once

#include "engine/ui/rect_transform.h"

namespace lark::gameplay {

enum class GridTutorialActionType { Tap = 0, LeftSwipe = 1, RightSwipe = 2, UpSwipe = 3, DownSwipe = 4 };

class TutorialHand : public UiComponent {
 public:
  // Hidden.
  static TutorialHand& Add(UiParent parent);

  void PointAt(const Component& target);
  void PointAt(Vec3 worldPoint, GridTutorialActionType action = GridTutorialActionType::Tap);
  void PlayAnimation(GridTutorialActionType action);
  void Hide() { GetNode().SetActive(false); }

 private:
  void LateUpdate() override;

  Ref<Node> _target;
  Vec3 _point{0};
};

}  // namespace lark::gameplay
