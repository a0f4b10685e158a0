/*
 * Plays tweens: the app run holds a list of timelines, and each moves its own clock and writes to
 * channels as its steps progress. Advance splits the clock into passes, Seek turns the time in a
 * pass into a position, and PlayTo or ShowBackwards brings the steps there through Show. Steps
 * before `_begun` have started in this pass, and the rest wait in order of start. Callbacks may
 * end or extend the timeline that calls them, so its state is checked again after they run.
 * NextDue and Idle let frames pass without stepping while nothing would change.
 */
#include "engine/tween/timeline.h"

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/time.h"

namespace lark::inline engine::detail {
namespace {

// Sums of float frame lengths fall a hair short of round numbers; a tween of 1 s should still be 60 frames.
constexpr float kTimeSlack = 1e-5f;

struct State {
  ~State() {
    // The list is emptied first, so whatever the released callbacks set off does not find it half
    // torn down.
    for (const auto& timeline : std::exchange(timelines, {})) timeline->Release();
  }

  std::vector<std::shared_ptr<Timeline>> timelines;
};

float ProgressAt(const TweenStep& step, float time) {
  // Testing the end first puts a step of no length at 1 from its start on, and keeps the division
  // below from meeting a zero.
  if (time >= step.start + step.duration - kTimeSlack) return 1;
  return time <= step.start ? 0 : (time - step.start) / step.duration;
}

bool IsWithin(const Owner& object, const Node& ancestor) {
  const Object* const alive = object.Get();
  if (!alive) return false;
  if (alive->IsNode()) return static_cast<const Node*>(alive)->IsWithin(ancestor);
  if (alive->IsComponent()) return static_cast<const Component*>(alive)->GetNode().IsWithin(ancestor);
  return false;
}

// Show then passes over the step, which still keeps its place and length in the timeline.
void Silence(TweenStep& step) { step.channel.target = static_cast<const Object*>(nullptr); }

}  // namespace

std::shared_ptr<Timeline> Timeline::Create(Owner owner) {
  const auto timeline = std::make_shared<Timeline>(std::move(owner));
  if (AppRun::Exists() && !AppRun::IsEnding()) RunState<State>().timelines.push_back(timeline);
  return timeline;
}

std::vector<std::shared_ptr<Timeline>> Timeline::All() {
  if (!AppRun::Exists() || AppRun::IsEnding()) return {};
  return RunState<State>().timelines;
}

bool Timeline::AnyConcerns(const Owner& object, bool activeOnly) {
  if (!AppRun::Exists() || AppRun::IsEnding()) return false;
  return std::ranges::any_of(RunState<State>().timelines, [&](const auto& line) {
    return (!activeOnly || line->IsActive()) && line->Concerns(object);
  });
}

bool Timeline::AnyConcernsWithin(const Node& node) {
  if (!AppRun::Exists() || AppRun::IsEnding()) return false;
  return std::ranges::any_of(RunState<State>().timelines, [&](const auto& line) {
    return IsWithin(line->owner, node) ||
           std::ranges::any_of(line->_steps, [&](const auto& step) { return IsWithin(step->channel.target, node); });
  });
}

void Timeline::ForgetEnded() {
  // This copy keeps the dropped timelines alive until the list is in order; only then are their
  // callbacks destroyed.
  const auto all = All();
  std::erase_if(RunState<State>().timelines, [](const auto& timeline) { return !timeline->IsActive(); });
  for (const auto& timeline : all) {
    if (!timeline->IsActive()) timeline->Release();
  }
}

Due Timeline::NextDue() {
  Due due = Due::Never();
  if (!AppRun::Exists() || AppRun::IsEnding()) return due;
  for (const auto& timeline : RunState<State>().timelines) {
    due |= timeline->QuietUntil();
    if (due.IsNextFrame()) break;
  }
  return due;
}

// Moves clocks only, so it must not be used past the moment NextDue gave: steps skipped here would
// wait for the next Advance.
void Timeline::Idle(float scaled, float unscaled) {
  if (!AppRun::Exists() || AppRun::IsEnding()) return;
  // As Advance does before a timeline has anything to do.
  for (const auto& timeline : RunState<State>().timelines) {
    if (timeline->IsActive() && !timeline->paused)
      timeline->_clock += (timeline->unscaled ? unscaled : scaled) * timeline->speed;
  }
}

// Between the moments at which its steps begin and its passes end, a timeline whose begun steps have all arrived
// changes nothing; any other is at work every frame.
Due Timeline::QuietUntil() const {
  if (!IsActive()) return Due::NextFrame();  // to be let go of
  if (paused) return Due::Never();
  double next = delay;  // on its own clock
  if (_clock >= delay - kTimeSlack) {
    // Update callbacks want every frame, and with an easing or yoyo the start times alone do not
    // tell when a step is reached.
    if (!onUpdate.empty() || easing || yoyo) return Due::NextFrame();
    float inPass = duration;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
      const TweenStep& step = *_steps[i];
      if (i >= _begun) {
        inPass = std::min(inPass, step.start);
      } else if (step.channel.set && step.shown != 1.0f) {
        return Due::NextFrame();
      }
    }
    // With a delay of 1, a duration of 2, one pass done and a step waiting at 0.5, this is 1 + 2 +
    // 0.5 = 3.5.
    next = delay + static_cast<double>(_pass) * duration + inPass;
  }
  if (speed <= 0) return Due::Never();
  // Takes off the same slack that Advance allows, so the frame named is the one in which it would
  // act. At speed 2, 3 units of clock take 1.5 s.
  const double seconds = (next - kTimeSlack - _clock) / speed;
  if (seconds <= 0) return Due::NextFrame();
  return unscaled ? Due::AtUnscaled(Time::UnscaledNow() + seconds) : Due::At(Time::Now() + seconds);
}

