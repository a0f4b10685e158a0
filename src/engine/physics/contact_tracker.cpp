#include "engine/physics/contact_tracker.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {
namespace {

constexpr float kMaxSweepStep = 1;
// Whatever is faster was put in its new place, and has not passed what lies between.
constexpr float kMaxTravelSpeed = 300;

// The farthest that any point of it moves.
float Travel(const Volume& from, const Volume& to) {
  const float turn = 2 * std::acos(std::min(std::abs(glm::dot(from.rotation, to.rotation)), 1.0f));
  return glm::distance(from.center, to.center) + turn * to.BoundingRadius();
}

Volume Between(const Volume& from, const Volume& to, float t) {
  return {glm::mix(from.center, to.center, t), glm::slerp(from.rotation, to.rotation, t), to.halfSize, to.isSphere};
}

std::vector<ContactListener*> ListenersOf(const Collider& collider) {
  std::vector<const Node*> nodes{&collider.GetNode()};
  if (const RigidBody* body = collider.Body(); body && &body->GetNode() != nodes[0]) nodes.push_back(&body->GetNode());
  std::vector<ContactListener*> listeners;
  for (const Node* node : nodes) {
    for (const auto& component : node->Components()) {
      if (auto* listener = dynamic_cast<ContactListener*>(component.get())) listeners.push_back(listener);
    }
  }
  return listeners;
}

}  // namespace

void ContactTracker::Step(float seconds) {
  const std::vector<Collider*>& all = Roster<Collider>::All();
  _reach.resize(all.size());
  for (auto* part : {&_places.x, &_places.y, &_places.z, &_places.travel, &_places.radius}) part->resize(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    Observe(*all[i], seconds);
    all[i]->_seen.index = i;
    const Reach& reach = _reach[i] = ReachOf(*all[i]);
    _places.x[i] = reach.center.x;
    _places.y[i] = reach.center.y;
    _places.z[i] = reach.center.z;
    _places.travel[i] = reach.travel;
    _places.radius[i] = reach.radius;
  }
  std::erase_if(_overlapping, [](const Pair& pair) { return !CanMeet(ReachOf(*pair.a), ReachOf(*pair.b)); });

  // Every collider that changed against every other. Most pairs are far apart and were apart before, with nothing to
  // sweep: one pass over the places side by side finds the few that are not, and only those are looked at in turn.
  _near.resize(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Reach& a = _reach[i];
    if (!a.hasChanged) continue;
    MarkNear(a);
    for (const Pair& pair : _overlapping) {
      if (pair.Has(*all[i])) _near[(pair.a == all[i] ? pair.b : pair.a)->_seen.index] = 1;
    }
    for (std::size_t j = 0; j < all.size(); ++j) {
      if (!_near[j]) continue;
      const Reach& b = _reach[j];
      const bool isDone = j <= i && b.hasChanged;
      if (isDone || !CanMeet(a, b)) continue;
      const bool isFar = IsFar(a, b);
      if (isFar && !IsOverlapping(*all[i], *all[j])) continue;
      Sweep(*all[i], *all[j], isFar);
    }
  }

  // One at a time, since a listener that disables a collider cancels what that one had still to report.
  while (!_changes.empty()) {
    const Change change = _changes.front();
    _changes.erase(_changes.begin());
    Deliver(change);
  }
}

void ContactTracker::Forget(const Collider& collider) {
  std::erase_if(_overlapping, [&](const Pair& pair) { return pair.Has(collider); });
  std::erase_if(_changes, [&](const Change& change) { return change.pair.Has(collider); });
}

void ContactTracker::Observe(Collider& collider, float seconds) {
  Collider::Seen& seen = collider._seen;
  const std::uint32_t poseVersion = collider.GetNode().PoseVersion();
  const bool hasMoved = std::exchange(seen.poseVersion, poseVersion) != poseVersion || seen.isNew;
  seen.before = seen.now;
  if (hasMoved) {
    seen.now = collider.WorldVolume();
    seen.body = collider.Body();
    const bool wasPlaced = glm::distance(seen.before.center, seen.now.center) > kMaxTravelSpeed * seconds;
    if (std::exchange(seen.isNew, false) || wasPlaced) seen.before = seen.now;
  }
  // Worked out here rather than for every pair that the collider is swept against, and again only after a move.
  if (hasMoved || !std::exchange(seen.wasStill, true)) seen.travel = Travel(seen.before, seen.now);
  if (hasMoved) seen.wasStill = false;
  if (hasMoved) seen.radius = seen.now.BoundingRadius();
  const bool isDynamic = seen.body && !seen.body->IsKinematic();
  seen.hasChanged = std::exchange(seen.isDynamic, isDynamic) != isDynamic || hasMoved;
}

