// Behaviour or looks attached to a node; add one with node.Add<T>(...). The constructor runs before the component has a
// node, so set-up that needs the node belongs in OnCreate. Every hook runs guarded, and may deactivate or destroy its
// own node.
#pragma once

#include <functional>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace lark::inline engine {

class Node;

class Component : public Object {
 public:
  Component() : Object(Kind::Component) {}

  Node& GetNode() const { return *_node; }
  // Ends a rest.
  void Wake() { RestUntil(-std::numeric_limits<double>::infinity()); }
  bool IsResting() const;

  // The component's own switch; a disabled one gets no updates, but keeps its routines.
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active in the hierarchy: between OnEnable and OnDisable.
  bool IsActiveAndEnabled() const { return _awake; }

  // Runs a routine until this component's node is deactivated. On an inactive node it does not start.
  Routine Start(Task task);
  Routine Start(std::function<Task()> makeTask);
  void StopAllRoutines();

 protected:
  // At the node's first activation. When a subtree is activated, all its OnCreate hooks run before its OnEnable hooks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first Update.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  // Only after an OnCreate.
  virtual void OnDestroy() {}

  // These run whether or not the node is active.
  virtual void OnAttached() {}  // inside Add, ahead of every other hook
  virtual void OnReparented(Node* /*oldParent*/, bool /*keptWorldPose*/) {}
  virtual void OnChildrenChanged() {}  // a child was added, removed, moved in the order or switched
  // Adds a copy of this component to a node made by Node::Clone. Looks do; behaviour by default does not.
  virtual void CloneTo(Node& /*copy*/) const {}

  // For a component whose Update and LateUpdate would change nothing for a while, so that the game may sleep: neither
  // runs again until game time reaches `time` (unscaled, for the second), or until Wake. A component that never rests
  // keeps every frame stepped.
  void RestUntil(double time) {
    _restsUntil = time, _restsUnscaled = false;
    if (_benched) Unbench();
  }
  void RestUntilUnscaled(double time) {
    _restsUntil = time, _restsUnscaled = true;
    if (_benched) Unbench();
  }
  void Rest() { RestUntil(std::numeric_limits<double>::infinity()); }
  // For a component that only watches for what other work changes, in a frame that is stepped for that work or just
  // after it: its updates run in every frame stepped, as before, but it asks for none.
  void WatchOnly() {
    _watchesOnly = true;
    if (_benched) Unbench();
  }
  // For one that watches and, besides, changes something of its own at a time it knows: it asks for the first frame at
  // or after `time`, unscaled game time, until it asks again.
  void WatchOnlyUntilUnscaled(double time) {
    _watchesOnly = true, _asksAtUnscaled = time;
    if (_benched) Unbench();
  }

  // For components of active nodes.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Application;
  friend class Node;
  friend class Scene;

  // Every frame while active and enabled. A component that keeps the default is not visited again.
  virtual void Update() { _wantsUpdate = false; }
  virtual void LateUpdate() { _wantsLateUpdate = false; }

  void Create();
  void SyncAwake();
  void Unbench();

  Node* _node = nullptr;
  double _restsUntil = -std::numeric_limits<double>::infinity();  // game time
  bool _restsUnscaled = false;
  bool _watchesOnly = false;
  double _asksAtUnscaled = std::numeric_limits<double>::infinity();  // while it only watches
  bool _enabled = true;
  bool _created = false;
  bool _awake = false;
  bool _started = false;
  bool _wantsUpdate = true;
  bool _wantsLateUpdate = true;
  bool _scheduled = false;
  bool _benched = false;  // resting for good, and kept out of the frame's walks until that changes
};

}  // namespace lark::inline engine
