/*
 * Plays one request as one or more flights on the shared runner and reports how they end. Play
 * copies the settings into a Collection and lists its out bucket as active; Launch then starts a
 * Flight for the object or for a new clone. A Flight writes its phases into a single tween, whose
 * callbacks keep it alive. Landings and failed launches are counted in the Collection, and the
 * sequence ends with the last count or with the scene's unloading, whichever takes the bucket off
 * the list first.
 */
#include "framework/rewards/curved_collect2.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/app_run.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/logging/log.h"
#include "framework/rewards/curved_collect_runner.h"
#include "framework/scenes/scene_handler.h"

namespace lark::inline framework {
namespace {

using OutBucket = std::shared_ptr<CurvedCollect2OutBucket>;
using Phase = Event<Node&> CurvedCollect2Instance::Actions::*;
using Actions = CurvedCollect2Instance::Actions;

struct State {
  std::vector<OutBucket> activeCollections;
};

// One call of Play.
struct Collection {
  CurvedCollect2Bucket bucket;
  OutBucket out;
  Ref<CurvedCollectRunner> runner;

  // The erase is also the test: once ForceDestroyAll has emptied the list, a late completion finds
  // nothing to remove and stays silent.
  void CompleteSequence() const {
    if (std::erase(RunState<State>().activeCollections, out) > 0) out->onSequenceComplete.RaiseGuarded();
  }
  // The sequence ends before the last copy's own event: with a spawnCount of 3, the third call
  // raises onSequenceComplete and then onSingleComplete.
  void CompleteSingle() const {
    if (++out->completedCounts == (bucket.spawnInstance ? bucket.spawnCount : 1)) CompleteSequence();
    out->onSingleComplete.RaiseGuarded();
  }
};
using SharedCollection = std::shared_ptr<const Collection>;

float LastTime(const Curve& curve) { return curve.Keys().empty() ? 0 : curve.Keys().back().time; }
float LastFactor(const Curve& curve) { return curve.Keys().empty() ? 1 : curve.Keys().back().value; }

void PlaySound(AudioType type) {
  if (type != AudioType::None) AudioManager::PlayAudio(type);
}

// The first check waits a frame, so that a system not yet playing is not taken for a spent one.
Task DestroyWhenSpent(Ref<ParticleSystem> particles) {
  co_await NextFrame();
  co_await WaitUntil([particles] { return !particles->IsPlaying(); });
  particles->GetNode().Destroy();
}

// The flight of one object, written into one tween.
class Flight : public std::enable_shared_from_this<Flight> {
 public:
  Flight(SharedCollection collection, CurvedCollect2Instance& object)
      : _collection(std::move(collection)), _bucket(_collection->bucket), _object(object) {}

  // Needs a Flight held by a shared_ptr, because the callbacks use shared_from_this. Times add up:
  // with a pre delay of 0.2, pre curves ending at 0.3 and 0.5, a movement delay of 0.1 and a
  // movement of 1, the pre phase ends at 0.7, the movement begins at 0.8 and Hit comes at 1.8.
  void Start() {
    Node& node = _object->GetNode();
    node.SetParent(_collection->runner->GetNode());
    Show(_bucket.particleOnSpawn);
    PlaySound(_bucket.onSpawnAudioType);
    SetFlightPosition(node, _bucket.startingFrom->WorldCenter());
    _rotation = node.Rotation();
    _scale = node.LocalScale();

    const Tween tween(_collection->runner);
    float time = _bucket.preMovementStartDelay;
    if (_bucket.preMovementEnabled) {
      Raise(&Actions::preMovementStart);
      time = AddPose(tween, time, &Actions::preMovementLateStart, _bucket.preScaleCurve, _bucket.preRotationCurve);
    }
    time = AddMovement(tween, time + _bucket.movementStartDelay);
    tween.At(time, [self = shared_from_this()] { self->Hit(); });
    if (_bucket.postMovementEnabled) {
      AddPose(tween, time + _bucket.postMovementStartDelay, &Actions::postMovementLateStart, _bucket.postScaleCurve,
              _bucket.postRotationCurve);
    }
    tween.OnComplete([self = shared_from_this()] { self->Finish(); });
  }

