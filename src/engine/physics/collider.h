// A shape that reports what it meets. Nothing is pushed apart; the game decides what a contact means.
//
//   node.Add<RigidBody>();
//   node.Add<Collider>(Box{{0, 1.25f, 0}, {2.5f, 2.5f, 7}});
//   node.AddChild("Reach").Add<Collider>(Sphere{.radius = 2}, Collider::Trigger);
//
// A collider has its node's tag and layer, and belongs to the nearest RigidBody on or above that node. Two colliders
// meet only when at least one has a body, and never within one body. Then:
// - if either is a trigger, they enter and leave each other;
// - two solids collide if at least one body is dynamic.
// Each pair reports once until it parts. A collider that is enabled inside another enters it; one that is disabled
// is forgotten without a leave.
#pragma once

#include <cstdint>
#include <variant>

#include "engine/physics/shapes.h"
#include "engine/scene/node.h"

namespace lark::inline engine {

class Collider;
class RigidBody;

struct Collision {
  Collider& other;
  Vec3 point;
};

// A component that also derives from this hears the contacts of the colliders on its node, and, on a body's node, of
// all that body's colliders.
class ContactListener {
 public:
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  ~ContactListener() = default;
};

class Collider : public Component {
 public:
  enum Kind { Solid, Trigger };
  using Shape = std::variant<Box, Sphere>;  // in the node's own space

  explicit Collider(Shape shape, Kind kind = Solid) : _shape(shape), _kind(kind) {}

  const Shape& GetShape() const { return _shape; }
  void SetShape(Shape shape);
  bool IsTrigger() const { return _kind == Trigger; }
  bool HasTag(std::string_view tag) const { return GetNode().tag == tag; }
  RigidBody* Body() const;
  Volume WorldVolume() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ContactTracker;

  // As the last contact step saw it.
  struct Seen {
    Volume before;
    Volume now;
    Ref<RigidBody> body;
    float travel = 0;       // the farthest that any point of it moved from before to now
    float radius = 0;       // now's bounding radius
    bool wasStill = false;  // travel was worked out for a collider that had not moved
    std::uint32_t poseVersion = 0;
    std::size_t index = 0;  // in the roster, as of the last step
    bool isDynamic = false;
    bool hasChanged = false;
    bool isNew = true;
  };

  Shape _shape;
  Kind _kind;
  Seen _seen;
};

}  // namespace lark::inline engine
