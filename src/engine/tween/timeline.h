// What stands behind a Tween handle. Private to this folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/tween/channel.h"
#include "engine/tween/ease.h"

namespace lark::inline engine::detail {

// Drives a channel for a while, or, when it has a callback, marks a moment.
struct TweenStep {
  using Motion = std::function<Vec4(const TweenStep&, float eased)>;

  Channel channel;
  float duration = 0;
  Easing easing = Ease::OutQuad;
  std::optional<Vec4> from;
  Vec4 to{0};
  Motion motion;  // absent: from `from` to `to`
  Action callback;
  float start = 0;
  bool isRelative = false;
  bool returnsToStart = false;
  std::optional<float> shown;  // the progress last written
};

class Timeline {
 public:
  // Joins the tweens of the app run.
  static std::shared_ptr<Timeline> Create(Owner owner);
  // A copy, since whatever is done to them may start others.
  static std::vector<std::shared_ptr<Timeline>> All();
  // Without a copy: nothing is done to them.
  static bool AnyConcerns(const Owner& object, bool activeOnly);
  // Whether any is owned by or drives the node, one of its components or anything below them.
  static bool AnyConcernsWithin(const Node& node);
  static void ForgetEnded();
  // The earliest frame in which any of them does something, and the clocks of frames left unstepped before it.
  static Due NextDue();
  static void Idle(float scaled, float unscaled);

  explicit Timeline(Owner owner) : owner(std::move(owner)) {}

  TweenStep& Insert(float start, TweenStep step);
  void Absorb(Timeline& inner);
  void Advance(float seconds);
  void Complete();
  void Kill();
  // Lets go of the callbacks, which may hold this very tween.
  void Release();

  bool IsActive() const { return !_ended && owner.IsAlive(); }
  // When this one next shows, calls or ends something.
  Due QuietUntil() const;
  bool Concerns(const Owner& object) const;
  float Elapsed() const { return static_cast<float>(std::max(_clock - delay, 0.0)); }

  const Owner owner;
  std::string id;
  float cursor = 0;  // where the next step starts
  float duration = 0;
  float delay = 0;
  float speed = 1;
  int passes = 1;
  std::optional<Easing> easing;
  bool yoyo = false;
  bool unscaled = false;
  bool lasting = false;
  bool paused = false;
  TweenStep* lastStep = nullptr;
  std::vector<Action> onUpdate;
  std::vector<Action> onComplete;
  std::vector<Action> onEnd;

 private:
  bool IsGoingBack() const { return yoyo && _pass % 2 == 1; }
  void Seek(float timeInPass);
  void PlayTo(float time);
  void ShowForwards(float time);
  void ShowBackwards(float time);
  void Show(TweenStep& step, float time);
  void ReadStart(TweenStep& step);
  void NextPass();
  void Finish();
  void Notify(std::vector<Action> callbacks) const;

  std::vector<std::unique_ptr<TweenStep>> _steps;  // by start, then in the order written
  std::size_t _begun = 0;                          // how many of them have begun in this pass
  double _clock = 0;
  float _position = 0;
  int _pass = 0;
  bool _ended = false;
};

}  // namespace lark::inline engine::detail
