/*
 * Launches objects one after another from a start to a target and reports each creation, departure
 * and arrival, and the end of the whole run. The setters fill in one shared run, and Play hands it
 * to a coroutine on the runner, which launches a copy, waits for the cooldown and goes on. Delays
 * and flights hold the run as well, so it outlives the handle. Whether the flights land, fail to
 * start or are killed, the missing arrivals and the end are still reported, since rewards and the
 * menu's flow may wait for them.
 */
#include "framework/rewards/curved_collect.h"

#include <utility>

#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "framework/logging/log.h"
#include "framework/rewards/curved_collect_runner.h"
#include "framework/rewards/curved_collect_sequence.h"

namespace lark::inline framework {
namespace {

// Each weight is taken off the roll until it reaches zero or less. With weights 1 and 3 the roll
// lies between 0 and 4: 0.5 picks the first entry, while 2.5 leaves 1.5 after the first and so
// picks the second.
FlyTemplate PickByWeight(const std::vector<CurvedCollectSpawnPrefab>& prefabs) {
  int total = 0;
  for (const CurvedCollectSpawnPrefab& entry : prefabs) total += entry.weight;
  float roll = CosmeticRandom().Range(0.0f, static_cast<float>(total));
  for (const CurvedCollectSpawnPrefab& entry : prefabs) {
    roll -= static_cast<float>(entry.weight);
    if (roll <= 0) return entry.prefab;
  }
  // Reached with an empty list; the caller logs it and cancels.
  return {};
}

// By value, because a callback may add another. One that fails must not hold back a reward or the menu's flow.
template <class Callback, class... Args>
void CallAll(std::vector<Callback> callbacks, Args&... args) {
  for (const Callback& callback : callbacks) Guard([&] { Call(callback, args...); });
}

}  // namespace

// Shared between the handle, the spawning coroutine and the pending callbacks, which is why it
// takes itself through shared_from_this.
class CurvedCollectData::Run : public std::enable_shared_from_this<Run> {
 public:
  // Static and given the run by value, so that the coroutine's frame keeps it alive. A count of
  // zero leaves launched false and goes straight to the end callbacks. A kill during a cooldown
  // stops the loop but leaves launched true, so Kill is not called again from here.
  static Task SpawnAll(std::shared_ptr<Run> run, Ref<CurvedCollectRunner> runner) {
    bool launched = run->parameters.count > 0;
    for (int index = 0; launched && index < run->parameters.count && !run->_isKilled; ++index) {
      launched = run->Launch(*runner, index);
      if (launched) co_await Wait(run->parameters.cooldown);
    }
    // Not from inside Play, where a caller does not expect its callbacks yet.
    if (!launched) DelayUnscaled(runner, 0, [run] { run->Kill(); });
  }

  // Makes up for arrivals that have not happened, so their number comes to the full count: with 2
  // of 5 landed, three more are raised and then the end. The flag goes up first, so copies still
  // in the air no longer report when they land.
  void Kill() {
    _isKilled = true;
    while (_arrivals < parameters.count) Arrive();
    End();
  }

  CurvedCollectParameters parameters;
  std::vector<Action> onArrival, onEnd;
  std::vector<FlyingCallback> onCreate, onMoveStart, onFirstMoveStart;

 private:
  // Logs why when nothing can fly.
  RectTransform* TakeFlyingObject(Node& canvas) const {
    if (!parameters.startingFrom) {
      Log::Error("Start object is inactive, Curved Collect is cancelled");
      return nullptr;
    }
    if (!parameters.goingTo) {
      Log::Error("Target object is missing, Curved Collect is cancelled");
      return nullptr;
    }
    // Without copies the start object itself moves under the runner's canvas and flies.
    if (!parameters.spawnInstance) {
      parameters.startingFrom->GetNode().SetParent(canvas);
      return parameters.startingFrom.Get();
    }
    // A list takes precedence over the single prefab.
    const FlyTemplate prefab =
        parameters.spawnPrefabs ? PickByWeight(*parameters.spawnPrefabs) : parameters.spawnPrefab;
    if (!prefab) Log::Error("No prefab found in list");
    return prefab ? &prefab(canvas) : nullptr;
  }

