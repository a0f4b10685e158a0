/*
 * Every track method comes down to Drive, which checks and stores the keys; the other calls add
 * cues, timing, hooks and transitions, and return the clip so that they chain. ValueAt and
 * HeldUntil read a track back for the animator. Two counters tell it of edits to a clip: the
 * clip's own for timing, the animator's for rules.
 */
#include "engine/animation/clip.h"

#include <limits>

#include "engine/animation/animator.h"
#include "engine/core/error.h"

namespace lark::inline engine {

Vec4 Clip::Track::ValueAt(float time) const {
  // Finds the first key later than `time`, so a key counts as reached at its exact time, and of
  // several at one time the last wins. With keys at 0 and 0.4, time 0.1 gives a share of 0.25,
  // which the later key's ease shapes.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  // Reads a key without asking whether there is one; Drive refuses an empty track.
  if (next == keys.begin()) return next->value.parts;
  const Key& last = next[-1];
  if (next == keys.end()) return last.value.parts;
  return Lerp(last.value.parts, next->value.parts, Evaluate(next->ease, InverseLerp(last.time, next->time, time)));
}

float Clip::Track::HeldUntil(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.end()) return std::numeric_limits<float>::infinity();
  // With a step key at 0.3 after one at 0, time 0.1 gives 0.3.
  return next == keys.begin() || next->ease == Ease::Step ? next->time : time;
}

Clip& Clip::Drive(Channel channel, Keys keys) {
  // Equal times pass, so two keys at one time make a jump.
  Require(!keys.empty() && std::ranges::is_sorted(keys, {}, &Key::time), "A track of {} needs keys in time order",
          _name);
  for (Key& key : keys) key.value.parts = channel.Fit(key.value);
  Lasts(keys.back().time);
  _tracks.push_back({std::move(channel), std::move(keys)});
  return *this;
}

Clip& Clip::Show(NodeTarget node, Keys keys) {
  for (Key& key : keys) key.ease = Ease::Step;
  return Drive(Channel::Active(node), std::move(keys));
}

Clip& Clip::Value(std::function<void(float)> set, Keys keys) {
  return Drive({.target = _animator, .set = [set = std::move(set)](Vec4 v) { set(v.x); }}, std::move(keys));
}

Clip& Clip::Relative() {
  Require(!_tracks.empty(), "{} has no track to make relative", _name);
  _tracks.back().isRelative = true;
  return *this;
}

Clip& Clip::At(float time, Action callback) { return AddCue({.time = time, .callback = std::move(callback)}); }
Clip& Clip::At(float time, std::string eventName) { return AddCue({.time = time, .eventName = std::move(eventName)}); }

Clip& Clip::AddCue(Cue cue) {
  Lasts(cue.time);
  // Places a cue behind those of the same time, so they keep the order in which they were added.
  const auto place = std::ranges::upper_bound(_cues, cue.time, {}, &Cue::time);
  _cues.insert(place, std::move(cue));
  return *this;
}

Clip& Clip::Lasts(float seconds) {
  // Counted even when the length stays the same, since AddCue passes through here and a cue inside
  // the old length matters too.
  ++_timingEdits;
  _length = std::max(_length, seconds);
  return *this;
}

Clip& Clip::Loop() {
  _loops = true;
  return *this;
}

Clip& Clip::TimeFrom(std::string parameter) {
  ++_timingEdits;
  _timeParameter = std::move(parameter);
  return *this;
}

Clip& Clip::Then(std::string next, float fade) { return ThenIf({}, std::move(next), fade); }

Clip& Clip::ThenIf(Conditions conditions, std::string next, float fade) {
  _transitions.push_back({std::move(conditions), std::move(next), fade, true});
  EditRules();
  return *this;
}

Clip& Clip::When(Conditions conditions, std::string next, float fade) {
  _transitions.push_back({std::move(conditions), std::move(next), fade, false});
  EditRules();
  return *this;
}

Clip& Clip::OnEnter(Action hook) {
  _onEnter = std::move(hook);
  return *this;
}

Clip& Clip::OnExit(Action hook) {
  _onExit = std::move(hook);
  return *this;
}

Clip& Clip::Layer(int index) {
  _layer = index;
  EditRules();
  return *this;
}

void Clip::EditRules() {
  if (auto* animator = static_cast<Animator*>(_animator.Get())) ++animator->_ruleEdits;
}

}  // namespace lark::inline engine
