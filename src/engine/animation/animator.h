// Plays clips (see clip.h) by name, as the states of a small state machine.
//
//   auto& animator = node.Add<Animator>();
//   animator.AddDefault("Down").When({{"IsBlock"}}, "Up", 0.1f);
//   animator.Add("Up").Move(bollard, {{0, 0}, {0.3f, {0, 2, 0}}}).When({{"IsBlock", false}}, "Down", 0.2f);
//   animator.SetBool("IsBlock", true);
//   co_await animator.Play("Up");
//
// When a state is left, an Animator puts back to rest whatever the next state does not drive; a ClipPlayer leaves it
// where it is. A clip that has ended stops writing, so tweens may take over. Disabling the component pauses it.
// Deactivating the node stops it, and the default states start afresh when it comes back.
//
// Between keys that step (Ease::Step), and before the first key or after the last, a clip holds its pose: until the
// next key, cue or end, a frame only keeps its time and writes the same values again, so an idle that steps is cheap.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/clip.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace lark::inline engine {

// One playing of a clip.
class Playback {
 public:
  // Calls back at the clip's (first) end, unless another has replaced it before then.
  void OnEnd(Owner owner, Action callback) const;
  // Until that end, or until it is replaced or stopped.
  Waiting operator co_await() const;

 private:
  friend class Animator;
  struct Progress {
    Event<> onEnd;
    bool hasEnded = false;
  };

  std::weak_ptr<Progress> _progress;
};

class Animator : public Component {
 public:
  Animator() : Animator(true) {}
  ~Animator() override;

  float speed = 1;
  bool unscaled = false;  // ignores the game's time scale

  // ---- Authoring ----

  Clip& Add(std::string name);
  Clip& AddDefault(std::string name);  // plays whenever the node becomes active with nothing else on its layer
  // A transition that any state of `next`'s layer may take, ahead of its own.
  void FromAny(Clip::Conditions conditions, std::string next, float fade = 0);
  Event<>& On(const std::string& eventName) { return _events[eventName]; }

  // ---- Playing; a name that was never added throws ----

  // Starts the clip anew, from that share of its length, and shows its pose at once.
  Playback Play(std::string_view name, float normalizedTime = 0);
  Playback Play();  // the first clip added
  Playback CrossFade(std::string_view name, float seconds, float normalizedTime = 0);
  void Stop();

  bool Has(std::string_view name) const;
  float LengthOf(std::string_view name) const { return Find(name).Length(); }
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The current state, even if its clip has ended: empty and 0 when there is none.
  std::string StateName(int layer = 0) const;
  float StateLength(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;

  // ---- Parameters; one never set is 0 ----

  void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1 : 0); }
  void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetFloat(const std::string& name, float value) {
    _parameters[name] = value;
    _stirred = true;
    ++_ruleEdits;
  }
  // Stays set until a transition uses it.
  void SetTrigger(const std::string& name) {
    _triggers.insert(name);
    _stirred = true;
    ++_ruleEdits;
  }
  void ResetTrigger(const std::string& name) {
    _triggers.erase(name);
    ++_ruleEdits;
  }
  bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
  int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
  float GetFloat(const std::string& name) const;

  // Called by the frame loop.
  static void StepAll();
  // Whether the next step would change a pose or a state: a clip plays or fades, or a parameter has changed since.
  static bool AnyPlaying();

 protected:
  explicit Animator(bool returnsToRest);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Clip;
  struct Layer;

  const Clip& Find(std::string_view name) const;
  const Layer* FindLayer(int index) const;
  Layer& LayerAt(int index);
  void Enter(Layer& layer, const Clip* clip, float fade, float normalizedTime);
  bool StepHeld(float seconds);
  void Step(Layer& layer, float seconds);
  bool Advance(Layer& layer, float& seconds);
  static void Hold(Layer& layer);
  bool TakeTransition(Layer& layer);
  bool Holds(const Clip::Conditions& conditions) const;
  void StartDefaults();

  const bool _returnsToRest;
  std::vector<std::unique_ptr<Clip>> _clips;
  std::vector<const Clip*> _defaults;
  std::vector<Clip::Transition> _fromAny;
  std::vector<std::unique_ptr<Layer>> _layers;
  std::map<std::string, float> _parameters;
  std::set<std::string> _triggers;
  std::map<std::string, Event<>> _events;
  bool _stirred = false;  // a parameter or trigger was set since the last step
  // Counts changes to what transitions read: parameters, triggers and the transitions themselves. A layer that found
  // none to take need not look again until this or its state changes.
  int _ruleEdits = 0;
};

// For clips that each leave their mark, such as a gate that opens and closes.
class ClipPlayer : public Animator {
 public:
  ClipPlayer() : Animator(false) {}
};

}  // namespace lark::inline engine
