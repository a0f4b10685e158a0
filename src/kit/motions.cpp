#include "kit/motions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace lark::kit {
namespace {

// Swings between -1 and 1, and comes back to 0 when it is stopped.
class Oscillator final : public Component {
 public:
  using Apply = std::function<void(Node&, float swing, float lastSwing)>;

  Oscillator(float period, Apply apply) : _period(period), _apply(std::move(apply)) {}

 private:
  void Update() override { SetPhase(Repeat(_phase + Time::UnscaledDelta() / _period, 1)); }
  void OnDisable() override { SetPhase(0); }

  void SetPhase(float phase) {
    _apply(GetNode(), std::sin(2 * kPi * phase), std::sin(2 * kPi * _phase));
    _phase = phase;
  }

  float _period;
  Apply _apply;
  float _phase = 0;
};

// A scale near 1 + `growth` that grows the node's longer side, as drawn, by whole pixels. A picture that changes by
// less than a pixel costs as much to draw as any other, so a slow pulse changes the picture only as often as its edge
// moves.
float GrownByWholePixels(const Node& node, float growth) {
  const auto* rect = node.Find<RectTransform>();
  const Vec3 above = node.Parent() ? node.Parent()->WorldScale() : Vec3(1);
  const float pixels =
      rect ? std::max(rect->Width() * std::abs(above.x), rect->Height() * std::abs(above.y)) * Canvas::PixelsPerUnit()
           : 0;
  return 1 + (pixels >= 1 ? std::round(growth * pixels) / pixels : growth);
}

}  // namespace

Tween PopIn(NodeTarget target, float delay) {
  return Tween(target.node).StartAfter(delay).Scale(target, 1, 0.35f).From(0.0f).Ease(Ease::OutBack);
}

Tween PopOut(NodeTarget target) { return Tween(target.node).Scale(target, 0.0f, 0.2f).Ease(Ease::InBack); }

Tween Bump(NodeTarget target) { return Tween(target.node).PunchScale(target, 0.22f, 0.25f, {.vibrato = 4}); }

Tween Refuse(NodeTarget target) { return Tween(target.node).Punch(Channel::LocalRotation(target), {0, 0, 7}, 0.4f); }

Component& Pulse(NodeTarget target, float amount, float period) {
  return target.node.Add<Oscillator>(
      period, [=](Node& node, float swing, float) { node.SetLocalScale(GrownByWholePixels(node, amount * swing)); });
}

// By steps rather than to a position, so that a layout may still move the node.
Component& Bob(NodeTarget target, float height, float period) {
  return target.node.Add<Oscillator>(period, [=](Node& node, float swing, float lastSwing) {
    node.SetLocalPosition(node.LocalPosition() + kUp * height * (swing - lastSwing));
  });
}

Component& Sway(NodeTarget target, float degrees, float period) {
  return target.node.Add<Oscillator>(
      period, [=](Node& node, float swing, float) { node.SetLocalEuler({0, 0, degrees * swing}); });
}

}  // namespace lark::kit
