// Knows which colliders overlap, and tells their listeners when that changes. Only pairs of which one has moved or
// changed are tested, so a board at rest costs next to nothing. Private to this folder.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace lark::inline engine {

class ContactTracker {
 public:
  void Step(float seconds);
  void Forget(const Collider& collider);

 private:
  struct Pair {
    bool Has(const Collider& collider) const { return a == &collider || b == &collider; }
    bool Is(const Collider& one, const Collider& other) const { return Has(one) && Has(other); }

    Collider* a;
    Collider* b;
  };
  struct Change {
    float when;  // share of the frame
    Pair pair;
    bool isEnter;
    Vec3 point;
  };

  // A collider as the last Observe left it, as far as telling whether it may meet another goes. The step keeps one
  // for every collider side by side, since most pairs are told apart by these alone.
  struct Reach {
    Vec3 center;
    float travel, radius;
    const RigidBody* body;
    bool meetsAll;  // A trigger, or a dynamic body's: it meets whatever has another body.
    bool hasChanged;
  };

  static void Observe(Collider& collider, float seconds);
  static Reach ReachOf(const Collider& collider);
  static bool CanMeet(const Reach& a, const Reach& b);
  static bool IsFar(const Reach& a, const Reach& b);
  // Sets _near for every collider that may have come near `a` in this step, and clears it for the rest.
  void MarkNear(const Reach& a);
  bool IsOverlapping(const Collider& a, const Collider& b) const;
  void Sweep(Collider& a, Collider& b, bool isFar);
  void Deliver(const Change& change);

  std::vector<Pair> _overlapping;
  std::vector<Reach> _reach;     // in the roster's order
  std::vector<Change> _changes;  // found this frame and not yet told, earliest first
  // What IsFar reads of each collider in `_reach`, one part to an array, so that MarkNear tests several at once.
  struct Places {
    std::vector<float> x, y, z, travel, radius;
  } _places;
  std::vector<std::uint8_t> _near;
};

}  // namespace lark::inline engine
