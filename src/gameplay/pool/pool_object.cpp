#include "gameplay/pool/pool_object.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "gameplay/pool/pool_manager.h"

namespace lark::gameplay {
void PoolObjectBase::Disable() {
  GetNode().SetActive(false);
  if (!_isPoolObject) return;
  // Tweens also run on inactive nodes, and would reach into the copy's next use.
  Tweens::KillWithin(GetNode());
  if (!std::exchange(_isReadyToReuse, true)) PoolManager::OnReturned(*this);
  // Left under a borrowed parent, a free copy would be destroyed with it.
  GetNode().SetParent(PoolManager::Root());
  ReAddContainedPoolObjectsToPool();
}

void PoolObjectBase::DisableAfter(float seconds) {
  Start([this, seconds]() -> Task {
    co_await WaitUnscaled(seconds);
    Disable();
  });
}

void PoolObjectBase::AddContainedPoolObject(PoolObjectBase& child) {
  if (_isPoolObject) {
    _containedPoolObjects.emplace_back(child);
  } else {
    child.RemoveFromPool(false);
  }
}

void PoolObjectBase::ReAddContainedPoolObjectsToPool() {
  for (const Ref<PoolObjectBase>& child : std::exchange(_containedPoolObjects, {})) {
    // One that went back on its own may be serving somebody else by now.
    if (child && child->GetNode().IsWithin(GetNode())) child->Disable();
  }
}

void PoolObjectBase::RemoveFromPool(bool shouldFixParent) {
  if (!std::exchange(_isPoolObject, false)) return;
  PoolManager::RemoveObject(*this);
  if (shouldFixParent || GetNode().Parent() == &PoolManager::Root()) GetNode().SetParent(Scene::Root());
  for (const Ref<PoolObjectBase>& child : std::exchange(_containedPoolObjects, {})) {
    if (child && child->GetNode().IsWithin(GetNode())) child->RemoveFromPool(false);
  }
}

void PoolObjectBase::RememberTemplate(Node& node) {
  NodeState state{node, node.Parent(), node.LocalPosition(), node.LocalRotation(), node.LocalScale(), node.IsActive(),
                  {}};
  for (const auto& component : node.Components()) state.enabledComponents.push_back(component->IsEnabled());
  _template.push_back(std::move(state));
  for (Node* child : node.Children()) RememberTemplate(*child);
}

void PoolObjectBase::RestoreTemplate() {
  for (const NodeState& state : _template) {
    if (!state.node || !state.parent) continue;
    Node& node = *state.node;
    node.SetParent(*state.parent, Keep::LocalPose);
    node.SetLocalPosition(state.position).SetLocalRotation(state.rotation).SetLocalScale(state.scale);
    for (size_t i = 0; i < state.enabledComponents.size(); ++i) {
      node.Components().at(i)->SetEnabled(state.enabledComponents[i]);
    }
    if (&node != &GetNode()) node.SetActive(state.isActive);
  }
}

}  // namespace lark::gameplay
