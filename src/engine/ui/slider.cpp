/*
 * Holds a value from 0 to 1 and shows it by setting the anchors of the fill and the handle along
 * one axis.
 */
#include "engine/ui/slider.h"

namespace lark::inline engine {

Slider::Slider(RectTransform* fill, RectTransform* handle, Direction direction)
    : _fill(fill), _handle(handle), _axis(direction == Direction::LeftToRight ? 0 : 1) {}

void Slider::OnAttached() {
  UiComponent::OnAttached();
  if (_fill) _fill->SetPlace(Stretch());
  // Comes after SetPlace, so that the anchors for the value are the ones that stay.
  SetValue(_value);
}

void Slider::SetValue(float value) {
  _value = value > 0 ? std::min(value, 1.0f) : 0;  // Also takes the NaN of "0 out of 0".
  const auto atValue = [this](Vec2 point) {
    point[_axis] = _value;
    return point;
  };
  if (_fill) _fill->SetAnchors({0, 0}, atValue({1, 1}));
  if (_handle) _handle->SetAnchors(atValue(kCenterPivot), atValue(kCenterPivot));
}

}  // namespace lark::inline engine
