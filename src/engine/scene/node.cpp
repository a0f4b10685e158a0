/*
 * Keeps the tree of nodes with their switches, components and poses. Switching, moving, building
 * and destroying all pass through RefreshActive, which settles the flags of a subtree and then
 * runs the hooks of the components it collected. A pose change marks the node and those below it
 * stale, and WorldMatrix rebuilds them from the parent down when a world pose is next read.
 * Destroy queues the node with the scene, which later calls DestroyNow and then frees the memory.
 */
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <algorithm>

#include "engine/core/error.h"
#include "engine/scene/scene.h"

namespace lark::inline engine {
namespace {

// A part of a scale that is zero cannot be undone; it counts as one.
Vec3 Unscale(Vec3 value, Vec3 scale) { return value / glm::mix(scale, Vec3(1), glm::equal(scale, Vec3(0))); }

}  // namespace

Node::Node(std::string name, Node* parent)
    : Object(Kind::Node),
      name(std::move(name)),
      layer(parent ? parent->layer : 0),
      _parent(parent),
      _activeInHierarchy(!parent || parent->_activeInHierarchy) {
  if (parent) parent->_children.push_back(this);
}

Node::~Node() {
  for (Node* child : _children) delete child;
}

// ---- Tree ----

Node& Node::AddChild(std::string name) {
  Node& child = *new Node(std::move(name), this);
  NotifyChildrenChanged();
  return child;
}

Node& Node::AddChild(std::string name, const NodeBuilder& build) {
  Node& child = AddChild(std::move(name));
  child._heldInactive = true;
  child._activeInHierarchy = false;
  try {
    build(child);
  } catch (...) {
    // This only queues the child. It stays held inactive until the scene removes it, so the
    // components it already has are neither created nor enabled.
    child.Destroy();
    throw;
  }
  child._heldInactive = false;
  child.RefreshActive();
  return child;
}

Node& Node::Clone(Node& parent) const {
  // Copied before AddChild: when `parent` is this very node, the new copy joins `_children`, and a
  // walk over the live list would reach it too.
  const std::vector<Node*> children = _children;
  return parent.AddChild(name, [&](Node& copy) {
    copy.tag = tag;
    copy.layer = layer;
    // Set without SetActive, as the copy is still held inactive; the RefreshActive at the end of
    // AddChild takes this switch into account.
    copy._active = _active;
    for (const auto& component : _components) component->CloneTo(copy);
    copy.SetLocalPosition(_position).SetLocalRotation(_rotation).SetLocalScale(_scale);
    for (const Node* child : children) child->Clone(copy);
  });
}

void Node::SetParent(Node& parent, Keep keep) {
  if (&parent == _parent) return;
  Require(_parent && !parent.IsWithin(*this), "{} cannot be put under {}", name, parent.name);
  // Read while the old parent is still in place. It also brings this node up to date, so the
  // InvalidatePose below does not stop early.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = WorldScale();

  Node* oldParent = _parent;
  Unlink();
  _parent = &parent;
  ++_edits;
  parent._children.push_back(this);
  InvalidatePose();
  // A world scale of 6 under a parent scaled by 2 gives a local scale of 3; under a parent scaled
  // by 0 it stays 6.
  if (keep == Keep::WorldPose)
    SetPosition(position).SetRotation(rotation).SetLocalScale(Unscale(scale, parent.WorldScale()));

  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->OnReparented(oldParent, keep == Keep::WorldPose);
  parent.NotifyChildrenChanged();
  RefreshActive();
}

// "Body/Wheel" splits into "Body", sought here, and "Wheel", sought below it. Only the first child
// of a given name is followed, even if a later namesake has the rest of the path.
Node* Node::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const auto found = std::ranges::find(_children, path.substr(0, slash), &Node::name);
  if (found == _children.end()) return nullptr;
  return slash == std::string_view::npos ? *found : (*found)->FindChild(path.substr(slash + 1));
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

int Node::SiblingIndex() const {
  return _parent ? static_cast<int>(std::ranges::find(_parent->_children, this) - _parent->_children.begin()) : 0;
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  std::vector<Node*>& siblings = _parent->_children;
  // Removed first, so the index counts among the others: moving A to 1 in A, B, C gives B, A, C.
  // An index of 3 is then clamped to 2, which lets SetAsLastSibling pass the full count.
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
  _parent->NotifyChildrenChanged();
}

void Node::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(_parent->ChildCount());
}

std::string Node::Path() const { return _parent ? _parent->Path() + "/" + name : name; }

void Node::NotifyChildrenChanged() {
  // By index, because a hook may add a component and so move the vector's storage.
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->OnChildrenChanged();
}

void Node::Unlink() {
  if (!_parent) return;
  std::erase(_parent->_children, this);
  _parent->NotifyChildrenChanged();
}

// ---- Life ----

void Node::SetActive(bool active) {
  if (std::exchange(_active, active) == active) return;
  ++_edits;
  if (_parent) _parent->NotifyChildrenChanged();
  RefreshActive();
}

// The flags of the whole subtree settle before any hook runs. Hooks may switch nodes again, so each step tests anew.
void Node::RefreshActive() {
  // The raw pointers stay good through the hooks, since a hook that calls Destroy only queues the
  // node.
  std::vector<Component*> changed;
  SpreadActive(!_parent || _parent->_activeInHierarchy, changed);
  for (Component* component : changed) component->Create();
  for (Component* component : changed) component->SyncAwake();
}

