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
  const auto& components = node.Components();
  Require(components.size() <= kMostComponents, "{} has more than {} components", node.Path(), kMostComponents);
  std::uint64_t enabled = 0;
  for (std::size_t i = 0; i < components.size(); ++i) enabled |= std::uint64_t{components[i]->IsEnabled()} << i;
  _template.push_back({node, node.Parent(), node.LocalPosition(), node.LocalRotation(), node.LocalScale(), enabled,
                       node.Edits(), static_cast<std::uint8_t>(components.size()), node.IsActive()});
  for (Node* child : node.Children()) RememberTemplate(*child);
}

// A board hands out thousands of copies, most of whose nodes nothing has touched since they were last found as their
// template made them: those are passed over.
void PoolObjectBase::RestoreTemplate() {
  for (NodeState& state : _template) {
    if (!state.node || state.node->Edits() == state.edits || !state.parent) continue;
    Node& node = *state.node;
    const std::uint32_t before = node.Edits();
    node.SetParent(*state.parent, Keep::LocalPose);
    node.SetLocalPosition(state.position).SetLocalRotation(state.rotation).SetLocalScale(state.scale);
    for (std::size_t i = 0; i < state.componentCount; ++i) {
      Component& component = *node.Components().at(i);
      const bool enabled = (state.enabledComponents >> i) & 1;
      if (component.IsEnabled() != enabled) component.SetEnabled(enabled);
    }
    if (&node != &GetNode()) node.SetActive(state.isActive);
    // What was put back may have woken hooks that touch the node again, so only a node that needed nothing counts.
    if (node.Edits() == before) state.edits = before;
  }
}

}  // namespace lark::gameplay