 private:
  // These two answer the time at which their phase ends.
  float AddPose(const Tween& tween, float time, Phase lateStart, const Curve& scale, const Curve& rotation) {
    tween.At(time, [self = shared_from_this(), lateStart] { self->Raise(lateStart); });
    AddRotation(tween.At(time), rotation, LastTime(rotation), LastTime(rotation));
    AddScale(tween.At(time), scale, LastTime(scale), LastTime(scale));
    return time + std::max(LastTime(scale), LastTime(rotation));
  }

  float AddMovement(const Tween& tween, float time) {
    // Raised while the tween is still being written, so subscribers hear it before the pre phase
    // has played.
    Raise(&Actions::movementStart);
    tween.At(time, [self = shared_from_this()] {
      self->Raise(&Actions::movementLateStart);
      PlaySound(self->_bucket.onMoveAudioType);
    });
    const auto move = [object = _object, from = _bucket.startingFrom->WorldCenter(),
                       to = _bucket.goingTo->WorldCenter(),
                       x = GetModifiedCurve(_bucket.movementCurveX, _bucket.randomnessMultiplier),
                       y = GetModifiedCurve(_bucket.movementCurveY, _bucket.randomnessMultiplier)](float t) {
      // Each curve is read over its own length: one that ends at time 2 is read at 1 when t is
      // 0.5. Depth shares the y progress, so from (0, 0, 0) to (100, 200, 10), an x of 0.8 and a y
      // of 0.3 give (80, 60, 3).
      const Vec3 progress(x.Evaluate(t * LastTime(x)), Vec2(y.Evaluate(t * LastTime(y))));
      if (object) SetFlightPosition(object->GetNode(), from + (to - from) * progress);
    };
    AddScale(tween.At(time), _bucket.scaleCurve, 1, _bucket.scaleDuration);
    AddRotation(tween.At(time), _bucket.rotationCurve, 1, _bucket.rotationDuration);
    tween.At(time).Value(0, 1, _bucket.movementDuration, move).Ease(Ease::Linear);
    const float scaleDuration = _bucket.scaleCurve.Keys().empty() ? 0 : _bucket.scaleDuration;
    // The hit waits for the longest part: with 0.8 for the movement, 1 for the scale and 0.5 for
    // the rotation, it comes 0.2 after the object has arrived.
    return time + std::max({_bucket.movementDuration, scaleDuration, _bucket.rotationDuration});
  }

  // Each phase scales from where the one before ended, but turns from where the flight began.
  void AddScale(const Tween& tween, const Curve& curve, float curveEnd, float seconds) {
    if (curve.Keys().empty()) return;
    tween.Value(0, curveEnd, seconds, [object = _object, base = _scale, curve](float t) {
      if (object) object->GetNode().SetLocalScale(base * curve.Evaluate(t));
    });
    // Phases have to be added in playing order. From a scale of 2, a pre curve ending at 1.5 and a
    // movement curve ending at 0.5 give the three phases the bases 2, 3 and 1.5.
    _scale *= LastFactor(curve);
  }

  void AddRotation(const Tween& tween, const Curve& curve, float curveEnd, float seconds) const {
    tween.Value(0, curveEnd, seconds, [object = _object, base = _rotation, curve](float t) {
      if (object) object->GetNode().SetRotation(base * FromEuler({0, 0, curve.Evaluate(t)}));
    });
  }

  void Hit() const {
    PlaySound(_bucket.onHitAudioType);
    Show(_bucket.particleOnHit);
    _collection->out->onTargetHit.RaiseGuarded();
    if (_bucket.postMovementEnabled) Raise(&Actions::postMovementStart);
  }

  // The particles come before Destroy because Show needs the object's position. The count goes up
  // even if the object has vanished, or the sequence would wait forever for it.
  void Finish() const {
    Show(_bucket.particleOnDestroy);
    if (_object && _bucket.autoDestroyOnComplete) _object->GetNode().Destroy();
    PlaySound(_bucket.onDestroyAudioType);
    _collection->CompleteSingle();
  }

  void Raise(Phase phase) const {
    if (_object) (_object->actions.*phase).RaiseGuarded(_object->GetNode());
  }

  void Show(const std::optional<ParticleSettings>& settings) const {
    if (!settings || !_object) return;
    ParticleSystem& particles =
        AddParticles(_collection->runner->GetNode(), "Particles", *settings, FlightPosition(_object->GetNode()));
    particles.Start(DestroyWhenSpent(particles));
  }

