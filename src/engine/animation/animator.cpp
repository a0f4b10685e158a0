#include "engine/animation/animator.h"

#include <optional>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {
namespace {

// Sums of float frame lengths fall a hair short of round numbers; a clip of 1 s should still be 60 frames.
constexpr float kTimeSlack = 1e-5f;
// States of no length that lead to each other would otherwise never let the frame end.
constexpr int kMaxStatesPerFrame = 16;
// A hold ends this long before the key, cue or end that ends it, well clear of rounding at either.
constexpr float kHoldMargin = 1e-3f;

struct StepList {
  std::vector<Animator*> animators;
};

// A node's own pose, which nothing but the node's setters changes, and whose setters call no game code.
const Node* OwnPoseOf(const Channel& channel, const Object* target) {
  const bool isOwnPose = channel.kind == Channel::Kind::LocalPosition || channel.kind == Channel::Kind::LocalRotation ||
                         channel.kind == Channel::Kind::Scale;
  return isOwnPose && target->IsNode() ? static_cast<const Node*>(target) : nullptr;
}

}  // namespace

// Callbacks may replace the state at any point, so whoever makes one checks `entries` afterwards.
struct Animator::Layer {
  // A channel that this layer has taken from its rest.
  struct Binding {
    Channel channel;
    std::optional<std::size_t> track;  // of the current clip; none on its way back to rest
    Vec4 rest{0};
    Vec4 fadeFrom{0};
    Vec4 held{0};  // its target all through the hold
    // Where the channel is a node's own pose (OwnPoseOf), that node, and its edits as the hold last set it: while
    // they stand, the pose still shows the held value.
    const Node* ownPose = nullptr;
    std::optional<std::uint32_t> heldEdits;
    bool isRelative = false;
  };

  void Bind(bool returnsToRest);
  void Show();
  void ShowHeld();
  // Whether this step would only keep time within the hold and show it, with no transition to take.
  bool StepsHeld(float seconds, int ruleEdits) const {
    return !clip || (quiet.ruleEdits == ruleEdits && quiet.entry == entries && !hasEnded && !quiet.hasEnded &&
                     hold.setsOnlyOwnPoses && IsHeldThrough(seconds));
  }
  Vec4 Target(const Binding& binding) const;
  bool IsFading() const { return fadeLeft > 0; }
  bool IsHeldThrough(float seconds) const {
    return hold.entry == entries && hold.edits == clip->_timingEdits && hold.nextCue == nextCue && seconds >= 0 &&
           time >= hold.from && time + seconds < hold.until;
  }
  bool IsRunning() const { return clip && !isStale && (clip->_loops || !hasEnded); }

  const Clip* clip = nullptr;
  std::vector<Binding> bindings;
  std::shared_ptr<Playback::Progress> progress;
  float time = 0;
  std::size_t nextCue = 0;
  float fade = 0;
  float fadeLeft = 0;
  int entries = 0;
  bool hasEnded = false;
  bool isStale = false;  // the node was deactivated in this state
  // A stretch of the clip in which nothing that it drives changes and nothing is due: within it, each step only
  // keeps time and sets the held values again, as a step would. It holds for one entry and one round of a loop.
  struct Hold {
    float from = 0, until = 0;
    std::size_t nextCue = 0;
    int entry = -1;
    int edits = 0;
    bool setsOnlyOwnPoses = false;  // so that showing it calls no game code
  } hold;
  // Where the last look found no transition to take: the same rules, state and end find none again.
  struct Quiet {
    int ruleEdits = -1;
    int entry = -1;
    bool hasEnded = false;
  } quiet;
};

void Animator::Layer::Bind(bool returnsToRest) {
  std::erase_if(bindings, [&](const Binding& binding) {
    const bool needsRest = returnsToRest || (binding.isRelative && !hasEnded);
    return !needsRest || !binding.channel.get || !binding.channel.target.IsAlive();
  });
  for (Binding& binding : bindings) {
    binding.track.reset();
    binding.fadeFrom = binding.channel.get();
  }
  for (std::size_t i = 0; clip && i < clip->_tracks.size(); ++i) {
    const Channel& channel = clip->_tracks[i].channel;
    if (!channel.target.IsAlive()) continue;
    auto held =
        std::ranges::find_if(bindings, [&](const Binding& binding) { return binding.channel.IsSameAs(channel); });
    if (held == bindings.end()) {
      const Vec4 now = channel.get ? channel.get() : Vec4(0);
      held = bindings.insert(held, {.channel = channel, .rest = now, .fadeFrom = now});
    }
    held->track = i;
    held->isRelative = clip->_tracks[i].isRelative;
  }
}

Vec4 Animator::Layer::Target(const Binding& binding) const {
  if (!binding.track) return binding.rest;
  return clip->_tracks[*binding.track].ValueAt(time) + (binding.isRelative ? binding.rest : Vec4(0));
}

