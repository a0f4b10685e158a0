// A keyframe animation, written in code. A track gives one channel its keys; a key's ease shapes the way into it.
//
//   animator.Add("Open")
//       .Scale(chest, {{0, 1}, {0.15f, {1.2f, 0.8f}}, {0.4f, 1, Ease::OutBack}})
//       .Rotate(lid, {{0.15f, 0}, {0.4f, {-110, 0, 0}}})
//       .At(0.3f, [this] { ThrowCoins(); })
//       .Then("OpenIdle");
//
// A clip lasts until its last key or event. Poses are local.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/channel.h"
#include "engine/tween/ease.h"

namespace lark::inline engine {

class Clip {
 public:
  struct Key {
    float time = 0;
    ChannelValue value;
    Ease ease = Ease::InOutSine;
  };
  using Keys = std::vector<Key>;  // in time order

  // An animator's parameter has this value: {"IsBlock", false}, {"Stage", 2}, or {"Shoot"} for a trigger.
  struct Condition {
    std::string parameter;
    int value = 1;
  };
  using Conditions = std::vector<Condition>;

  // ---- Tracks ----

  Clip& Move(NodeTarget node, Keys keys) { return Drive(Channel::LocalPosition(node), std::move(keys)); }
  Clip& Rotate(NodeTarget node, Keys keys) {
    return Drive(Channel::LocalRotation(node), std::move(keys));
  }  // Euler; 0 to 360 is a full turn
  Clip& Scale(NodeTarget node, Keys keys) { return Drive(Channel::Scale(node), std::move(keys)); }
  Clip& Show(NodeTarget node, Keys keys);  // switches a node other than the animator's own: {{0, false}, {0.2f, true}}
  Clip& Fade(auto&& target, Keys keys) { return Drive(Channel::Alpha(target), std::move(keys)); }
  Clip& Tint(auto&& target, Keys keys) { return Drive(Channel::Tint(target), std::move(keys)); }
  Clip& Slide(auto&& rect, Keys keys) { return Drive(Channel::Anchored(rect), std::move(keys)); }
  Clip& Resize(auto&& rect, Keys keys) { return Drive(Channel::Size(rect), std::move(keys)); }
  Clip& Fill(auto&& target, Keys keys) { return Drive(Channel::Fill(target), std::move(keys)); }
  Clip& Value(std::function<void(float)> set, Keys keys);  // neither cross-faded nor put back to rest
  Clip& Drive(Channel channel, Keys keys);
  // The keys of the track just written are offsets from wherever its target rests.
  Clip& Relative();

  // ---- Events: they fire in order, however long the frame, and never inside Play ----

  Clip& At(float time, Action callback);
  Clip& At(float time, std::string eventName);  // heard through Animator::On

  // ---- Timing ----

  Clip& Lasts(float seconds);  // at least
  Clip& Loop();
  // A float parameter, from 0 to 1, says where the clip stands, in place of the clock.
  Clip& TimeFrom(std::string parameter);
  float Length() const { return _length; }

  // ---- As a state; `fade` is the cross-fade in seconds ----

  Clip& Then(std::string next, float fade = 0);                           // at its end
  Clip& ThenIf(Conditions conditions, std::string next, float fade = 0);  // at its end or any time after
  Clip& When(Conditions conditions, std::string next, float fade = 0);    // at once
  Clip& OnEnter(Action hook);
  Clip& OnExit(Action hook);
  Clip& Layer(int index);  // each layer plays one clip at a time; a higher one has the last word

 private:
  friend class Animator;

  struct Track {
    Vec4 ValueAt(float time) const;
    // Until when, from `time`, the value stays what it is then: up to a step's key, and for ever past the last key.
    // `time` itself where it moves.
    float HeldUntil(float time) const;

    Channel channel;
    Keys keys;
    bool isRelative = false;
  };
  struct Cue {
    float time;
    Action callback;
    std::string eventName;
  };
  struct Transition {
    Conditions conditions;
    std::string next;
    float fade;
    bool waitsForEnd;
  };

  Clip(std::string name, Owner animator) : _name(std::move(name)), _animator(std::move(animator)) {}
  Clip& AddCue(Cue cue);
  void EditRules();  // tells the animator that what its transitions read has changed

  std::string _name;
  Owner _animator;
  std::vector<Track> _tracks;
  std::vector<Cue> _cues;  // in time order
  std::vector<Transition> _transitions;
  std::string _timeParameter;
  Action _onEnter;
  Action _onExit;
  float _length = 0;
  int _layer = 0;
  bool _loops = false;
  // Counts changes to its length, cues and clock, which a layer that holds its pose would otherwise miss.
  int _timingEdits = 0;
};

}  // namespace lark::inline engine