ContactTracker::Reach ContactTracker::ReachOf(const Collider& collider) {
  const Collider::Seen& seen = collider._seen;
  return {seen.now.center, seen.travel, seen.radius, seen.body.Get(), collider.IsTrigger() || seen.isDynamic,
          seen.hasChanged};
}

bool ContactTracker::CanMeet(const Reach& a, const Reach& b) {
  if (a.body == b.body) return false;  // one body, or none at all
  return a.meetsAll || b.meetsAll;
}

// Neither can have come near the other in this step.
bool ContactTracker::IsFar(const Reach& a, const Reach& b) {
  const float reach = a.travel + b.travel + a.radius + b.radius;
  const Vec3 apart = a.center - b.center;
  return glm::dot(apart, apart) > reach * reach;
}

// IsFar's test against every collider at once, written so that the compiler can make several in one go.
void ContactTracker::MarkNear(const Reach& a) {
  const std::size_t count = _near.size();
  const float *x = _places.x.data(), *y = _places.y.data(), *z = _places.z.data();
  const float *travel = _places.travel.data(), *radius = _places.radius.data();
  std::uint8_t* near = _near.data();
  for (std::size_t j = 0; j < count; ++j) {
    const float reach = a.travel + travel[j] + a.radius + radius[j];
    const float dx = a.center.x - x[j], dy = a.center.y - y[j], dz = a.center.z - z[j];
    near[j] = dx * dx + dy * dy + dz * dz > reach * reach ? 0 : 1;
  }
}

bool ContactTracker::IsOverlapping(const Collider& a, const Collider& b) const {
  return std::ranges::any_of(_overlapping, [&](const Pair& pair) { return pair.Is(a, b); });
}

// Only pairs that may have met, or that were overlapping, come here.
void ContactTracker::Sweep(Collider& a, Collider& b, bool isFar) {
  const Collider::Seen& seenA = a._seen;
  const Collider::Seen& seenB = b._seen;
  const auto isThisPair = [&](const Pair& pair) { return pair.Is(a, b); };
  const float travel = seenA.travel + seenB.travel;
  const bool wasOverlapping = isFar || IsOverlapping(a, b);

  bool isOverlapping = wasOverlapping;
  const int steps = static_cast<int>(travel / kMaxSweepStep) + 1;
  for (int step = 1; step <= steps; ++step) {
    const float when = static_cast<float>(step) / static_cast<float>(steps);
    const Volume volumeA = Between(seenA.before, seenA.now, when);
    const Volume volumeB = Between(seenB.before, seenB.now, when);
    if (Overlap(volumeA, volumeB) == isOverlapping) continue;
    isOverlapping = !isOverlapping;
    _changes.insert(std::ranges::upper_bound(_changes, when, {}, &Change::when),
                    {when, {&a, &b}, isOverlapping, ContactPoint(volumeA, volumeB)});
  }
  if (isOverlapping && !wasOverlapping) _overlapping.push_back({&a, &b});
  if (wasOverlapping && !isOverlapping) std::erase_if(_overlapping, isThisPair);
}

void ContactTracker::Deliver(const Change& change) {
  const auto [a, b] = change.pair;
  const bool isTrigger = a->IsTrigger() || b->IsTrigger();
  for (const auto& [self, other] : {std::pair(a, b), std::pair(b, a)}) {
    if (!self->GetNode().IsActiveInHierarchy()) continue;
    for (ContactListener* listener : ListenersOf(*self)) {
      Guard([&] {
        if (isTrigger) return change.isEnter ? listener->OnTriggerEnter(*other) : listener->OnTriggerExit(*other);
        if (change.isEnter) listener->OnCollisionEnter({*other, change.point});
      });
    }
  }
}

}  // namespace lark::inline engine