void Animator::Layer::Show() {
  const int entry = entries;
  const float weight = IsFading() ? Evaluate(Ease::InOutSine, 1 - fadeLeft / fade) : 1;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const Binding& binding = bindings[i];
    const Channel& channel = binding.track ? clip->_tracks[*binding.track].channel : binding.channel;
    if (!channel.target.IsAlive()) continue;
    channel.set(channel.get ? channel.Blend(binding.fadeFrom, Target(binding), weight) : Target(binding));
    if (entries != entry) return;
  }
  if (IsFading()) return;
  // What is at rest for good is let go, so that others may move it.
  std::erase_if(bindings, [&](const Binding& binding) {
    return !binding.track || (hasEnded && !clip->_loops && Target(binding) == binding.rest);
  });
}

// Show within a hold, where every binding is on a track, no fade runs and the clip has not ended. A node's own pose
// is set again only when something else has edited that node since, so that a clip still beats a tween.
void Animator::Layer::ShowHeld() {
  const int entry = entries;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    Binding& binding = bindings[i];
    const Channel& channel = clip->_tracks[*binding.track].channel;
    if (!channel.target.IsAlive()) continue;
    if (binding.ownPose && binding.heldEdits == binding.ownPose->Edits()) continue;
    channel.set(binding.held);
    if (entries != entry) return;
    if (binding.ownPose) binding.heldEdits = binding.ownPose->Edits();
  }
}

// ---- Playback ----

void Playback::OnEnd(Owner owner, Action callback) const {
  if (const auto progress = _progress.lock()) progress->onEnd.Subscribe(std::move(owner), std::move(callback));
}

Waiting Playback::operator co_await() const {
  return WaitUntil([weak = _progress] {
    const auto progress = weak.lock();
    return !progress || progress->hasEnded;
  });
}

// ---- Authoring ----

Animator::Animator(bool returnsToRest) : _returnsToRest(returnsToRest) {}
Animator::~Animator() = default;

Clip& Animator::Add(std::string name) {
  Require(!Has(name), "There already is a clip {}", name);
  return *_clips.emplace_back(new Clip(std::move(name), this));
}

Clip& Animator::AddDefault(std::string name) {
  Clip& clip = Add(std::move(name));
  _defaults.push_back(&clip);
  return clip;
}

void Animator::FromAny(Clip::Conditions conditions, std::string next, float fade) {
  _fromAny.push_back({std::move(conditions), std::move(next), fade, false});
  ++_ruleEdits;
}

// ---- Playing ----

bool Animator::Has(std::string_view name) const {
  return std::ranges::find(_clips, name, &Clip::_name) != _clips.end();
}

const Clip& Animator::Find(std::string_view name) const {
  const auto found = std::ranges::find(_clips, name, &Clip::_name);
  if (found == _clips.end()) Fail("{} has no clip {}", GetNode().Path(), name);
  return **found;
}

const Animator::Layer* Animator::FindLayer(int index) const {
  const Layer* layer = index >= 0 && index < std::ssize(_layers) ? _layers[index].get() : nullptr;
  return layer && layer->clip ? layer : nullptr;
}

Animator::Layer& Animator::LayerAt(int index) {
  while (std::ssize(_layers) <= index) _layers.push_back(std::make_unique<Layer>());
  return *_layers.at(index);
}

Playback Animator::Play(std::string_view name, float normalizedTime) { return CrossFade(name, 0, normalizedTime); }
Playback Animator::Play() { return Play(_clips.at(0)->_name); }

Playback Animator::CrossFade(std::string_view name, float seconds, float normalizedTime) {
  const Clip& clip = Find(name);
  Layer& layer = LayerAt(clip._layer);
  Enter(layer, &clip, seconds, normalizedTime);
  Playback playback;
  if (layer.clip == &clip) playback._progress = layer.progress;
  return playback;
}

void Animator::Stop() {
  for (std::size_t i = 0; i < _layers.size(); ++i) Enter(*_layers[i], nullptr, 0, 0);
}

bool Animator::IsPlaying() const { return std::ranges::any_of(_layers, &Layer::IsRunning); }

bool Animator::IsPlaying(std::string_view name) const {
  return std::ranges::any_of(_layers,
                             [&](const auto& layer) { return layer->IsRunning() && layer->clip->_name == name; });
}

std::string Animator::StateName(int layer) const { return FindLayer(layer) ? FindLayer(layer)->clip->_name : ""; }
float Animator::StateLength(int layer) const { return FindLayer(layer) ? FindLayer(layer)->clip->_length : 0; }
float Animator::NormalizedTime(int layer) const {
  return StateLength(layer) > 0 ? FindLayer(layer)->time / StateLength(layer) : 0;
}

