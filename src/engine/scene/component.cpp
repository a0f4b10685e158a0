/*
 * Combines a component's own switch, its creation and its node's activity into one awake state,
 * and starts routines only while the node is active. Node calls Create before SyncAwake, since a
 * component that has not been created cannot become awake.
 */
#include "engine/scene/component.h"

#include "engine/core/error.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace lark::inline engine {

void Component::SetEnabled(bool enabled) {
  if (std::exchange(_enabled, enabled) != enabled && _node) ++_node->_edits;
  if (_node) SyncAwake();
}

Routine Component::Start(Task task) {
  return _node->IsActiveInHierarchy() ? Routines::Start(this, std::move(task)) : Routine();
}

Routine Component::Start(std::function<Task()> makeTask) {
  return _node->IsActiveInHierarchy() ? Routines::Start(this, std::move(makeTask)) : Routine();
}

void Component::StopAllRoutines() { Routines::StopAll(*this); }

bool Component::IsResting() const { return _restsUntil > (_restsUnscaled ? Time::UnscaledNow() : Time::Now()); }

void Component::Unbench() { Scene::Unbench(*this); }

void Component::Create() {
  if (_created || !_node->IsActiveInHierarchy()) return;
  _created = true;
  Guard([this] { OnCreate(); });
}

// `_awake` is stored before the hook runs, so a hook that switches its own component compares
// against the new state.
void Component::SyncAwake() {
  const bool awake = _created && _enabled && _node->IsActiveInHierarchy();
  if (awake == _awake) return;
  if (_benched) Unbench();
  _awake = awake;
  if (awake) Scene::Schedule(*this);
  Guard([&] { awake ? OnEnable() : OnDisable(); });
}

}  // namespace lark::inline engine
