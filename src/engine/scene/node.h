// An object of the scene: a name, a pose, components and children. A parent owns its children, so a Node& is good for
// the frame; keep a Ref<Node> beyond that. Destruction waits for the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace lark::inline engine {

// Fills a node with its components and children: a template.
using NodeBuilder = std::function<void(Node&)>;

enum class Keep { WorldPose, LocalPose };

class Node final : public Object {
 public:
  ~Node() override;

  std::string name;
  std::string tag;
  int layer = 0;  // 0 to 31; a new child takes its parent's

  // ---- Tree ----

  Node& AddChild(std::string name);
  // Builds the child while it is inactive, so that no hook sees it half made, then activates it (unless the builder
  // switched it off). A builder that throws leaves no child.
  Node& AddChild(std::string name, const NodeBuilder& build);
  // Copies names, poses, switches and the components that have a CloneTo, all the way down.
  Node& Clone(Node& parent) const;

  Node* Parent() const { return _parent; }  // null only for the roots in Scene
  void SetParent(Node& parent, Keep keep = Keep::WorldPose);
  // Do not add, move or reorder children while walking this list.
  const std::vector<Node*>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Node& Child(int index) const { return *_children.at(index); }
  // By name or by a path such as "Body/Wheel".
  Node* FindChild(std::string_view path) const;
  bool IsWithin(const Node& ancestor) const;  // also true for the node itself
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  std::string Path() const;

  // ---- Life ----

  bool IsActive() const { return _active; }
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  void Destroy();
  void DestroyChildren();
  // Destroy has been called on it or above it.
  bool IsDoomed() const;

  // ---- Components ----

  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  // The first that is a T. One of exactly that type is told by its type's name alone, which spares a dynamic_cast,
  // the dearest part of a lookup.
  template <class T>
  T* Find() const {
    for (const auto& component : _components) {
      if constexpr (std::is_base_of_v<Component, T>) {
        const Component& held = *component;
        if (typeid(held).name() == typeid(T).name()) return static_cast<T*>(component.get());
      }
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  // Throws when there is none.
  template <class T>
  T& Get() const {
    T* found = Find<T>();
    if (!found) FailMissing(typeid(T));
    return *found;
  }
  template <class T>
  T& GetOrAdd() {
    T* found = Find<T>();
    return found ? *found : Add<T>();
  }
  // These three include the node itself, and inactive nodes.
  template <class T>
  T* FindInParents() const {
    T* found = Find<T>();
    return found || !_parent ? found : _parent->FindInParents<T>();
  }
  template <class T>
  T* FindInChildren() const {
    T* found = Find<T>();
    for (std::size_t i = 0; !found && i < _children.size(); ++i) found = _children[i]->FindInChildren<T>();
    return found;
  }
  template <class T>
  std::vector<T*> FindAllInChildren() const {
    std::vector<T*> all;
    for (Component* component : ComponentsBelow()) {
      if (T* found = dynamic_cast<T*>(component)) all.push_back(found);
    }
    return all;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // ---- Pose ----

  Vec3 LocalPosition() const { return _position; }
  Quat LocalRotation() const { return _rotation; }
  Vec3 LocalEuler() const { return ToEuler(_rotation); }
  Vec3 LocalScale() const { return _scale; }
  Node& SetLocalPosition(Vec3 position);
  Node& SetLocalRotation(Quat rotation);
  Node& SetLocalEuler(Vec3 degrees) { return SetLocalRotation(FromEuler(degrees)); }
  Node& SetLocalScale(Vec3 scale);
  Node& SetLocalScale(float scale) { return SetLocalScale(Vec3(scale)); }

  // In world space.
  Vec3 Position() const { return WorldMatrix()[3]; }
  Quat Rotation() const;
  Vec3 Euler() const { return ToEuler(Rotation()); }
  Vec3 WorldScale() const;  // ignores skew
  Node& SetPosition(Vec3 position);
  Node& SetRotation(Quat rotation);
  Node& SetEuler(Vec3 degrees) { return SetRotation(FromEuler(degrees)); }
  Node& LookAt(Vec3 target) { return SetRotation(LookRotation(target - Position())); }
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  const Mat4& WorldMatrix() const;
  // Changes whenever the parent, the local pose, the switch or a component's switch may have: lets a copy that is put
  // back as it was made tell the nodes that nothing has touched.
  std::uint32_t Edits() const { return _edits; }
  // Changes whenever the world pose may have: lets a cache tell that a node has stood still.
  std::uint32_t PoseVersion() const;
  // Wakes the component whenever the world pose may change, so that one that only follows the node may rest while it
  // stands still. One at a time; nullptr for none. The component takes itself off before it goes.
  void WakeOnMove(Component* component) { _wakesOnMove = component; }
  Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
  Vec3 ToLocal(Vec3 worldPoint) const;

 private:
  friend class Component;
  friend class Scene;

  Node(std::string name, Node* parent);
  Component& Attach(std::unique_ptr<Component> component);
  [[noreturn]] void FailMissing(const std::type_info& type) const;
  std::vector<Component*> ComponentsBelow() const;
  void CollectComponents(std::vector<Component*>& into) const;
  void RefreshActive();
  void SpreadActive(bool active, std::vector<Component*>& changed);
  void NotifyChildrenChanged();
  void InvalidatePose();
  void Unlink();
  void DestroyNow();
  void ExpireAll();

  Node* _parent;
  std::vector<Node*> _children;  // owned
  std::vector<std::unique_ptr<Component>> _components;
  Vec3 _position{0};
  Quat _rotation{1, 0, 0, 0};
  Vec3 _scale{1};
  mutable Mat4 _world{1};
  mutable Quat _worldRotation{1, 0, 0, 0};  // made with _world
  mutable Vec3 _worldScale{1};
  mutable std::uint32_t _poseVersion = 0;
  std::uint32_t _edits = 0;
  Component* _wakesOnMove = nullptr;
  mutable bool _worldIsStale = true;
  bool _active = true;
  bool _activeInHierarchy;
  bool _heldInactive = false;  // while it is being built or destroyed
  bool _doomed = false;
};

}  // namespace lark::inline engine
