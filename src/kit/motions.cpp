#include "kit/motions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace lark::kit {
namespace {

// Swings between -1 and 1 with a phase that follows unscaled game time from its first frame, and comes back to 0 when
// it is stopped. `apply` may answer what the node shows for a swing, where that changes less often than the swing: the
// oscillator then asks for no frame until the one whose swing shows otherwise, but follows, in every frame stepped for
// other work, what may change what it shows, such as a scale above it. What `apply` answers stays the same from frame
// to frame; in a frame where it would change, it answers nothing.
class Oscillator final : public Component {
 public:
  using Shows = std::function<float(float swing)>;
  using Apply = std::function<Shows(Node&, float swing, float lastSwing)>;

  Oscillator(float period, Apply apply) : _period(period), _apply(std::move(apply)) {}

 private:
  void Update() override {
    const double now = Time::UnscaledNow();
    // Counted from the frame before the first, as if it had swung by that frame's length already.
    if (!_start) _start = now - Time::UnscaledDelta();
    const float swing = SwingAt(now);
    const Shows shows = _apply(GetNode(), swing, std::exchange(_swing, swing));
    const double frame = Time::UnscaledDelta();
    if (!shows || !(frame > 0)) return EveryFrame();
    const float shown = shows(swing);
    // Until the frame that was found to show something else, the look ahead would only find it again.
    if (now < _asksAt && shown == _shown && frame == _frame) return;
    // The coming frames, as long as they last as this one, up to a cycle on; the rest is asked again then.
    const auto cycle = static_cast<int>(std::ceil(_period / frame));
    int ahead = 1;
    while (ahead < cycle && shows(SwingAt(now + ahead * frame)) == shown) ++ahead;
    // Half a frame before that one, so that it is neither missed nor the frame before.
    _asksAt = now + (ahead - 0.5) * frame;
    _shown = shown;
    _frame = frame;
    WatchOnlyUntilUnscaled(_asksAt);
  }
  void OnEnable() override { EveryFrame(); }
  void EveryFrame() {
    _asksAt = -std::numeric_limits<double>::infinity();
    WatchOnlyUntilUnscaled(_asksAt);
  }
  void OnDisable() override {
    _apply(GetNode(), 0, std::exchange(_swing, 0.0f));
    _start.reset();
  }

  float SwingAt(double time) const {
    const double cycles = (time - *_start) / _period;
    return static_cast<float>(std::sin(2 * kPi * (cycles - std::floor(cycles))));
  }

  float _period;
  Apply _apply;
  std::optional<double> _start;  // unscaled game time of phase 0
  float _swing = 0;
  // The last look ahead: what the swing showed, in frames of that length, until the one it asked for.
  double _asksAt = -std::numeric_limits<double>::infinity();
  float _shown = 0;
  double _frame = 0;
};

// The node's longer side, as drawn, in pixels.
float DrawnPixels(const Node& node) {
  const auto* rect = node.Find<RectTransform>();
  const Vec3 above = node.Parent() ? node.Parent()->WorldScale() : Vec3(1);
  return rect
             ? std::max(rect->Width() * std::abs(above.x), rect->Height() * std::abs(above.y)) * Canvas::PixelsPerUnit()
             : 0;
}

}  // namespace

Tween PopIn(NodeTarget target, float delay) {
  return Tween(target.node).StartAfter(delay).Scale(target, 1, 0.35f).From(0.0f).Ease(Ease::OutBack);
}

Tween PopOut(NodeTarget target) { return Tween(target.node).Scale(target, 0.0f, 0.2f).Ease(Ease::InBack); }

Tween Bump(NodeTarget target) { return Tween(target.node).PunchScale(target, 0.22f, 0.25f, {.vibrato = 4}); }

Tween Refuse(NodeTarget target) { return Tween(target.node).Punch(Channel::LocalRotation(target), {0, 0, 7}, 0.4f); }

// A scale near 1 + amount * swing that grows the node's longer side, as drawn, by whole pixels. A picture that changes
// by less than a pixel costs as much to draw as any other, so a slow pulse changes the picture, and asks for a frame,
// only as often as its edge moves.
Component& Pulse(NodeTarget target, float amount, float period) {
  return target.node.Add<Oscillator>(period,
                                     [=, drawn = 0.0f](Node& node, float swing, float) mutable -> Oscillator::Shows {
                                       const float pixels = DrawnPixels(node);
                                       // A size that has just changed may change again in the next frame, when what
                                       // moves it may have stopped.
                                       const bool resized = std::exchange(drawn, pixels) != pixels;
                                       if (pixels < 1) {
                                         node.SetLocalScale(1 + amount * swing);
                                         return {};
                                       }
                                       const auto grown = [=](float at) { return std::round(amount * at * pixels); };
                                       node.SetLocalScale(1 + grown(swing) / pixels);
                                       if (resized) return {};
                                       return grown;
                                     });
}

// By steps rather than to a position, so that a layout may still move the node.
Component& Bob(NodeTarget target, float height, float period) {
  return target.node.Add<Oscillator>(period, [=](Node& node, float swing, float lastSwing) {
    node.SetLocalPosition(node.LocalPosition() + kUp * height * (swing - lastSwing));
    return Oscillator::Shows();
  });
}

Component& Sway(NodeTarget target, float degrees, float period) {
  return target.node.Add<Oscillator>(period, [=](Node& node, float swing, float) {
    node.SetLocalEuler({0, 0, degrees * swing});
    return Oscillator::Shows();
  });
}

}  // namespace lark::kit
