// Routines and asynchronous calls: one coroutine type, resumed on the main thread by the frame loop.
//
//   Task Chest::Open() {
//     co_await Wait(0.5f);
//     const Reply reply = co_await FetchPrize();   // an Async<Reply>, or an Answer<Reply>
//   }
//   Start(Open());                                 // in a component; elsewhere Routines::Start(owner, Open())
//
// A task does nothing until it is started or awaited, so take its parameters by value. Starting runs the first step
// inside the call. An error travels up the chain of awaits; at the top it is reported and ends the routine. A routine
// is dropped with its owner, and one owned by a node or component also stops when that node is deactivated.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace lark::inline engine {

namespace detail {

struct RoutineRecord;

struct PromiseBase {
  struct ResumeCaller {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      return self.promise().caller;
    }
    void await_resume() noexcept {}
  };

  std::suspend_always initial_suspend() noexcept { return {}; }
  ResumeCaller final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }

  std::coroutine_handle<> caller = std::noop_coroutine();
  std::exception_ptr error;
};

template <class T>
struct Result {
  void return_value(T result) { value.emplace(std::move(result)); }
  T Take() { return std::move(*value); }
  std::optional<T> value;
};

template <>
struct Result<void> {
  void return_void() {}
  void Take() {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Async {
 public:
  struct promise_type : detail::PromiseBase, detail::Result<T> {
    Async get_return_object() { return Async(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Async(Async&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Async& operator=(Async other) noexcept {
    std::swap(_handle, other._handle);
    return *this;
  }
  ~Async() {
    if (_handle) _handle.destroy();
  }

  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
    _handle.promise().caller = caller;
    return _handle;
  }
  T await_resume() {
    if (_handle.promise().error) std::rethrow_exception(_handle.promise().error);
    return _handle.promise().Take();
  }

 private:
  friend struct detail::RoutineRecord;
  explicit Async(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

  std::coroutine_handle<promise_type> _handle;
};

using Task = Async<void>;

// What a routine waits for. The condition is tested once a frame, from the next frame on.
struct [[nodiscard]] Waiting {
  std::function<bool()> isOver;
  bool atEndOfFrame = false;
  bool skip = false;
  // The earliest frame in which the condition may hold; without one, every frame.
  std::function<Due()> due;

  bool await_ready() const noexcept { return skip; }
  void await_suspend(std::coroutine_handle<> waiter);
  void await_resume() const noexcept {}
};

Waiting NextFrame();
Waiting WaitFrames(int count);
Waiting EndOfFrame();
Waiting Wait(float seconds);  // scaled game time; at least one frame
Waiting WaitUnscaled(float seconds);
Waiting WaitUntil(std::function<bool()> condition);  // goes straight on when the condition already holds
// For a condition that only work makes true, the game's in a frame or a message from another thread (which wakes the
// host), and never the passing of time: while it does not hold, the wait keeps no frame stepped. As WaitUntil, it goes
// straight on when the condition already holds; NextFrameWhen waits at least for the next frame.
Waiting WaitUntilSet(std::function<bool()> isSet);
Waiting NextFrameWhen(std::function<bool()> isSet);
// The next frame stepped for other work: for a routine that only watches the frames go by. It asks for none.
Waiting NextSteppedFrame();

// A value that arrives later, such as a server's reply. Copies share it: the giver resolves one, a routine awaits
// another. Only the first Resolve counts. Main thread only.
template <class T = std::monostate>
class Answer {
 public:
  void Resolve(T value = {}) const {
    if (!IsReady()) _value->emplace(std::move(value));
  }
  bool IsReady() const { return _value->has_value(); }
  const T& Value() const { return _value->value(); }
  // For a function that reports through a callback: ShowAd(answer.Resolver()).
  auto Resolver() const {
    return [answer = *this](T value = {}) { answer.Resolve(std::move(value)); };
  }

  bool await_ready() const { return IsReady(); }
  void await_suspend(std::coroutine_handle<> waiter) const {
    // Whatever resolves it runs in a frame, or arrives as a message.
    Waiting{.isOver = [value = _value] { return value->has_value(); },
            .due = [value = _value] { return value->has_value() ? Due::NextFrame() : Due::Never(); }}
        .await_suspend(waiter);
  }
  T await_resume() const { return Value(); }

 private:
  std::shared_ptr<std::optional<T>> _value = std::make_shared<std::optional<T>>();
};

// A started task. Dropping the handle does not stop it.
class Routine {
 public:
  Routine() = default;
  bool IsRunning() const;
  // A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  friend class Routines;
  explicit Routine(std::weak_ptr<detail::RoutineRecord> record) : _record(std::move(record)) {}

  std::weak_ptr<detail::RoutineRecord> _record;
};

class Routines {
 public:
  static Routine Start(Owner owner, Task task);
  // Starts a coroutine lambda and keeps its captures alive.
  static Routine Start(Owner owner, std::function<Task()> makeTask);
  static void StopAll(const Owner& owner);
  // The same for an object at hand, which costs nothing where it has never owned a routine.
  static void StopAll(const Object& owner);

  // Called by the frame loop.
  static void Step();
  static void StepEndOfFrame();
  static Due NextDue();
  static void DropAll();
};

}  // namespace lark::inline engine