float Animator::GetFloat(const std::string& name) const {
  const auto found = _parameters.find(name);
  return found == _parameters.end() ? 0 : found->second;
}

void Animator::Enter(Layer& layer, const Clip* clip, float fade, float normalizedTime) {
  const Clip* left = layer.isStale ? nullptr : layer.clip;
  const int entry = ++layer.entries;
  layer.clip = clip;
  layer.Bind(_returnsToRest);
  layer.progress = clip ? std::make_shared<Playback::Progress>() : nullptr;
  layer.fade = layer.fadeLeft = fade;
  layer.hasEnded = layer.isStale = false;
  if (clip) {
    layer.time =
        Clamp01(clip->_timeParameter.empty() ? normalizedTime : GetFloat(clip->_timeParameter)) * clip->_length;
    layer.nextCue = std::ranges::lower_bound(clip->_cues, layer.time, {}, &Clip::Cue::time) - clip->_cues.begin();
  }
  layer.Show();
  if (left && left->_onExit) Guard(left->_onExit);
  if (clip && clip->_onEnter && layer.entries == entry) Guard(clip->_onEnter);
}

// ---- Life ----

void Animator::OnEnable() {
  Roster<Animator>::Join(*this);
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    if (_layers[i]->isStale) Enter(*_layers[i], nullptr, 0, 0);
  }
  StartDefaults();
}

void Animator::OnDisable() {
  Roster<Animator>::Leave(*this);
  if (GetNode().IsActiveInHierarchy()) return;
  _triggers.clear();
  ++_ruleEdits;
  for (const auto& layer : _layers) {
    ++layer->entries;
    layer->isStale = true;
    layer->progress.reset();
  }
}

void Animator::StartDefaults() {
  for (const Clip* clip : _defaults) {
    if (!FindLayer(clip->_layer)) Enter(LayerAt(clip->_layer), clip, 0, 0);
  }
}

// ---- Stepping ----

void Animator::StepAll() {
  const float scaled = Time::Delta(), unscaled = Time::UnscaledDelta();  // Read once: a frame's step is fixed.
  // Clips call game code, which may switch animators on and off, so the walk goes over a copy; its room is kept from
  // frame to frame.
  std::vector<Animator*>& walk = RunState<StepList>().animators;
  walk.assign(Roster<Animator>::All().begin(), Roster<Animator>::All().end());
  for (Animator* animator : walk) {
    if (!animator->IsActiveAndEnabled()) continue;
    const float seconds = animator->speed * (animator->unscaled ? unscaled : scaled);
    if (animator->StepHeld(seconds)) continue;
    animator->_stirred = false;
    const bool worked = Guard([&] {
      if (animator->_layers.empty()) animator->StartDefaults();  // its clips were added on an active node
      for (std::size_t i = 0; i < animator->_layers.size(); ++i) animator->Step(*animator->_layers[i], seconds);
    });
    if (!worked) animator->SetEnabled(false);  // or it would fail again every frame
  }
}

bool Animator::AnyPlaying() {
  return std::ranges::any_of(Roster<Animator>::All(), [](const Animator* animator) {
    if (!animator->IsActiveAndEnabled()) return false;
    if (animator->_stirred || (animator->_layers.empty() && !animator->_defaults.empty())) return true;
    return std::ranges::any_of(animator->_layers,
                               [](const auto& layer) { return layer->IsRunning() || layer->IsFading(); });
  });
}

// Most animators idle in a pose that holds: their step only keeps time and finds that their nodes still show it. This
// is that step, taken only where it is all that Step would do.
bool Animator::StepHeld(float seconds) {
  if (_stirred || _layers.empty()) return false;
  for (const auto& layer : _layers) {
    if (!layer->StepsHeld(seconds, _ruleEdits)) return false;
  }
  for (const auto& layer : _layers) {
    if (!layer->clip) continue;
    layer->fadeLeft -= seconds;
    layer->time += seconds;
    layer->ShowHeld();
  }
  return true;
}

void Animator::Step(Layer& layer, float seconds) {
  for (int states = 0; states < kMaxStatesPerFrame && layer.clip && IsActiveAndEnabled(); ++states) {
    if (TakeTransition(layer)) continue;
    const int entry = layer.entries;
    bool reachedEnd = Advance(layer, seconds);
    while (reachedEnd && layer.entries == entry && !TakeTransition(layer)) {
      if (!layer.clip->_loops || layer.clip->_length == 0) {
        Advance(layer, seconds);  // what is left of the frame goes to the cross-fade
        return;
      }
      layer.time = 0;
      layer.nextCue = 0;
      layer.hasEnded = false;
      reachedEnd = Advance(layer, seconds);
    }
    if (layer.entries == entry) return;
  }
}

