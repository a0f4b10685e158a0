// A multicast callback. Raising calls a snapshot of the subscribers in the order they were added: one added meanwhile
// waits for the next raise, one removed meanwhile still hears this one. A subscription ends with its owner.
//
//   Oracle::OnMoveEnd().Subscribe(this, &BombTruck::CountDown);
//   SceneHandler::OnSceneLoad().Subscribe(&HandleSceneLoad);        // a static function, for the whole run
//   button.onClick.Subscribe(this, [this] { Close(); });
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/object.h"

namespace lark::inline engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Owner owner, Handler handler) { Add(std::move(owner), std::move(handler), {}); }
  void Subscribe(void (*function)(Args...)) { Add(Owner::App(), function, function); }
  template <class Receiver, class Method>
    requires std::is_member_function_pointer_v<Method>
  void Subscribe(Receiver* receiver, Method method) {
    Add(receiver, [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); }, method);
  }

  // These remove the latest matching subscription, if there is one.
  void Unsubscribe(void (*function)(Args...)) { RemoveLatest(Owner::App(), function); }
  template <class Receiver, class Method>
  void Unsubscribe(Receiver* receiver, Method method) {
    RemoveLatest(receiver, method);
  }

  // A pooled copy leaves every event it heard as it goes back, so this reads only the list, not each subscription.
  void UnsubscribeAll(const Owner& owner) {
    const Object* const key = owner.Get();
    if (!key) {
      std::erase_if(_subscriptions, [&](const Entry& entry) { return entry.subscription->owner == owner; });
      return;
    }
    std::erase_if(_subscriptions, [&](const Entry& entry) { return entry.key == key; });
  }
  void Clear() {
    _subscriptions.clear();
    _pruneAt = kFirstPrune;
  }
  bool HasSubscribers() const {
    return std::ranges::any_of(_subscriptions, [](const Entry& entry) { return entry.subscription->owner.IsAlive(); });
  }

  // An error in a subscriber goes to the caller, and the later subscribers are not called.
  void Raise(Args... args) const {
    for (const Entry& entry : Subscriptions(_subscriptions)) {
      if (entry.subscription->owner.IsAlive()) entry.subscription->handler(args...);
    }
  }

  // An error in a subscriber is reported, and the later subscribers are called.
  void RaiseGuarded(Args... args) const {
    for (const Entry& entry : Subscriptions(_subscriptions)) {
      if (entry.subscription->owner.IsAlive()) Guard([&] { entry.subscription->handler(args...); });
    }
  }

 private:
  struct Subscription {
    Owner owner;
    Handler handler;
    std::any operation;  // the function or method, for Unsubscribe
  };
  struct Entry {
    const Object* key;  // the owner as it subscribed
    std::shared_ptr<const Subscription> subscription;
  };
  using Subscriptions = std::vector<Entry>;

  // Those whose owner has gone are dropped each time the list has doubled since the last look, so that subscribing
  // stays cheap however many there are, and the dead never outnumber the living by much.
  void Add(Owner owner, Handler handler, std::any operation) {
    if (!handler) return;
    if (_subscriptions.size() >= _pruneAt) {
      std::erase_if(_subscriptions, [](const Entry& entry) { return !entry.subscription->owner.IsAlive(); });
      _pruneAt = std::max(kFirstPrune, 2 * _subscriptions.size());
    }
    const Object* const key = owner.Get();
    _subscriptions.push_back(
        {key, std::make_shared<const Subscription>(std::move(owner), std::move(handler), std::move(operation))});
  }

  template <class Operation>
  void RemoveLatest(const Owner& owner, Operation operation) {
    for (auto at = _subscriptions.end(); at != _subscriptions.begin();) {
      const Subscription& subscription = *(--at)->subscription;
      const auto* stored = std::any_cast<Operation>(&subscription.operation);
      if (subscription.owner == owner && stored && *stored == operation) {
        _subscriptions.erase(at);
        return;
      }
    }
  }

  static constexpr std::size_t kFirstPrune = 8;

  Subscriptions _subscriptions;
  std::size_t _pruneAt = kFirstPrune;
};

}  // namespace lark::inline engine
