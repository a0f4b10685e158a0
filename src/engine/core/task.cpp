/*
 * Runs routines as a list of records, each holding a task, its owner and its current wait. Start
 * runs the first step at once; after that, Step and StepEndOfFrame resume the records whose wait
 * is over. When a coroutine suspends on a Waiting, it stores itself and the wait in the record
 * that is running. Stopping only marks a record, and the end of a pass removes the marked ones, so
 * the list is not shortened while routines run.
 */
#include "engine/core/task.h"

#include <vector>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/time.h"

namespace lark::inline engine {

struct detail::RoutineRecord {
  // The parameter has been moved from by the time `next` is set, hence `this->task`; `task` must
  // stay declared before `next`.
  RoutineRecord(Owner owner, Task task) : owner(std::move(owner)), task(std::move(task)), next(this->task._handle) {}

  bool IsLive() const { return !stopped && owner.IsAlive(); }
  bool HasEnded() const { return task._handle.done(); }
  const std::exception_ptr& Error() const { return task._handle.promise().error; }

  Owner owner;
  Task task;
  std::coroutine_handle<> next;  // the innermost task of the chain, where the routine goes on
  Waiting waiting;
  std::int64_t waitingSince = 0;
  bool stopped = false;
};

namespace {

using Record = detail::RoutineRecord;

// Sums of float frame lengths fall a hair short of round numbers; a wait of 1 s should still be 60 frames.
constexpr double kTimeSlack = 1e-5;

struct State {
  std::vector<std::shared_ptr<Record>> records;
  Record* running = nullptr;
};

void Resume(Record& record) {
  State& state = RunState<State>();
  // A routine may start another within its step, so the outer one is put back afterwards for its
  // own next wait.
  Record* outer = std::exchange(state.running, &record);
  record.next.resume();
  state.running = outer;
  if (!record.HasEnded()) return;
  record.stopped = true;
  if (record.Error()) ReportError(record.Error());
}

bool IsDue(Record& record, bool atEndOfFrame) {
  if (!record.IsLive() || record.waiting.atEndOfFrame != atEndOfFrame) return false;
  // A wait begun in this frame is not tested until the next one. End-of-frame waits are exempt, so
  // one begun earlier in a frame can finish at its end.
  if (!atEndOfFrame && record.waitingSince == Time::Frame()) return false;
  bool isOver = true;
  if (record.waiting.isOver && !Guard([&] { isOver = record.waiting.isOver(); })) record.stopped = true;
  // The condition is foreign code and may have stopped the routine or destroyed its owner, so
  // liveness is checked again.
  return isOver && record.IsLive();
}

void ResumeDue(bool atEndOfFrame) {
  auto& records = RunState<State>().records;
  // Routines started on the way join the end, and wait for the next pass. A record stays where it is on the heap when
  // the list grows.
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& record = *records[i];
    if (IsDue(record, atEndOfFrame)) Resume(record);
  }
  // Ended routines go only once the list is whole again: their locals' destructors may start others.
  std::vector<std::shared_ptr<Record>> ended;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!records[i]->IsLive()) {
      ended.push_back(std::move(records[i]));
    } else if (kept++ != i) {
      // Live records close the gaps in order: with A and C live and B ended, C moves from slot 2
      // to slot 1 and the list shrinks to 2.
      records[kept - 1] = std::move(records[i]);
    }
  }
  records.resize(kept);
}

// The function is a parameter, so it lives in this coroutine's frame, and a lambda's captures
// outlast the task that uses them.
Task RunKeepingCaptures(std::function<Task()> makeTask) { co_await makeTask(); }

}  // namespace

void Waiting::await_suspend(std::coroutine_handle<> waiter) {
  Record* record = RunState<State>().running;
  Require(record, "A wait outside a routine");
  record->next = waiter;
  // The record takes the wait over, since the Waiting may be a temporary, as in Answer.
  record->waiting = std::move(*this);
  record->waitingSince = Time::Frame();
}

Waiting NextFrame() { return {}; }
Waiting EndOfFrame() { return {.atEndOfFrame = true}; }

Waiting WaitFrames(int count) {
  // WaitFrames(3) begun in frame 10 goes on in frame 13; zero or less does not suspend.
  return {.isOver = [end = Time::Frame() + count] { return Time::Frame() >= end; }, .skip = count <= 0};
}

Waiting Wait(float seconds) {
  const double end = Time::Now() + seconds - kTimeSlack;
  return {.isOver = [end] { return Time::Now() >= end; }, .due = [end] { return Due::At(end); }};
}

Waiting WaitUnscaled(float seconds) {
  const double end = Time::UnscaledNow() + seconds - kTimeSlack;
  return {.isOver = [end] { return Time::UnscaledNow() >= end; }, .due = [end] { return Due::AtUnscaled(end); }};
}

Waiting WaitUntil(std::function<bool()> condition) {
  // Tested before the move below empties `condition`.
  const bool holds = condition();
  return {.isOver = std::move(condition), .skip = holds};
}

Waiting NextFrameWhen(std::function<bool()> isSet) {
  return {.isOver = isSet, .due = [isSet] { return isSet() ? Due::NextFrame() : Due::Never(); }};
}

Waiting WaitUntilSet(std::function<bool()> isSet) {
  Waiting waiting = NextFrameWhen(std::move(isSet));
  waiting.skip = waiting.isOver();
  return waiting;
}

Waiting NextSteppedFrame() {
  return {.due = [] { return Due::Never(); }};
}

bool Routine::IsRunning() const {
  const auto record = _record.lock();
  return record && record->IsLive();
}

void Routine::Stop() const {
  if (const auto record = _record.lock()) record->stopped = true;
}

Routine Routines::Start(Owner owner, Task task) {
  // With a dead owner or an ending run, the task is destroyed without having run, and the handle
  // returned is empty.
  if (!owner.IsAlive() || AppRun::IsEnding()) return {};
  owner.Get()->_mayOwnRoutines = true;
  const auto record = std::make_shared<Record>(std::move(owner), std::move(task));
  // Listed before its first step, so that a StopAll made during that step finds it.
  RunState<State>().records.push_back(record);
  Resume(*record);
  return Routine(record);
}

Routine Routines::Start(Owner owner, std::function<Task()> makeTask) {
  return Start(std::move(owner), RunKeepingCaptures(std::move(makeTask)));
}

void Routines::StopAll(const Owner& owner) {
  for (const auto& record : RunState<State>().records) {
    if (record->owner == owner) record->stopped = true;
  }
}

void Routines::StopAll(const Object& owner) {
  if (owner._mayOwnRoutines) StopAll(Owner(owner));
}

void Routines::Step() { ResumeDue(false); }
void Routines::StepEndOfFrame() { ResumeDue(true); }
Due Routines::NextDue() {
  Due due = Due::Never();
  for (const auto& record : RunState<State>().records) {
    // One that has ended still has its locals to destroy, in the next pass.
    if (!record->IsLive() || !record->waiting.due) return Due::NextFrame();
    due |= record->waiting.due();
    if (due.IsNextFrame()) break;
  }
  return due;
}

// The list is emptied before the records are destroyed, so destructors of routine locals that
// reach the list find it whole.
void Routines::DropAll() { const auto leaving = std::exchange(RunState<State>().records, {}); }

}  // namespace lark::inline engine