  // False means that nothing could fly, and SpawnAll then gives up the remaining copies too.
  bool Launch(CurvedCollectRunner& runner, int index) {
    RectTransform* flying = TakeFlyingObject(runner.GetNode());
    if (!flying) return false;
    // A weak reference, since the object may be gone before the delayed callbacks below get to it.
    const Ref<Node> node = flying->GetNode();
    node->SetActive(true);
    // Canvases inside the object carry their own sorting, so each is moved to the collecting
    // layer.
    for (Canvas* canvas : node->FindAllInChildren<Canvas>()) canvas->sorting.layer = SortingLayer::Collect;

    const CurvedCollectSequence sequence(parameters, *flying);
    CallAll(onCreate, *node);
    // The start callbacks wait for the sequence's own spawn delay, and the first-start ones belong
    // to index 0 alone.
    DelayUnscaled(runner, sequence.SpawnDelay(), [run = shared_from_this(), node, index] {
      if (node) CallAll(run->onMoveStart, *node);
      if (node && index == 0) CallAll(run->onFirstMoveStart, *node);
    });
    sequence.Play(runner).OnComplete([run = shared_from_this(), node, index] {
      // Comes before the check for a kill, so copies that were in the air at that moment are still
      // removed when they finish.
      if (node && run->parameters.destroyOnComplete) node->Destroy();
      // Kill has already reported this arrival; going on would count it twice.
      if (run->_isKilled) return;
      run->Arrive();
      // The end belongs to the copy launched last: with a count of 5, that is index 4.
      if (index + 1 == run->parameters.count) run->End();
    });
    return true;
  }

  void Arrive() {
    // Counted before the callbacks run, so a Kill from inside one does not make up for this
    // arrival again.
    ++_arrivals;
    CallAll(onArrival);
  }

  // Taking the list empties it, so the end is reported once at most, even when Kill follows a
  // finished run.
  void End() { CallAll(std::exchange(onEnd, {})); }