void Node::SpreadActive(bool parentIsActive, std::vector<Component*>& changed) {
  const bool active = parentIsActive && _active && !_heldInactive;
  // The flags below depend on this one, so when it stays the same the subtree needs no visit.
  if (std::exchange(_activeInHierarchy, active) == active) return;
  if (!active) Routines::StopAll(*this);
  for (const auto& component : _components) {
    if (!active) component->StopAllRoutines();
    changed.push_back(component.get());
  }
  for (Node* child : _children) child->SpreadActive(active, changed);
}

void Node::Destroy() {
  Require(_parent, "A root cannot be destroyed");
  // The flag keeps a second call from queueing the node twice.
  if (!std::exchange(_doomed, true)) Scene::Doom(*this);
}

void Node::DestroyChildren() {
  for (Node* child : _children) child->Destroy();
}

bool Node::IsDoomed() const { return _doomed || (_parent && _parent->IsDoomed()); }

// Runs the last hooks and empties the handles. The memory stays with the scene until no hook can be on the stack.
void Node::DestroyNow() {
  _doomed = true;
  // Holding the node makes RefreshActive disable whatever is awake, so OnDisable comes before
  // OnDestroy, and no hook can activate the node again.
  _heldInactive = true;
  RefreshActive();
  for (Component* component : ComponentsBelow()) {
    if (std::exchange(component->_created, false)) Guard([component] { component->OnDestroy(); });
  }
  // Leaving the parent's list hands the node over to the scene alone; otherwise the parent's
  // destructor would delete it as well.
  Unlink();
  // Reaches the whole subtree, so a child that was queued by itself has an empty handle when
  // DestroyDoomed gets to it, and is freed with this node.
  ExpireAll();
}

void Node::ExpireAll() {
  Expire();
  for (const auto& component : _components) component->Expire();
  for (Node* child : _children) child->ExpireAll();
}

// ---- Components ----

Component& Node::Attach(std::unique_ptr<Component> owned) {
  // The reference is to the component and not to its slot, so it holds even if OnAttached adds
  // more. On an inactive node Create and SyncAwake do nothing, and a later RefreshActive runs
  // them.
  Component& component = *_components.emplace_back(std::move(owned));
  component._node = this;
  component.OnAttached();
  component.Create();
  component.SyncAwake();
  return component;
}

void Node::FailMissing(const std::type_info& type) const {
  // The demangled name is allocated with malloc, hence the free. If demangling fails the pointer
  // is null and the raw type name is used.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  Fail("{} has no {}", Path(), readable ? readable.get() : type.name());
}

std::vector<Component*> Node::ComponentsBelow() const {
  std::vector<Component*> all;
  CollectComponents(all);
  return all;
}

void Node::CollectComponents(std::vector<Component*>& into) const {
  for (const auto& component : _components) into.push_back(component.get());
  for (const Node* child : _children) child->CollectComponents(into);
}

// ---- Pose ----

Node& Node::SetLocalPosition(Vec3 position) {
  if (std::exchange(_position, position) != position) InvalidatePose(), ++_edits;
  return *this;
}

Node& Node::SetLocalRotation(Quat rotation) {
  if (std::exchange(_rotation, rotation) != rotation) InvalidatePose(), ++_edits;
  return *this;
}

Node& Node::SetLocalScale(Vec3 scale) {
  if (std::exchange(_scale, scale) != scale) InvalidatePose(), ++_edits;
  return *this;
}

Quat Node::Rotation() const {
  WorldMatrix();
  return _worldRotation;
}

Vec3 Node::WorldScale() const {
  WorldMatrix();
  return _worldScale;
}
Node& Node::SetPosition(Vec3 position) { return SetLocalPosition(_parent ? _parent->ToLocal(position) : position); }

Node& Node::SetRotation(Quat rotation) {
  // World rotation is the parent's times the local one, so the parent's is undone from the left.
  // The conjugate equals the inverse only for unit quaternions.
  return SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

const Mat4& Node::WorldMatrix() const {
  if (_worldIsStale) {
    const glm::mat3 axes = glm::mat3_cast(_rotation);
    const Mat4 local(Vec4(axes[0] * _scale.x, 0), Vec4(axes[1] * _scale.y, 0), Vec4(axes[2] * _scale.z, 0),
                     Vec4(_position, 1));
    // The parent's WorldMatrix must come first: it refreshes the parent's `_worldRotation` and
    // `_worldScale`, which the next two lines read directly.
    _world = _parent ? _parent->WorldMatrix() * local : local;
    _worldRotation = _parent ? _parent->_worldRotation * _rotation : _rotation;
    _worldScale = _parent ? _parent->_worldScale * _scale : _scale;
    _worldIsStale = false;
    // Counts rebuilds and not changes: three moves between two reads raise it by one.
    ++_poseVersion;
  }
  return _world;
}

std::uint32_t Node::PoseVersion() const {
  WorldMatrix();
  return _poseVersion;
}

// Undone level by level and not through an inverse matrix, which a pop-up at scale 0 does not have.
Vec3 Node::ToLocal(Vec3 worldPoint) const {
  // For a root at x = 10 with scale 2 and no rotation, the world point x = 16 becomes (16 - 10) /
  // 2 = 3.
  const Vec3 inParent = _parent ? _parent->ToLocal(worldPoint) : worldPoint;
  return Unscale(glm::conjugate(_rotation) * (inParent - _position), _scale);
}

// A stale node has only stale nodes below it. So a node that was up to date when its watcher went to rest hears of the
// first change above it or to it.
void Node::InvalidatePose() {
  // Comes ahead of the stale test, so a watcher is woken even when its node was already stale.
  if (_wakesOnMove) _wakesOnMove->Wake();
  if (std::exchange(_worldIsStale, true)) return;
  for (Node* child : _children) child->InvalidatePose();
}

}  // namespace lark::inline engine
