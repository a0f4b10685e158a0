/*
 * Checks how far ahead the engine says the next frame with work lies, and that leaving out the
 * frames before it changes nothing. The first test sets up one kind of waiting at a time and
 * compares the number of frames. The second plays the same hour twice, once stepping every frame
 * and once skipping the idle ones, and compares what was noted. The small components stand for the
 * ways a component can rest: not at all, until a time, or by only watching.
 */
#include "engine/frame.h"

#include <gmock/gmock.h>

#include "engine/core/task.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "support/engine_test.h"

namespace lark {
namespace {

using SleepTest = test::EngineTest;

std::int64_t FramesUntilDue() { return NextFrameDue().FramesAway(); }

// Rests until a time that is not a number, which is none.
class Confused final : public Component {
  // Counts as no rest at all: the table below expects such a component to be due on the next
  // frame.
  void Update() override { RestUntil(std::nan("")); }
};

// Notes the frame of each multiple of its period, and rests in between.
class Ticker final : public Component {
 public:
  Ticker(double period, std::vector<std::int64_t>& ticks) : _period(period), _due(period), _ticks(ticks) {}

 private:
  // Sums of the period and the clock's time can differ in their last bits, so a frame that should
  // land on the due time may read a hair early. The test and the rest share this slack; if only
  // the test had it, the wake-up could be asked for a frame later than needed.
  static constexpr double kEarly = 1e-9;

  void Update() override {
    if (Time::Now() >= _due - kEarly) {
      _ticks.push_back(Time::Frame());
      // Counted from the last due time and not from the present one, so lateness does not add up
      // over many periods.
      _due += _period;
    }
    RestUntil(_due - kEarly);
  }

  double _period, _due;
  std::vector<std::int64_t>& _ticks;
};

class Busy final : public Component {
  void Update() override {}
};

class Watcher final : public Component {
 public:
  // Asked for once, here, so it holds before the first update. Such a component makes no frame due
  // by itself.
  Watcher() { WatchOnly(); }