// Ends the timeline without calling onEnd, unlike Kill. `lastStep` points into `_steps`, so both
// go together.
void Timeline::Release() {
  _ended = true;
  _begun = 0;
  lastStep = nullptr;
  _steps.clear();
  for (auto* callbacks : {&onUpdate, &onComplete, &onEnd}) callbacks->clear();
}

TweenStep& Timeline::Insert(float start, TweenStep step) {
  step.start = std::max(start, 0.0f);
  step.duration = std::max(step.duration, 0.0f);
  duration = std::max(duration, step.start + step.duration);
  // Searches only the steps not yet begun, so one written late with an early start cannot shift
  // those that `_begun` counts. Equal starts keep the order written.
  const auto place = std::ranges::upper_bound(_steps.begin() + static_cast<std::ptrdiff_t>(_begun), _steps.end(),
                                              step.start, {}, &TweenStep::start);
  // Steps are held by pointer, so this reference outlives later insertions, though not Release.
  return **_steps.insert(place, std::make_unique<TweenStep>(std::move(step)));
}

void Timeline::Absorb(Timeline& inner) {
  Require(&inner != this && inner._clock == 0 && inner.passes == 1 && !inner.easing && inner.onUpdate.empty(),
          "Only a plain tween that has not begun can be added to another");
  // With the cursor at 2, a delay of 1 and a speed of 2, an inner step at 3 starts at 2 + (1 + 3)
  // / 2 = 4 and lasts half as long.
  const auto outerTime = [&](float time) { return cursor + (inner.delay + time) / inner.speed; };
  for (const auto& step : inner._steps) {
    step->duration /= inner.speed;
    Insert(outerTime(step->start), std::move(*step));
  }
  const float end = outerTime(inner.duration);
  for (const auto* callbacks : {&inner.onComplete, &inner.onEnd}) {
    // The callbacks become steps that only mark a moment. The inner owner is their target, so they
    // still stop when it is gone.
    for (const Action& callback : *callbacks) Insert(end, {.channel = {inner.owner}, .callback = callback});
  }
  duration = std::max(duration, end);
  lastStep = nullptr;
  inner.Release();
}

bool Timeline::Concerns(const Owner& object) const {
  return owner == object ||
         std::ranges::any_of(_steps, [&](const auto& step) { return step->channel.target == object; });
}

void Timeline::Advance(float seconds) {
  _clock += seconds * speed;
  if (!IsActive() || _clock < delay - kTimeSlack) return;
  const auto timeInPass = [this] { return static_cast<float>(_clock - delay - static_cast<double>(_pass) * duration); };
  // One long frame may cover several passes. With a duration of 1 and three passes, going from 0.5
  // to 2.2 plays the first two to their ends, then shows 0.2 of the third.
  while (IsActive() && timeInPass() >= duration - kTimeSlack) {
    const float planned = duration;
    Seek(duration);
    if (duration > planned) continue;  // a callback wrote more steps
    if (_pass + 1 == passes) return Finish();
    NextPass();
    if (duration <= kTimeSlack) return;  // an endless loop of no length gets one pass a frame
  }
  Seek(std::max(timeInPass(), 0.0f));
  if (IsActive()) Notify(onUpdate);
}

void Timeline::Complete() {
  // An endless timeline is completed at the end of the pass it is in. Otherwise every remaining
  // pass is played, so their callbacks run too.
  if (passes < 0) passes = _pass + 1;
  for (Seek(duration); IsActive() && _pass + 1 < passes; Seek(duration)) NextPass();
  Finish();
}

