/*
 * Exercises the base that the rest of the engine stands on: object handles, events, coroutines,
 * state kept per run, enum names, angles and asset reading. Tests on the fixture work inside a run
 * that it provides and can relaunch, while the plain ones need none or make their own. Time moves
 * only through steps, and 60 of them make a second.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "support/engine_test.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using CoreTest = EngineTest;

struct Listener : Object {
  void Hear(int value) { heard.push_back(value); }
  void HearDouble(int value) { heard.push_back(2 * value); }
  std::vector<int> heard;
};

TEST_F(CoreTest, HandlesAndCallbacksEndWithTheirObject) {
  auto listener = std::make_unique<Listener>();
  const Ref<Listener> ref = listener.get();
  const std::function<void(int)> callback = listener->Bind(&Listener::Hear);
  callback(1);
  EXPECT_THAT(ref->heard, ElementsAre(1));

  listener.reset();
  // The bound callback outlives its listener and must do nothing now, whereas the handle throws
  // when it is followed.
  callback(2);
  EXPECT_FALSE(ref);
  EXPECT_THROW((void)ref->heard, Error);
}

TEST_F(CoreTest, EventsCallASnapshotAndRemoveByReceiverAndMethod) {
  Event<int> event;
  Listener listener;
  // The first raise calls a snapshot, so the method removed here is still called once more: 1
  // gives 1 and 2. The second raise reaches only the plain method and adds 5.
  event.Subscribe(listener, [&](int) { event.Unsubscribe(&listener, &Listener::HearDouble); });
  event.Subscribe(&listener, &Listener::Hear);
  event.Subscribe(&listener, &Listener::HearDouble);
  event.Raise(1);
  event.Raise(5);
  EXPECT_THAT(listener.heard, ElementsAre(1, 2, 5));
}

// Many listeners come and go on an event that lasts the whole run: the gone are never called, and what they held is
// let go rather than piling up.
TEST_F(CoreTest, EventsForgetSubscribersWhoseOwnerHasGone) {
  Event<int> event;
  // One lives at each end of the list, so clearing out the gone ones between them must lose
  // neither and keep both callable.
  Listener first, last;
  event.Subscribe(&first, &Listener::Hear);
  const auto held = std::make_shared<int>(0);
  int callsToTheGone = 0;
  for (int i = 0; i < 1000; ++i) {
    const Listener passing;
    event.Subscribe(passing, [held, &callsToTheGone](int) { ++callsToTheGone; });
  }
  event.Subscribe(&last, &Listener::HearDouble);
  // The pointer itself counts one, so at most 16 of the 1000 lambdas may still hold a copy.
  EXPECT_LE(held.use_count(), 1 + 16);
  event.Raise(3);
  EXPECT_THAT(first.heard, ElementsAre(3));
  EXPECT_THAT(last.heard, ElementsAre(6));
  EXPECT_EQ(callsToTheGone, 0);

  event.UnsubscribeAll(&first);
  event.UnsubscribeAll(&last);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(CoreTest, RoutinesStartAtOnceNestAndPassErrorsUp) {
  const Answer<int> answer;
  std::vector<int> steps;
  const auto fetch = [&]() -> Async<int> {
    co_await Wait(1);
    co_return co_await answer;
  };
  const Routine routine = Routines::Start(Owner::App(), [&]() -> Task {
    steps.push_back(0);
    steps.push_back(co_await fetch());
    Fail("late");
  });
  // Resolved while the routine is still in its one-second wait, so the answer has to keep its
  // value until it is awaited. The 59th step leaves the wait unfinished; the 60th ends it,
  // delivers 7 and runs on into the failure.
  answer.Resolve(7);
  Step(59);
  EXPECT_THAT(steps, ElementsAre(0));
  Step();
  EXPECT_THAT(steps, ElementsAre(0, 7));
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_THAT(TakeErrors(), ElementsAre("late"));
}

TEST_F(CoreTest, ASecondRunSharesNothingAndRepeatsItsSeed) {
  struct Counter {
    int value = 0;
  };
  RunState<Counter>().value = 3;
  const std::string guid = Random().NewGuid();
  Step(5);
  Relaunch();
  EXPECT_EQ(RunState<Counter>().value, 0);
  EXPECT_EQ(Time::Frame(), 0);
  // A draw from the cosmetic generator must not move the main one on, or the guid below would
  // differ from the first run's.
  CosmeticRandom().Next();
  EXPECT_EQ(Random().NewGuid(), guid);
}

// States go newest first; one that an older one's destructor reaches after it has gone is made again.
TEST(AppRunTest, AStateReachedAsItsRunEndsIsMadeAnew) {
  // Static, since a local class cannot use an automatic variable of its function, and the value is
  // read after the run. It starts at -1 so that 0 proves the destructor ran and found a fresh
  // state, not the old 7.
  static int seenAtTheEnd = -1;
  struct Newer {
    int value = 0;
  };
  struct Older {
    ~Older() { seenAtTheEnd = RunState<Newer>().value; }
  };
  {
    const AppRun run;
    RunState<Older>();
    RunState<Newer>().value = 7;
  }
  EXPECT_EQ(seenAtTheEnd, 0);
}

enum class Sparse { Unset = -1, First, Last = 255 };

TEST(EnumNames, FindsSparseMembers) {
  EXPECT_THAT(EnumValues<Sparse>(), ElementsAre(Sparse::Unset, Sparse::First, Sparse::Last));
  EXPECT_EQ(EnumName(Sparse::Last), "Last");
  EXPECT_EQ(EnumName(static_cast<Sparse>(7)), "7");
  EXPECT_EQ(ParseEnum<Sparse>("First"), Sparse::First);
  EXPECT_FALSE(ParseEnum<Sparse>("first"));
}

TEST(Math, EulerAnglesReadBackWrapped) {
  EXPECT_NEAR(glm::distance(FromYaw(90) * kForward, kRight), 0, 1e-5);
  EXPECT_EQ(ToEuler(FromEuler({80, -90, 10})), Vec3(80, 270, 10));
  EXPECT_EQ(ToEuler(FromEuler({0, 360, 0})), Vec3(0));
  // Looking straight along the vertical, yaw and roll turn about the same axis, so the split
  // between them is a choice: all of it must go to yaw.
  EXPECT_EQ(ToEuler(FromEuler({90, 45, 0})), Vec3(90, 45, 0));
}

TEST(Assets, NamesCannotLeaveTheFolder) {
  const std::function<std::optional<std::string>(std::string_view)> readers[] = {
      Assets::TryRead, [](std::string_view name) { return Assets::TryReadStart(name, 4); }};
  for (const auto& read : readers) {
    EXPECT_TRUE(read("fonts/Quicksand-Bold.ttf"));
    // This path leads back to a file that exists, so it is refused for its form and not because
    // nothing is there.
    EXPECT_FALSE(read("fonts/../fonts/Quicksand-Bold.ttf"));
    EXPECT_FALSE(read("/etc/passwd"));
    EXPECT_FALSE(read("fonts/Missing.ttf"));
  }
  EXPECT_EQ(Assets::TryReadStart("fonts/Quicksand-Bold.ttf", 4), Assets::Read("fonts/Quicksand-Bold.ttf").substr(0, 4));
}

}  // namespace
}  // namespace lark::test
