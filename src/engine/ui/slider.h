#pragma once

#include "engine/ui/rect_transform.h"

namespace lark::inline engine {

// A value from 0 to 1, shown by how much of this rectangle a child covers and by where a handle stands in it.
class Slider final : public UiComponent {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  // Both are children of the slider's node, and either may be null.
  explicit Slider(RectTransform* fill, RectTransform* handle = nullptr, Direction direction = Direction::LeftToRight);

  float Value() const { return _value; }
  void SetValue(float value);

 private:
  void OnAttached() override;

  Ref<RectTransform> _fill, _handle;
  int _axis;
  float _value = 0;
};

}  // namespace lark::inline engine
