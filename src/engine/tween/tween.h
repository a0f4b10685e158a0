// Motion written as a sentence. A tween is a timeline: steps written one after another play together, Then() waits for
// all of them, and Ease, From and Relative refer to the step just written.
//
//   Tween(this).Scale(prize, 1.2f, 0.2f).Ease(Ease::OutBack).Fade(glow, 1, 0.2f)
//       .Then().Fade(group, 0, 0.3f).OnComplete([this] { Close(); });
//   co_await Tween(this).Move(car, exit, 0.5f);
//   Delay(this, 0.5f, [this] { Explode(); });
//
// It starts by itself at the frame's tween step, never inside the call, and also runs on inactive nodes. A step reads
// its start value when it begins. The tween ends silently with its owner; a step whose target is gone is skipped.
// However long a frame is, every callback in it fires, in order, and sees the values of its own moment.
//
// A Tween is a handle: keep a copy to pause or kill it. On an empty or finished one those calls do nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "engine/tween/channel.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"

namespace lark::inline engine {

namespace detail {
class Timeline;
}

struct PunchStyle {
  int vibrato = 10;      // swings a second
  float elasticity = 1;  // how far it swings to the other side, 0 to 1
};

struct ShakeStyle {
  int vibrato = 10;       // jolts a second
  float randomness = 90;  // degrees by which a jolt may stray from straight back
  bool fadeOut = true;
};

class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(Owner owner);

  // ---- Steps; each eases with OutQuad unless told otherwise ----

  Tween Move(NodeTarget node, Vec3 to, float seconds) const;
  Tween MoveLocal(NodeTarget node, Vec3 to, float seconds) const;
  // From where the node stands through the points, in world space.
  Tween MoveAlong(NodeTarget node, std::vector<Vec3> points, float seconds,
                  PathShape shape = PathShape::Straight) const;
  Tween Jump(NodeTarget node, Vec3 to, float height, float seconds) const;  // linear
  // The short way round.
  Tween Rotate(NodeTarget node, Quat to, float seconds) const;
  Tween RotateLocal(NodeTarget node, Vec3 toEuler, float seconds) const;
  // By so many degrees, which may be several whole turns.
  Tween Spin(NodeTarget node, Vec3 degrees, float seconds) const;
  Tween Scale(NodeTarget node, ChannelValue to, float seconds) const;

  Tween Fade(auto&& target, float to, float seconds) const { return To(Channel::Alpha(target), to, seconds); }
  Tween Tint(auto&& target, Color to, float seconds) const { return To(Channel::Tint(target), to, seconds); }
  Tween Slide(auto&& rect, Vec2 to, float seconds) const { return To(Channel::Anchored(rect), to, seconds); }
  Tween Resize(auto&& rect, Vec2 to, float seconds) const { return To(Channel::Size(rect), to, seconds); }
  Tween Fill(auto&& target, float to, float seconds) const { return To(Channel::Fill(target), to, seconds); }
  // Any channel: To(Channel::LocalPosition(lid).Axis(1), 2, 0.3f).
  Tween To(Channel channel, ChannelValue to, float seconds) const;

  Tween Value(float from, float to, float seconds, std::function<void(float)> set) const;
  Tween Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set) const;
  Tween Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set) const;
  Tween Value(Color from, Color to, float seconds, std::function<void(Color)> set) const;
  Tween Count(int from, int to, float seconds, std::function<void(int)> set) const;

  // These end where they began. One that starts during another on the same channel takes over, so nothing drifts.
  Tween Punch(Channel channel, ChannelValue by, float seconds, PunchStyle style = {}) const;
  Tween Shake(Channel channel, ChannelValue strength, float seconds, ShakeStyle style = {}) const;
  Tween PunchScale(NodeTarget node, ChannelValue by, float seconds, PunchStyle style = {}) const;

  // ---- The step just written ----

  Tween Ease(Easing easing) const;
  Tween From(ChannelValue value) const;  // also sets that value at once
  Tween Relative() const;                // its end value is added to its start value

  // ---- Order ----

  Tween Then() const;
  Tween Then(Action callback) const;
  Tween Wait(float seconds) const;  // Then, with a pause
  // The steps that follow start at this time.
  Tween At(float seconds) const;
  // A callback at this time; the steps that follow are not affected.
  Tween At(float seconds, Action callback) const;
  // Takes over the steps and callbacks of a tween that has not begun, as one step. That one must not loop.
  Tween Add(const Tween& inner) const;

  // ---- The whole tween ----

  Tween StartAfter(float seconds) const;  // unlike Wait, not repeated by loops
  Tween Loop(int passes = kForever) const;
  Tween Yoyo(int passes = kForever) const;  // there and back is two passes; callbacks fire on the way there
  Tween EaseWhole(Easing easing) const;
  Tween Speed(float factor) const;
  Tween Unscaled() const;  // ignores the game's time scale
  Tween Lasting() const;   // spared by Tweens::KillAll, which a scene change calls
  Tween Id(std::string id) const;
  Tween OnUpdate(Action callback) const;
  Tween OnComplete(Action callback) const;
  Tween OnEnd(Action callback) const;  // after completing, or on being killed

  // ---- Control; also allowed from its own callbacks ----

  Tween Pause() const;
  Tween Play() const;
  void Kill() const;
  void Complete() const;              // jumps to the end, firing the callbacks on the way
  void Advance(float seconds) const;  // by hand, even while paused
  bool IsActive() const;              // neither completed nor killed
  bool IsPlaying() const;
  float Duration() const;  // of one pass, as written so far
  float Elapsed() const;

  // Until it has completed or been killed.
  Waiting operator co_await() const;

 private:
  detail::Timeline& Line() const;

  std::shared_ptr<detail::Timeline> _line;
};

// A delay of 0 still waits for the next tween step.
Tween Delay(Owner owner, float seconds, Action callback);
Tween DelayUnscaled(Owner owner, float seconds, Action callback);

class Tweens {
 public:
  // Those that this object owns or that move it.
  static void Kill(const Owner& object);
  // Of the node, its components and everything below them, as if each were killed in turn, the node first.
  static void KillWithin(const Node& node);
  static void Complete(const Owner& object);
  static bool IsTweening(const Owner& object);

  static void KillById(std::string_view id);
  static void KillAll();

  // Called by the frame loop.
  static void Step();
  static Due NextDue();
  static void SkipFrame();  // a frame before NextDue, which changes only the tweens' clocks
};

}  // namespace lark::inline engine
