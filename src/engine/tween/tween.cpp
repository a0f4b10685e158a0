/*
 * Builds timelines step by step and passes control calls on to them. The writing methods change
 * the Timeline behind the handle and return a handle to the same one, so a chain and its copies
 * share one timeline. New steps go in at the cursor, which At, Then and Wait move, while Ease,
 * From and Relative change lastStep and so must directly follow their step. Tweens::Step advances
 * the timelines that are not paused, then drops the ended ones.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/timeline.h"

namespace lark::inline engine {

using detail::Timeline;
using detail::TweenStep;

namespace {

// The address kept in lastStep must stay valid while more is inserted, because At with a callback
// inserts without coming through here.
TweenStep& Append(Timeline& line, TweenStep step) {
  return *(line.lastStep = &line.Insert(line.cursor, std::move(step)));
}

TweenStep& LastStep(const Timeline& line) {
  Require(line.lastStep, "The tween has no step to adjust");
  return *line.lastStep;
}

// A value step has no node to read a start from, so it carries `from` at once, and the tween's
// owner stands in as its target.
void AppendValue(Timeline& line, ChannelValue from, ChannelValue to, float seconds, std::function<void(Vec4)> set) {
  Append(line, {.channel = {.target = line.owner, .set = std::move(set)},
                .duration = seconds,
                .from = from.parts,
                .to = to.parts});
}

// Rounds down: vibrato 10 over 0.25 s gives 2, over 0.5 s gives 5. The loops in Punch and Shake
// run one time fewer than this, so the minimum of 2 leaves them at least one offset.
int SwingCount(int vibrato, float seconds) {
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * seconds));
}

// Swings from the start value out to each offset in turn, and home.
void AppendSwings(Timeline& line, Channel channel, std::vector<Vec4> offsets, float seconds) {
  // With a zero at each end, 4 offsets become 6 entries and 5 swings of equal length.
  offsets.insert(offsets.begin(), Vec4(0));
  offsets.emplace_back(0);
  auto motion = [offsets = std::move(offsets)](const TweenStep& step, float t) {
    // With 6 entries, t = 0.5 gives place 2.5, halfway from entry 2 to entry 3. At t = 1 place is
    // 5, which has no entry after it, so swing is held at 4 and the fraction becomes 1.
    const float place = Clamp01(t) * static_cast<float>(offsets.size() - 1);
    const std::size_t swing = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
    // The first swing sets off at full speed, like a blow; the later ones slow down at both ends,
    // where the direction turns.
    const float eased = Evaluate(swing == 0 ? Ease::OutQuad : Ease::InOutSine, place - static_cast<float>(swing));
    return *step.from + Lerp(offsets[swing], offsets[swing + 1], eased);
  };
  // Linear, because each swing eases itself; an easing over the whole would stretch some swings
  // and squeeze others.
  Append(line, {.channel = std::move(channel),
                .duration = seconds,
                .easing = Ease::Linear,
                .motion = std::move(motion),
                .returnsToStart = true});
}

}  // namespace

Tween::Tween(Owner owner) : _line(Timeline::Create(std::move(owner))) {}

// Writing methods come through here and fail on an empty handle, whereas the control methods check
// _line themselves and do nothing.
Timeline& Tween::Line() const {
  Require(_line, "An empty tween was written to");
  return *_line;
}

// ---- Steps ----

Tween Tween::To(Channel channel, ChannelValue to, float seconds) const {
  // Fit has to run first, since the next line moves the channel away. No `from` is stored, which
  // leaves the start value to be read when the step begins.
  const Vec4 end = channel.Fit(to);
  Append(Line(), {.channel = std::move(channel), .duration = seconds, .to = end});
  return *this;
}

Tween Tween::Move(NodeTarget node, Vec3 to, float seconds) const { return To(Channel::Position(node), to, seconds); }
Tween Tween::MoveLocal(NodeTarget node, Vec3 to, float seconds) const {
  return To(Channel::LocalPosition(node), to, seconds);
}
Tween Tween::Rotate(NodeTarget node, Quat to, float seconds) const {
  return To(Channel::Rotation(node), ToEuler(to), seconds);
}
Tween Tween::RotateLocal(NodeTarget node, Vec3 toEuler, float seconds) const {
  return To(Channel::LocalRotation(node), toEuler, seconds);
}
Tween Tween::Scale(NodeTarget node, ChannelValue to, float seconds) const {
  return To(Channel::Scale(node), to, seconds);
}

Tween Tween::MoveAlong(NodeTarget node, std::vector<Vec3> points, float seconds, PathShape shape) const {
  auto motion = [points = std::move(points), shape, path = std::optional<Path>()](const TweenStep& step,
                                                                                  float t) mutable {
    // The path can be built only once the start value is known, so the first call does it and puts
    // that value before the given points. The points are moved into the path, and later calls
    // reuse it.
    if (!path) {
      points.insert(points.begin(), Vec3(*step.from));
      path.emplace(std::move(points), shape);
    }
    return Vec4(path->At(t), 0);
  };
  Append(Line(), {.channel = Channel::Position(node), .duration = seconds, .motion = std::move(motion)});
  return *this;
}

// Move supplies the channel and the end value, and the motion replaces the way between them. 4t(1
// - t) is 0 at both ends and 1 at t = 0.5, so the arc rises `height` above the straight line at
// its middle.
Tween Tween::Jump(NodeTarget node, Vec3 to, float height, float seconds) const {
  Move(node, to, seconds).Ease(Ease::Linear);
  LastStep(Line()).motion = [height](const TweenStep& step, float t) {
    return step.channel.Blend(*step.from, step.to, t) + Vec4(kUp * height * 4.0f * t * (1 - t), 0);
  };
  return *this;
}

Tween Tween::Spin(NodeTarget node, Vec3 degrees, float seconds) const {
  RotateLocal(node, degrees, seconds).Relative();
  // A plain Lerp passes through all the degrees: Spin by 720 from 30 runs to 750, two full turns.
  // Blending the short way round, as Rotate does, would lose them.
  LastStep(Line()).motion = [](const TweenStep& step, float t) { return Lerp(*step.from, step.to, t); };
  return *this;
}

Tween Tween::Value(float from, float to, float seconds, std::function<void(float)> set) const {
  AppendValue(Line(), from, to, seconds, [set = std::move(set)](Vec4 v) { set(v.x); });
  return *this;
}

Tween Tween::Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set) const {
  AppendValue(Line(), from, to, seconds, std::move(set));
  return *this;
}

Tween Tween::Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set) const {
  AppendValue(Line(), from, to, seconds, std::move(set));
  return *this;
}

Tween Tween::Value(Color from, Color to, float seconds, std::function<void(Color)> set) const {
  AppendValue(Line(), from, to, seconds, [set = std::move(set)](Vec4 v) { set({v.r, v.g, v.b, v.a}); });
  return *this;
}

// Counted in doubles: a float cannot hold every large amount.
Tween Tween::Count(int from, int to, float seconds, std::function<void(int)> set) const {
  // The tween runs from 0 to 1 and the count is derived from that: from 100 to 200, t = 0.256
  // gives 125.6, passed on as 126. At t = 1 std::lerp returns exactly `to`.
  return Value(0, 1, seconds, [from, to, set = std::move(set)](float t) {
    set(static_cast<int>(std::lround(std::lerp(from, to, static_cast<double>(t)))));
  });
}

Tween Tween::Punch(Channel channel, ChannelValue by, float seconds, PunchStyle style) const {
  const int count = SwingCount(style.vibrato, seconds);
  std::vector<Vec4> offsets;
  // For a count of 5 and elasticity 1 the offsets are 1, -0.8, 0.6 and -0.4 times `by`. With
  // elasticity 0 the odd ones are zero, so it returns to the start but never crosses it.
  for (int i = 0; i + 1 < count; ++i) {
    const float left = 1 - static_cast<float>(i) / static_cast<float>(count);
    offsets.push_back(by.parts * left * (i % 2 == 0 ? 1 : -style.elasticity));
  }
  AppendSwings(Line(), std::move(channel), std::move(offsets), seconds);
  return *this;
}

Tween Tween::PunchScale(NodeTarget node, ChannelValue by, float seconds, PunchStyle style) const {
  return Punch(Channel::Scale(node), by, seconds, style);
}

Tween Tween::Shake(Channel channel, ChannelValue strength, float seconds, ShakeStyle style) const {
  const int count = SwingCount(style.vibrato, seconds);
  Rng& random = CosmeticRandom();
  std::vector<Vec4> offsets;
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i + 1 < count; ++i) {
    // Half a turn plus a stray: with randomness 0 the angle flips back and forth along one line,
    // with 90 the next jolt lies 90 to 270 degrees on.
    angle += 180 + random.Range(-style.randomness, style.randomness);
    const float tilt = random.Range(-style.randomness, style.randomness);
    // The angle turns the direction within the xy plane and the tilt leans it out of that plane.
    // Strength multiplies each axis separately below, so a zero part keeps that axis still.
    const Vec3 direction = FromYaw(tilt) * FromEuler({0, 0, angle}) * kRight;
    const float left = style.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
    offsets.push_back(strength.parts * Vec4(direction, 0) * left);
  }
  AppendSwings(Line(), std::move(channel), std::move(offsets), seconds);
  return *this;
}

// ---- The step just written ----

Tween Tween::Ease(Easing easing) const {
  LastStep(Line()).easing = std::move(easing);
  return *this;
}

Tween Tween::From(ChannelValue value) const {
  TweenStep& step = LastStep(Line());
  step.from = step.channel.Fit(value);
  // Written now and not when the step begins, so a step placed after a wait does not show the old
  // value until then. A target that is gone is left alone.
  if (step.channel.target.IsAlive()) step.channel.set(*step.from);
  return *this;
}

Tween Tween::Relative() const {
  LastStep(Line()).isRelative = true;
  return *this;
}

// ---- Order ----

Tween Tween::Then() const { return At(Line().duration); }
// Then() has moved the cursor to the end, so the callback and the steps that follow share that
// moment.
Tween Tween::Then(Action callback) const { return Then().At(Duration(), std::move(callback)); }

Tween Tween::Wait(float seconds) const {
  // Lengthens the timeline without adding a step: after 0.5 s of steps, Wait(0.2) puts the next
  // one at 0.7. It counts from the end of the timeline, not from the cursor, and a negative wait
  // counts as 0.
  Line().duration += std::max(seconds, 0.0f);
  return Then();
}

Tween Tween::At(float seconds) const {
  Line().cursor = seconds;
  return *this;
}

Tween Tween::At(float seconds, Action callback) const {
  Line().Insert(seconds, {.channel = {Line().owner}, .callback = std::move(callback)});
  return *this;
}

Tween Tween::Add(const Tween& inner) const {
  Line().Absorb(inner.Line());
  return *this;
}

// ---- The whole tween ----

Tween Tween::StartAfter(float seconds) const {
  Line().delay = seconds;
  return *this;
}

Tween Tween::Loop(int passes) const {
  // Zero passes count as one; kForever goes in unchanged.
  Line().passes = passes == 0 ? 1 : passes;
  return *this;
}

Tween Tween::Yoyo(int passes) const {
  Line().yoyo = true;
  return Loop(passes);
}

Tween Tween::EaseWhole(Easing easing) const {
  Line().easing = std::move(easing);
  return *this;
}

Tween Tween::Speed(float factor) const {
  Line().speed = factor;
  return *this;
}

Tween Tween::Unscaled() const {
  Line().unscaled = true;
  return *this;
}

Tween Tween::Lasting() const {
  Line().lasting = true;
  return *this;
}

Tween Tween::Id(std::string id) const {
  Line().id = std::move(id);
  return *this;
}

Tween Tween::OnUpdate(Action callback) const {
  // Callbacks add up, here and in the two methods below, while settings such as Id or Speed
  // replace the earlier value.
  Line().onUpdate.push_back(std::move(callback));
  return *this;
}

Tween Tween::OnComplete(Action callback) const {
  Line().onComplete.push_back(std::move(callback));
  return *this;
}

Tween Tween::OnEnd(Action callback) const {
  Line().onEnd.push_back(std::move(callback));
  return *this;
}

// ---- Control ----

Tween Tween::Pause() const {
  if (_line) _line->paused = true;
  return *this;
}

Tween Tween::Play() const {
  if (_line) _line->paused = false;
  return *this;
}

void Tween::Kill() const {
  if (_line) _line->Kill();
}

void Tween::Complete() const {
  if (IsActive()) _line->Complete();
}

void Tween::Advance(float seconds) const {
  if (IsActive()) _line->Advance(seconds);
}

bool Tween::IsActive() const { return _line && _line->IsActive(); }
bool Tween::IsPlaying() const { return IsActive() && !_line->paused; }
float Tween::Duration() const { return _line ? _line->duration : 0; }
float Tween::Elapsed() const { return _line ? _line->Elapsed() : 0; }

Waiting Tween::operator co_await() const {
  // Holds a copy of the handle, since the awaited one is often a temporary. An empty handle is not
  // active, so its condition is met at once.
  return WaitUntil([tween = *this] { return !tween.IsActive(); });
}

// A timeline of nothing but a wait, whose end fires the callback.
Tween Delay(Owner owner, float seconds, Action callback) {
  return Tween(std::move(owner)).Wait(seconds).OnComplete(std::move(callback));
}

Tween DelayUnscaled(Owner owner, float seconds, Action callback) {
  return Delay(std::move(owner), seconds, std::move(callback)).Unscaled();
}

// ---- All tweens ----

// Most objects have no tweens, and copying the list for them is most of the cost.
void Tweens::Kill(const Owner& object) {
  if (!Timeline::AnyConcerns(object, false)) return;
  // The loop runs over a copy of the list, so callbacks that start or end tweens do not disturb
  // it.
  for (const auto& line : Timeline::All()) {
    if (line->Concerns(object)) line->Kill();
  }
}

void Tweens::KillWithin(const Node& node) {
  // Most of what is taken down has no tween, and one look over the tweens tells.
  if (!Timeline::AnyConcernsWithin(node)) return;
  Kill(node);
  // Components are owners in their own right, so killing the node's tweens does not reach theirs.
  for (const auto& component : node.Components()) Kill(*component);
  // A tween's end may rearrange the children.
  for (const Node* child : std::vector(node.Children())) KillWithin(*child);
}

void Tweens::Complete(const Owner& object) {
  if (!Timeline::AnyConcerns(object, true)) return;
  for (const auto& line : Timeline::All()) {
    // Asked again for each one, because a callback of a tween completed earlier in the loop may
    // have ended this one.
    if (line->IsActive() && line->Concerns(object)) line->Complete();
  }
}

bool Tweens::IsTweening(const Owner& object) { return Timeline::AnyConcerns(object, true); }

void Tweens::KillById(std::string_view id) {
  for (const auto& line : Timeline::All()) {
    // An empty id matches nothing; otherwise it would take every tween that was never given one.
    if (!id.empty() && line->id == id) line->Kill();
  }
}

void Tweens::KillAll() {
  for (const auto& line : Timeline::All()) {
    if (!line->lasting) line->Kill();
  }
}

void Tweens::Step() {
  for (const auto& line : Timeline::All()) {
    // Read just before each timeline's turn, so a callback that pauses a later tween takes effect
    // in the same frame.
    if (!line->paused) line->Advance(line->unscaled ? Time::UnscaledDelta() : Time::Delta());
  }
  Timeline::ForgetEnded();
}

Due Tweens::NextDue() { return Timeline::NextDue(); }

void Tweens::SkipFrame() { Timeline::Idle(Time::Delta(), Time::UnscaledDelta()); }

}  // namespace lark::inline engine