  int _arrivals = 0;
  bool _isKilled = false;
};

CurvedCollectData::CurvedCollectData(CurvedCollectParameters parameters) : _run(std::make_shared<Run>()) {
  _run->parameters = std::move(parameters);
}

CurvedCollectParameters& CurvedCollectData::Parameters() { return _run->parameters; }

// Set everything up before this call, as the run reads its parameters while it goes. The handle
// itself may be dropped afterwards.
CurvedCollectData& CurvedCollectData::Play() {
  CurvedCollectRunner& runner = CurvedCollectRunnerHelper::GetRunner();
  runner.Start(Run::SpawnAll(_run, runner));
  return *this;
}

// Through a copy, since an end callback may well drop this handle.
void CurvedCollectData::Kill() { std::shared_ptr(_run)->Kill(); }

CurvedCollectData& CurvedCollectData::SetMultipleMove(FlyTemplate prefab, float cooldown, int count) {
  Parameters().spawnInstance = true;
  Parameters().spawnPrefab = std::move(prefab);
  Parameters().cooldown = cooldown;
  Parameters().count = count;
  return *this;
}

// Once set, the list wins over a prefab given to the other overload, even if that one is called
// later.
CurvedCollectData& CurvedCollectData::SetMultipleMove(std::vector<CurvedCollectSpawnPrefab> prefabs, float cooldown,
                                                      int count) {
  Parameters().spawnInstance = true;
  Parameters().spawnPrefabs = std::move(prefabs);
  Parameters().cooldown = cooldown;
  Parameters().count = count;
  return *this;
}

// Leaves the count alone; only CurvedCollect::Build forces it to 1.
CurvedCollectData& CurvedCollectData::SetSelfMove() {
  Parameters().spawnInstance = false;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetDestroyOnComplete(bool destroy) {
  Parameters().destroyOnComplete = destroy;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetMovementCurve(Curve curve) {
  Parameters().movementCurve = std::move(curve);
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSpeedCurve(Curve curve) {
  Parameters().speedCurve = std::move(curve);
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSizeCurve(Curve curve, SizeCurveType type) {
  Parameters().sizeCurve = std::move(curve);
  Parameters().sizeCurveType = type;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetStartRandom(float amount) {
  Parameters().startRandom = amount;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetMovementRandom(float amount) {
  Parameters().movementRandom = amount;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnDelay(float delay, float randomness) {
  Parameters().spawnDelay = delay;
  Parameters().spawnDelayRandomness = randomness;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetVelocity(bool constantTime, float velocity, float minimumTime,
                                                  float maximumTime) {
  Parameters().constantTime = constantTime;
  Parameters().movementVelocity = velocity;
  Parameters().minimumDuration = minimumTime;
  Parameters().maximumDuration = maximumTime;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnSpawnAnimation(bool enabled) {
  Parameters().isSpawnAnimationEnabled = enabled;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnAnimationDurations(float innerRadius, float outerRadius, float minimum,
                                                                 float maximum) {
  Parameters().innerRadius = innerRadius;
  Parameters().outerRadius = outerRadius;
  Parameters().minimumSpawnDuration = minimum;
  Parameters().maximumSpawnDuration = maximum;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnAnimationAngle(float minimum, float maximum) {
  Parameters().minimumAngle = minimum;
  Parameters().maximumAngle = maximum;
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnSpeedCurve(Curve curve) {
  Parameters().spawnSpeedCurve = std::move(curve);
  return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnSizeCurve(Curve curve) {
  Parameters().spawnSizeCurve = std::move(curve);
  return *this;
}

// Adds to the callbacks already there instead of replacing them, as the other SetOn methods do.
CurvedCollectData& CurvedCollectData::SetOnSingleComplete(Action onArrival) {
  _run->onArrival.push_back(std::move(onArrival));
  return *this;
}

CurvedCollectData& CurvedCollectData::SetOnSequenceComplete(Action onEnd) {
  _run->onEnd.push_back(std::move(onEnd));
  return *this;
}

CurvedCollectData& CurvedCollectData::SetOnSingleCreate(FlyingCallback callback) {
  _run->onCreate.push_back(std::move(callback));
  return *this;
}

CurvedCollectData& CurvedCollectData::SetOnSingleMoveStart(FlyingCallback callback) {
  _run->onMoveStart.push_back(std::move(callback));
  return *this;
}

CurvedCollectData& CurvedCollectData::SetOnFirstMoveStart(FlyingCallback callback) {
  _run->onFirstMoveStart.push_back(std::move(callback));
  return *this;
}

// Starts as a flight of the start object itself; SetMultipleMove turns it into one of copies.
CurvedCollectData CurvedCollect::NewCollect(Ref<RectTransform> start, Ref<RectTransform> target, float time) {
  return CurvedCollectData(
      {.startingFrom = start, .goingTo = target, .spawnInstance = false, .movementDuration = time});
}

// Only prepares the flight, and the caller still has to call Play. The chain returns a reference
// to a temporary, so what comes back is a copy of the handle that shares the same run.
CurvedCollectData CurvedCollect::Build(CurvedCollectParameters parameters, Action onSingleComplete,
                                       Action onSequenceComplete, FlyingCallback onSingleCreate,
                                       FlyingCallback onSingleMoveStart, FlyingCallback onFirstMoveStart) {
  // There is only one object to fly here, and a higher count would launch that same object again.
  if (!parameters.spawnInstance) parameters.count = 1;
  return CurvedCollectData(std::move(parameters))
      .SetOnSingleComplete(std::move(onSingleComplete))
      .SetOnSequenceComplete(std::move(onSequenceComplete))
      .SetOnSingleCreate(std::move(onSingleCreate))
      .SetOnSingleMoveStart(std::move(onSingleMoveStart))
      .SetOnFirstMoveStart(std::move(onFirstMoveStart));
}

}  // namespace lark::inline framework
