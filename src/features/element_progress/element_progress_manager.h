// The bar on the level-won screen that fills towards the next new road element, whose picture gains its colours from
// the bottom up as it does.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/levels/level_type.h"
#include "kit/views.h"

namespace lark::features {

struct ElementStretch;

Sprite ElementPicture(Element element);

class ElementProgressManager final : public UiComponent {
 public:
  static ElementProgressManager& Create(UiParent parent);

  // Once for each win: shows the step just made and marks what it unlocked, or else hides the bar and answers false.
  bool Activate();

 private:
  void OnAttached() override;
  void AddUnlockClip(Node& picture);
  void Show(const ElementStretch& stretch);
  void SetFill(float fraction);
  void SetLoadingBarText(int place, int length);

  Text* _caption = nullptr;
  Image* _openImage = nullptr;
  Image* _closeImage = nullptr;
  kit::BarView* _bar = nullptr;
};

}  // namespace lark::features