void Timeline::Finish() {
  if (!IsActive()) return;
  // Set before the callbacks, so that Complete or Kill called from one of them does not run them
  // again.
  _ended = true;
  Notify(onUpdate);
  Notify(onComplete);
  Notify(onEnd);
}

void Timeline::Kill() {
  // Leaves the channels where they are and skips onComplete; a second call does nothing.
  if (!std::exchange(_ended, true) && AppRun::Exists() && !AppRun::IsEnding()) Notify(onEnd);
}

// Works on a copy, since a callback may add to these lists or clear them. The owner is checked
// each time because the callback before may have destroyed it.
void Timeline::Notify(std::vector<Action> callbacks) const {
  for (const Action& callback : callbacks) {
    if (callback && owner.IsAlive()) Guard(callback);
  }
}

void Timeline::NextPass() {
  ++_pass;
  // A pass going back starts where the last one ended, so there is nothing to rewind.
  if (IsGoingBack()) return;
  // No step starts before 0, so -1 puts even one of no length at 0 back to its beginning.
  ShowBackwards(-1);
  _begun = 0;
  _position = 0;
}

void Timeline::Seek(float timeInPass) {
  float time = IsGoingBack() ? duration - timeInPass : timeInPass;
  // An overshooting ease is held inside the pass. It may still turn round midway, which is why the
  // direction below comes from the positions and not from the pass.
  if (easing && time > 0 && time < duration) time = duration * Clamp01((*easing)(time / duration));
  time < std::exchange(_position, time) ? ShowBackwards(time) : PlayTo(time);
}

// Stops at the start of each step on the way, so that it finds things as the earlier steps have left them.
void Timeline::PlayTo(float time) {
  while (IsActive() && _begun < _steps.size() && _steps[_begun]->start <= time + kTimeSlack) {
    // Going from 0.9 to 1.2 past a step at 1, the earlier ones are first shown at 1, then it
    // begins, then all are shown at 1.2.
    ShowForwards(_steps[_begun]->start);
    if (!IsActive()) return;
    // Counted before its callback runs, so steps that the callback inserts go after it.
    TweenStep& step = *_steps[_begun++];
    // Forgets the last pass, or an unchanged progress would make Show skip the first write of this
    // one.
    step.shown.reset();
    if (step.callback && step.channel.target.IsAlive()) Guard(step.callback);
  }
  ShowForwards(time);
}

void Timeline::ShowForwards(float time) {
  for (std::size_t i = 0; i < _begun; ++i) Show(*_steps[i], time);
}

void Timeline::ShowBackwards(float time) {
  // Latest first: where two steps drive one property, the earlier writes last and its value
  // stands.
  for (std::size_t i = _begun; i > 0; --i) Show(*_steps[i - 1], time);
}

void Timeline::Show(TweenStep& step, float time) {
  const float progress = ProgressAt(step, time);
  // An arrived step is not written again, which leaves its property free for others.
  if (step.shown == progress || !step.channel.set || !step.channel.target.IsAlive() || !IsActive()) return;
  step.shown = progress;
  const bool worked = Guard([&] {
    // Read when first shown and kept for later passes. A channel without a getter needs `from`
    // given.
    if (!step.from) ReadStart(step);
    // Done once, or each pass would add again: from 3 by 2 gives 5 for good.
    if (std::exchange(step.isRelative, false)) step.to += *step.from;
    const float eased = step.easing(progress);
    step.channel.set(step.motion ? step.motion(step, eased) : step.channel.Blend(*step.from, step.to, eased));
  });
  if (!worked) Silence(step);  // or it would fail again every frame
}

void Timeline::ReadStart(TweenStep& step) {
  step.from = step.channel.get();
  if (!step.returnsToStart) return;
  for (const auto& timeline : RunState<State>().timelines) {
    for (const auto& other : timeline->_steps) {
      // A step not shown since it began counts as arrived, so only one caught midway matches.
      const bool isUnderWay = timeline->IsActive() && other->from && other->shown.value_or(1) < 1;
      if (other.get() == &step || !isUnderWay || !other->returnsToStart || !other->channel.IsSameAs(step.channel))
        continue;
      // If a step that began at 0 is interrupted at 0.3, the new one takes over 0 as its start,
      // and so returns there and not to 0.3.
      step.from = other->from;
      // Marked as arrived, so QuietUntil does not wait for it and no later step takes over from
      // it.
      other->shown = 1;
      Silence(*other);
    }
  }
}

}  // namespace lark::inline engine::detail
