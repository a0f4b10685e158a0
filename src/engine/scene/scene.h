// The tree of everything that exists. It has two roots: what stands under Root() goes at the next scene load, what
// stands under Persistent() stays for the run. Scenes and templates are builders, listed by name in src/app.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace lark::inline engine {

class Scene {
 public:
  static Node& Root();
  static Node& Persistent();
  static void KeepAcrossLoads(Node& node) { node.SetParent(Persistent()); }

  // The first such component on an active node.
  template <class T>
  static T* FindActive() {
    for (const Node* root : {&Root(), &Persistent()}) {
      for (T* found : root->FindAllInChildren<T>()) {
        if (found->GetNode().IsActiveInHierarchy()) return found;
      }
    }
    return nullptr;
  }

  // ---- Templates ----

  static void DefineTemplate(std::string name, NodeBuilder build);
  static bool HasTemplate(std::string_view name);
  static Node& Instantiate(std::string_view name, Node& parent = Root());

  // ---- Loading ----

  static void Define(std::string name, NodeBuilder build);
  // At the start of the next frame: the old objects are destroyed, OnUnloaded is raised, the new objects are built,
  // created and enabled, OnLoaded is raised. Their start hooks and first updates follow in that frame.
  static void Load(std::string name);
  static bool IsLoadPending();
  static const std::string& Name();  // empty before the first load
  static Event<const std::string&>& OnUnloaded();
  static Event<const std::string&>& OnLoaded();

  // ---- Called by the frame loop ----

  static void LoadIfRequested();
  static void RunStartHooks();
  static void RunUpdates();
  static void RunLateUpdates();
  static void DestroyDoomed();
  // The earliest frame that has loading, start hooks, updates or destruction to do.
  static Due NextDue();
  // Calls a hook on every component of an active node.
  static void Broadcast(const std::function<void(Component&)>& hook);
  // Frees every node and runs no hook.
  static void DropAll();

 private:
  friend class Component;
  friend class Node;
  struct State;

  static void Schedule(Component& component);
  static void Unbench(Component& component);
  static void Doom(Node& node);
  static void Unload();
  static void RunOnScheduled(bool Component::* wanted, void (Component::*hook)());
};

}  // namespace lark::inline engine
