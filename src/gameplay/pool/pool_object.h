// The root component of everything the PoolManager hands out. A copy cycles between free (inactive, under the manager)
// and in use. Each hand-out first puts the copy's nodes back as its template made them (parents, poses, switches of
// nodes and components), so Prepare only has to reset the component's own fields.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/node.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {

class PoolObjectBase : public Component {
 public:
  // Returns the object and those it contains to their pools, ending their routines and tweens. An object that belongs
  // to no pool is only switched off. Overrides call this too.
  virtual void Disable();
  // Disables the object after some real time, unless it has been returned by then.
  void DisableAfter(float seconds);
  // Called as the object flies in at the start of a repeated attempt.
  virtual void PlayAppearAnimation() {}

  // Ties an object parented under this one to it: they return together, or die together.
  void AddContainedPoolObject(PoolObjectBase& child);
  void ReAddContainedPoolObjectsToPool();
  // Takes the object and those it contains out of their pools for good. With `shouldFixParent` it moves into the
  // current scene and ends with it; without, it ends with its parent.
  void RemoveFromPool(bool shouldFixParent);

  PoolObjectType GetPoolObjectType() const { return _poolObjectType; }
  bool IsPoolObject() const { return _isPoolObject; }
  bool IsReadyToReuse() const { return _isReadyToReuse; }

 protected:
  // At every hand-out, with the node already active but not yet placed.
  virtual void Prepare() = 0;

 private:
  friend class PoolManager;

  struct NodeState {
    Ref<Node> node;
    Ref<Node> parent;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    std::uint64_t enabledComponents;  // a bit for each, in order
    std::uint32_t edits;              // the node's count as it last stood so
    std::uint8_t componentCount;
    bool isActive;
  };
  static constexpr std::size_t kMostComponents = 64;

  void RememberTemplate(Node& node);
  void RestoreTemplate();

  std::vector<NodeState> _template;
  std::vector<Ref<PoolObjectBase>> _containedPoolObjects;
  PoolObjectType _poolObjectType{};
  std::uint64_t _serial = 0;  // Its place in its pool.
  bool _isPoolObject = false;
  bool _isReadyToReuse = false;
};

// A pooled object with no behaviour. A template that adds no PoolObjectBase gets this one.
class PoolObject : public PoolObjectBase {
 protected:
  void Prepare() override {}
};

}  // namespace lark::gameplay
