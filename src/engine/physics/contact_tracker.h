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

    Collider* a;
    Collider* b;
  };
  struct Change {
    float when;  // share of the frame
    Pair pair;
    bool isEnter;
    Vec3 point;
  };

  static void Observe(Collider& collider, float seconds);
  static bool CanMeet(const Collider& a, const Collider& b);
  void Sweep(Collider& a, Collider& b);
  void Deliver(const Change& change);

  std::vector<Pair> _overlapping;
  std::vector<Change> _changes;  // found this frame and not yet told, earliest first
};

}  // namespace lark::inline engine