 private:
  void Update() override {}
};

TEST_F(SleepTest, TheNextFrameWithWorkFollowsWhatWaits) {
  const Answer<> awaited, arrived;
  const struct {
    const char* what;
    std::function<void()> make;
    std::int64_t frames;
  } cases[] = {
      {"nothing", [] {}, Due::kNeverFrames},
      {"a moving tween", [] { Tween(Owner::App()).MoveLocal(Scene::Root().AddChild("A"), Vec3(1), 1); }, 1},
      {"a paused tween", [] { Tween(Owner::App()).MoveLocal(Scene::Root().AddChild("A"), Vec3(1), 1).Pause(); },
       Due::kNeverFrames},
      {"a timer in 10 s", [] { Delay(Owner::App(), 10, [] {}); }, 600},
      {"a routine in 2.5 s", [] { Routines::Start(Owner::App(), []() -> Task { co_await Wait(2.5f); }); }, 150},
      {"a routine a second behind",
       [] {
         Routines::Start(Owner::App(), []() -> Task { co_await Wait(1); });
         // The clock passes the end of the wait, 60 frames in, without the routine being run.
         // Being 60 frames late must still read as 1, the next frame, and never as zero or less.
         SkipFrames(120);
       },
       1},
      {"a routine whose wait stands still with the game",
       [] {
         Routines::Start(Owner::App(), []() -> Task { co_await Wait(1); });
         Time::SetScale(0);
       },
       Due::kNeverFrames},
      {"a routine on the unscaled clock, the game standing still",
       [] {
         Routines::Start(Owner::App(), []() -> Task { co_await WaitUnscaled(1); });
         Time::SetScale(0);
       },
       60},
      {"a routine that awaits an answer",
       [awaited] { Routines::Start(Owner::App(), [awaited]() -> Task { co_await awaited; }); }, Due::kNeverFrames},
      {"a routine whose answer has come",
       [arrived] {
         Routines::Start(Owner::App(), [arrived]() -> Task { co_await arrived; });
         arrived.Resolve();
       },
       1},
      {"a routine that waits on a condition",
       [] { Routines::Start(Owner::App(), []() -> Task { co_await WaitUntil([] { return false; }); }); }, 1},
      {"a routine that watches the frames",
       [] { Routines::Start(Owner::App(), []() -> Task { co_await NextSteppedFrame(); }); }, Due::kNeverFrames},
      {"a component that says nothing of rest",
       [] {
         Scene::Root().AddChild("B").Add<Busy>();
         Step();
       },
       1},
      {"a component that only watches",
       [] {
         Scene::Root().AddChild("W").Add<Watcher>();
         Step();
       },
       Due::kNeverFrames},
      {"a component that rests until a time that is not a number",
       [] {
         Scene::Root().AddChild("C").Add<Confused>();
         Step();
       },
       1},
      {"a component that rests for 4 s",
       [] {
         // Static because the component keeps a reference to it and goes on living after this
         // lambda returns.
         static std::vector<std::int64_t> ticks;
         Scene::Root().AddChild("T").Add<Ticker>(4.0, ticks);
         Step(2);
       },
       237},
  };
  for (const auto& each : cases) {
    // A new run for each case, so that nothing left waiting by the one before can be the next
    // thing due.
    Relaunch();
    Step();
    each.make();
    EXPECT_EQ(FramesUntilDue(), each.frames) << each.what;
  }
}

// One run steps every frame; the other leaves unstepped those with nothing due, as the window does.
TEST_F(SleepTest, ARunThatSleptReadsAsOneThatSteppedEveryFrame) {
  struct Reading {
    std::vector<std::int64_t> routine, timer, tween, component;
    double now = 0, unscaledNow = 0;
    std::int64_t frame = 0, stepped = 0;
  };
  const auto play = [&](bool sleeps) {
    Relaunch();
    Reading reading;
    Routines::Start(Owner::App(), [&reading]() -> Task {
      while (true) {
        co_await Wait(2.5f);
        reading.routine.push_back(Time::Frame());
      }
    });
    Delay(Owner::App(), 100, [&reading] { reading.timer.push_back(Time::Frame()); }).Lasting();
    Node& node = Scene::Root().AddChild("Moved");
    Tween(Owner::App()).StartAfter(30).MoveLocal(node, Vec3(1), 0.5f).OnComplete([&reading] {
      reading.tween.push_back(Time::Frame());
    });
    Scene::Root().AddChild("T").Add<Ticker>(1.5, reading.component);
    constexpr std::int64_t kFrames = 60 * 60 * 60;  // an hour
    while (Time::Frame() < kFrames) {
      // One less than the distance, because the due frame itself must be stepped: due in 150 means
      // 149 skipped. The second bound keeps the skip within the hour even when nothing is ever
      // due.
      const std::int64_t idle = sleeps ? std::min(FramesUntilDue() - 1, kFrames - Time::Frame()) : 0;
      SkipFrames(idle);
      // A skip may end exactly on the last frame, and one more step would overshoot the other run
      // by a frame.
      if (Time::Frame() == kFrames) break;
      StepFrame();
      ++reading.stepped;
    }
    reading.now = Time::Now();
    reading.unscaledNow = Time::UnscaledNow();
    reading.frame = Time::Frame();
    EXPECT_EQ(node.LocalPosition(), Vec3(1));
    return reading;
  };
  const Reading stepped = play(false), slept = play(true);
  EXPECT_EQ(slept.routine, stepped.routine);
  EXPECT_EQ(slept.timer, stepped.timer);
  EXPECT_EQ(slept.tween, stepped.tween);
  EXPECT_EQ(slept.component, stepped.component);
  // Compared exactly, without tolerance: a skip must leave the clocks with the very same bits as
  // single steps do.
  EXPECT_EQ(slept.now, stepped.now);
  EXPECT_EQ(slept.unscaledNow, stepped.unscaledNow);
  EXPECT_EQ(slept.frame, stepped.frame);
  // 3600 / 2.5 = 1440 and 3600 / 1.5 = 2400. Without these counts, two runs in which nothing
  // happened would agree as well.
  ASSERT_THAT(stepped.routine, testing::SizeIs(1440));
  ASSERT_THAT(stepped.component, testing::SizeIs(2400));
  // A step for each routine tick and each of the component's, some a frame early, and the tween's 30.
  EXPECT_LT(slept.stepped, 9000);
}

}  // namespace
}  // namespace lark
