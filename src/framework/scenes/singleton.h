#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/app_run.h"
#include "engine/core/application.h"
#include "engine/scene/scene.h"

namespace lark::inline framework {

// The class name without its namespaces.
std::string SimpleTypeName(const std::type_info& type);

// The base of a component of which the current scene has one: `class Hud : public SceneSingleton<Hud>`. A second one
// destroys its own node. A subclass with an OnCreate calls this one first.
template <class T>
class SceneSingleton : public Component {
 public:
  // Finds the instance, or makes it on a node of its own. Null only once the app is quitting.
  static T* Instance() {
    if (Application::IsQuitting()) return nullptr;
    if (!Slot()) Slot() = Scene::FindActive<T>();
    if (!Slot()) Slot() = Scene::Root().AddChild(SimpleTypeName(typeid(T))).template Add<T>();
    return Slot().Get();
  }
  // The instance if there is one; makes none.
  static T* Existing() { return Slot().Get(); }

 protected:
  void OnCreate() override {
    if (!Slot()) Slot() = static_cast<T*>(this);
    if (!IsInstance()) GetNode().Destroy();
  }
  bool IsInstance() const { return Slot().Get() == this; }

 private:
  struct State {
    Ref<T> instance;
  };
  static Ref<T>& Slot() { return RunState<State>().instance; }
};

// The same for a component of which the whole app run has one: it outlives the scene it was made in.
template <class T>
class PersistentSingleton : public SceneSingleton<T> {
 protected:
  void OnCreate() override {
    SceneSingleton<T>::OnCreate();
    if (this->IsInstance()) Scene::KeepAcrossLoads(this->GetNode());
  }
};

}  // namespace lark::inline framework