  // Must stay declared above _bucket, which is initialised through it and refers into it.
  SharedCollection _collection;
  const CurvedCollect2Bucket& _bucket;
  Ref<CurvedCollect2Instance> _object;
  Quat _rotation{1, 0, 0, 0};
  Vec3 _scale{1};
};

// In the next frame, because callers subscribe after Play returns.
void GiveUp(const SharedCollection& collection, void (Collection::*complete)() const) {
  Log::Error("Invalid collect parameters!");
  collection->runner->Start([collection, complete]() -> Task {
    co_await NextFrame();
    (*collection.*complete)();
  });
}

void Launch(const SharedCollection& collection) {
  const CurvedCollect2Bucket& bucket = collection->bucket;
  // Checked at each launch, since a reference may die while later copies wait. If the target goes
  // after 3 of 5 copies, the other 2 still complete through GiveUp and the count reaches 5.
  if (!bucket.startingFrom || !bucket.goingTo || !bucket.movementObject) {
    return GiveUp(collection, &Collection::CompleteSingle);
  }
  Node* node = &bucket.movementObject->GetNode();
  if (bucket.spawnInstance) {
    node = &node->Clone(*node->Parent());
    node->SetActive(true);
  }
  std::make_shared<Flight>(collection, node->Get<CurvedCollect2Instance>())->Start();
}

void ForceDestroyAll(SceneType) {
  // Emptied before anything is raised, so a subscriber that calls Play adds to a new list, not to
  // the one being walked.
  const std::vector<OutBucket> active = std::exchange(RunState<State>().activeCollections, {});
  for (auto out = active.rbegin(); out != active.rend(); ++out) (*out)->onForceDestroy.RaiseGuarded();
}

}  // namespace

void CurvedCollect2Manager::Init() { SceneHandler::OnSceneUnload().Subscribe(&ForceDestroyAll); }

OutBucket CurvedCollect2Manager::Play(const CurvedCollect2Bucket& bucket) {
  Require(bucket.movementObject != nullptr, "[Curved Collect 2] Unassigned Movement Object");
  const auto collection = std::make_shared<const Collection>(bucket, std::make_shared<CurvedCollect2OutBucket>(),
                                                             CurvedCollectRunnerHelper::GetRunner());
  RunState<State>().activeCollections.push_back(collection->out);

  if (!bucket.spawnInstance) {
    Launch(collection);
  } else if (bucket.spawnCount <= 0) {
    // CompleteSingle would not end this: it would raise the count to 1, which does not equal a
    // spawnCount of 0.
    GiveUp(collection, &Collection::CompleteSequence);
  } else {
    const Tween spawns(collection->runner);
    for (int i = 0; i < bucket.spawnCount; ++i) {
      spawns.At(bucket.spawnDelay * static_cast<float>(i), [collection] { Launch(collection); });
    }
  }
  return collection->out;
}

// Slopes are rewritten even when randomness is 0: keys (0, 0) and (1, 1) become (0, 0), (0.5, 0.5)
// and (1, 1) with slopes 0, 1 and 0. With fewer than two keys the curve comes back unchanged.
Curve GetModifiedCurve(const Curve& curve, float randomness) {
  std::vector<Curve::Key> keys = curve.Keys();
  if (keys.size() < 2) {
    Log::Warn("Invalid curve for randomization.");
    return curve;
  }
  const auto offset = [randomness] { return CosmeticRandom().Range(-randomness, randomness); };
  if (keys.size() == 2) {
    const Curve::Key middle{(keys[0].time + keys[1].time) / 2, (keys[0].value + keys[1].value) / 2 + offset()};
    keys.insert(keys.begin() + 1, middle);
  }

  const std::size_t last = keys.size() - 1;
  for (std::size_t i = 1; i < last; ++i) keys[i].value += offset();
  // A separate pass, because a slope needs both neighbours in their final places. Those neighbours
  // must differ in time, as the difference is the divisor.
  for (std::size_t i = 0; i <= last; ++i) {
    const bool isEnd = i == 0 || i == last;
    keys[i].inSlope = keys[i].outSlope =
        isEnd ? 0 : (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
  }
  return Curve(std::move(keys));
}

}  // namespace lark::inline framework