// Plays on, no further than the clip's end, and takes what that used from `seconds`. Answers whether it got there.
bool Animator::Advance(Layer& layer, float& seconds) {
  if (layer.IsHeldThrough(seconds)) {
    layer.fadeLeft -= seconds;
    layer.time += seconds;
    seconds = 0;
    layer.ShowHeld();
    return false;
  }
  const Clip& clip = *layer.clip;
  const int entry = layer.entries;
  const bool isDriven = !clip._timeParameter.empty();
  const bool wasFading = layer.IsFading();
  layer.fadeLeft -= seconds;
  if (layer.hasEnded) {
    if (wasFading) layer.Show();
    return false;
  }

  const float wanted = isDriven ? Clamp01(GetFloat(clip._timeParameter)) * clip._length : layer.time + seconds;
  const float until = wanted >= clip._length - kTimeSlack ? clip._length : wanted;
  seconds = isDriven ? 0 : std::max(wanted - until, 0.0f);
  layer.fadeLeft += seconds;
  while (layer.nextCue < clip._cues.size() && clip._cues[layer.nextCue].time <= until + kTimeSlack) {
    const Clip::Cue& cue = clip._cues[layer.nextCue++];
    layer.time = cue.time;
    layer.Show();
    if (cue.callback) Guard(cue.callback);
    if (!cue.eventName.empty()) On(cue.eventName).RaiseGuarded();
    if (layer.entries != entry) return false;
  }
  layer.time = until;
  layer.hasEnded = until == clip._length && !isDriven;
  layer.Show();
  if (layer.entries != entry) return false;
  if (!layer.hasEnded) {
    Hold(layer);
    return false;
  }
  if (const auto progress = layer.progress; !std::exchange(progress->hasEnded, true)) progress->onEnd.RaiseGuarded();
  return true;
}

// Looks ahead for a stretch in which the layer's pose stands still: most idles hold between their keys.
void Animator::Hold(Layer& layer) {
  const Clip& clip = *layer.clip;
  layer.hold.entry = -1;
  if (layer.IsFading() || !clip._timeParameter.empty()) return;
  float until = clip._length;
  if (layer.nextCue < clip._cues.size()) until = std::min(until, clip._cues[layer.nextCue].time);
  bool setsOnlyOwnPoses = true;
  for (Layer::Binding& binding : layer.bindings) {
    if (!binding.track) return;
    const Channel& channel = clip._tracks[*binding.track].channel;
    const Object* target = channel.target.Get();
    binding.ownPose = target ? OwnPoseOf(channel, target) : nullptr;
    setsOnlyOwnPoses &= !target || binding.ownPose;
    until = std::min(until, clip._tracks[*binding.track].HeldUntil(layer.time));
    if (until <= layer.time) return;
    binding.held = layer.Target(binding);
    binding.heldEdits.reset();
  }
  layer.hold = {.from = layer.time,
                .until = until - kHoldMargin,
                .nextCue = layer.nextCue,
                .entry = layer.entries,
                .edits = clip._timingEdits,
                .setsOnlyOwnPoses = setsOnlyOwnPoses};
}

bool Animator::Holds(const Clip::Conditions& conditions) const {
  return std::ranges::all_of(conditions, [this](const Clip::Condition& condition) {
    return (_triggers.contains(condition.parameter) ? 1 : GetInt(condition.parameter)) == condition.value;
  });
}

bool Animator::TakeTransition(Layer& layer) {
  const Layer::Quiet quiet{_ruleEdits, layer.entries, layer.hasEnded};
  if (layer.quiet.ruleEdits == quiet.ruleEdits && layer.quiet.entry == quiet.entry &&
      layer.quiet.hasEnded == quiet.hasEnded) {
    return false;
  }
  const auto take = [&](const Clip::Transition& transition) {
    // A trigger used up here is a change that every other layer's ways out may read.
    for (const Clip::Condition& condition : transition.conditions)
      _ruleEdits += _triggers.erase(condition.parameter) != 0;
    Enter(layer, &Find(transition.next), transition.fade, 0);
    return true;
  };
  for (const Clip::Transition& transition : _fromAny) {
    if (!Holds(transition.conditions)) continue;
    // Only a trigger restarts the current state; a bool would do so for ever.
    const bool isTriggered = std::ranges::any_of(
        transition.conditions, [this](const auto& condition) { return _triggers.contains(condition.parameter); });
    const Clip& next = Find(transition.next);
    if (next._layer == layer.clip->_layer && (isTriggered || &next != layer.clip)) return take(transition);
  }
  for (const Clip::Transition& transition : layer.clip->_transitions) {
    if ((layer.hasEnded || !transition.waitsForEnd) && Holds(transition.conditions)) return take(transition);
  }
  layer.quiet = quiet;
  return false;
}

}  // namespace lark::inline engine
