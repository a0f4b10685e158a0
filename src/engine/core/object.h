// Lifetimes. An Object is anything that others may point at or that owns pending work: nodes, components, and any plain
// class that cares to derive from it. A Ref reads as empty once its object is gone, and an Owner ties a tween, routine,
// subscription or callback to an object, so that `[this]` in such a callback is always safe.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace lark::inline engine {

using Action = std::function<void()>;

// Completion callbacks are often absent; this calls one that is there.
template <class Signature, class... Args>
void Call(const std::function<Signature>& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

class Object;
class Routines;

namespace detail {

// Shared by an object and its handles; empty once the object is gone.
struct Life {
  Object* object;
};

[[noreturn]] void FailEmptyRef();

template <class Method>
struct ClassOf;
template <class Member, class Class>
struct ClassOf<Member Class::*> {
  using Type = Class;
};

}  // namespace detail

class Object {
 public:
  Object() : _life(std::make_shared<detail::Life>(this)) {}
  virtual ~Object() { Expire(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // What a dynamic_cast would tell, for the paths that ask it of every object of a scene.
  bool IsNode() const { return _kind == Kind::Node; }
  bool IsComponent() const { return _kind == Kind::Component; }

  // Wraps a lambda or one of this object's methods in a callback that does nothing once this object is gone:
  //   ShowAd(Bind(&OfferScreen::OnAdAnswer));    Fetch(Bind([this](int count) { ... }));
  template <class F>
  auto Bind(F callback) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      auto* self = static_cast<typename detail::ClassOf<F>::Type*>(this);
      return [life = _life, self, callback]<class... Args>(Args&&... args) -> void {
        if (life->object) (self->*callback)(std::forward<Args>(args)...);
      };
    } else {
      return [life = _life, callback = std::move(callback)]<class... Args>(Args&&... args) -> void {
        if (life->object) callback(std::forward<Args>(args)...);
      };
    }
  }

 protected:
  enum class Kind : std::uint8_t { Other, Node, Component };
  explicit Object(Kind kind) : Object() { _kind = kind; }

  // Empties every handle now, ahead of the destructor.
  void Expire() { _life->object = nullptr; }

 private:
  template <class T>
  friend class Ref;
  friend class Owner;
  friend class Routines;

  std::shared_ptr<detail::Life> _life;
  Kind _kind = Kind::Other;
  // Set as it first owns a routine, and never cleared: nearly every object of a scene owns none, and can skip the look
  // over the routines as it is switched off.
  mutable bool _mayOwnRoutines = false;
};

// A checked handle. Test it like a pointer; using an empty one throws. T may be incomplete where a Ref is only stored.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _object(object), _life(object ? static_cast<const Object*>(object)->_life : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : _object(other.Get()), _life(other._life) {}

  T* Get() const { return _life && _life->object ? _object : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* object = Get();
    if (!object) detail::FailEmptyRef();
    return *object;
  }

  // The object as a U; null when it is gone or is no U.
  template <class U>
  U* As() const {
    return dynamic_cast<U*>(Get());
  }

  // Handles to objects that are gone equal each other and nullptr.
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  friend class Owner;

  T* _object = nullptr;
  std::shared_ptr<detail::Life> _life;
};

// Whose a piece of pending work is. Pass `this`, any object or a Ref; static modules pass Owner::App().
class Owner {
 public:
  Owner(const Object& object) : _life(object._life) {}
  Owner(const Object* object) : _life(object ? object->_life : nullptr) {}
  template <class T>
  Owner(const Ref<T>& ref) : _life(ref._life) {}

  // Lives as long as the app run.
  static Owner App();
  // Lives until the current scene is unloaded.
  static Owner CurrentScene();

  bool IsAlive() const { return _life && _life->object; }
  Object* Get() const { return _life ? _life->object : nullptr; }
  bool operator==(const Owner& other) const { return _life == other._life; }

 private:
  std::shared_ptr<detail::Life> _life;
};

}  // namespace lark::inline engine
