/*
 * Drives small framework helpers one at a time: direction arithmetic at compile time, the rest
 * inside a platform fixture. Dispatched actions wait for the fixture's Step, which runs a frame,
 * while the swipe detector, the file helpers and the banner event answer within the call. The
 * dispatcher and the banner adapter are reached through static access, so what a test sets there
 * is shared state.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "engine/frame.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "framework/config/config_value_manager.h"
#include "framework/utility/banner_panel_position_fixer.h"
#include "framework/utility/direction.h"
#include "framework/utility/io_utils.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "framework/utility/text_utils.h"
#include "framework/utility/ui_swipe_detector.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using namespace testing;
using SmallUtilitiesTest = test::PlatformTest;

// One step is an eighth of a turn clockwise, so 2 takes UpLeft past Up to UpRight. Counts wrap: -9
// is a full turn back and one step more, from Up to UpLeft.
static_assert(Rotate(Direction::UpLeft, 2) == Direction::UpRight);
static_assert(Rotate(Direction::Up, -9) == Direction::UpLeft);

TEST_F(SmallUtilitiesTest, DispatchedActionsRunInOrderAndNeverInALaterRun) {
  using Dispatcher = KIVOMainThreadDispatcher;
  Dispatcher::Initialize();
  std::string ran;
  std::jthread([&] {
    Dispatcher::ExecuteOnMainThread([&] {
      ran += 'a';
      Dispatcher::ExecuteOnMainThread([&] { ran += 'c'; });
    });
    Dispatcher::ExecuteOnMainThread([] { Fail("broken"); });
    Dispatcher::ExecuteOnMainThread([&] { ran += 'b'; });
  }).join();
  // The join has put a, the failing action and b in the queue before this frame. The failure ends
  // the frame's run, so b waits for the next one, and c, queued while a ran, comes after it.
  Step();
  EXPECT_EQ(ran, "a");
  EXPECT_EQ(TakeErrors().size(), 1u);
  Step();
  EXPECT_EQ(ran, "abc");

  Dispatcher::ExecuteOnMainThread([&] { ran += 'x'; });
  Relaunch();
  Dispatcher::Initialize();
  Step();
  EXPECT_EQ(ran, "abc");
}

std::atomic<int> wakes = 0;

TEST_F(SmallUtilitiesTest, AMessageFromAnotherThreadWakesTheHostForTheNextFrame) {
  using Dispatcher = KIVOMainThreadDispatcher;
  Dispatcher::Initialize();
  Dispatcher::SetWaker([] { ++wakes; });
  Step();
  EXPECT_EQ(NextFrameDue(), Due::Never()) << "an idle dispatcher keeps no frame stepped";
  bool ran = false;
  Dispatcher::ExecuteOnMainThread([&] { ran = true; });
  EXPECT_EQ(wakes, 0) << "the main thread is awake already";
  std::jthread([&] { Dispatcher::ExecuteOnMainThread([] {}); }).join();
  EXPECT_EQ(wakes, 1);
  EXPECT_TRUE(NextFrameDue().IsNextFrame());
  Step();
  EXPECT_TRUE(ran);
  EXPECT_EQ(NextFrameDue(), Due::Never());
  Dispatcher::SetWaker(nullptr);
}

TEST_F(SmallUtilitiesTest, Texts) {
  EXPECT_EQ(ToUnderscoreCase("X2Multiplier"), "x_2_multiplier");
  EXPECT_EQ(ToUnderscoreCase("ABSkin12"), "a_b_skin_12");
  EXPECT_TRUE(IsValidJson(" [1] "));
  // A lone number counts as invalid here, although the JSON standard allows it.
  for (const char* text : {"", "7", "{", R"({"a":})"}) EXPECT_FALSE(IsValidJson(text)) << text;
  EXPECT_EQ(DictionaryToString({{"b", 1}, {"a", true}}, ";", "="), "b=1;a=True");
}

TEST_F(SmallUtilitiesTest, ImporterFilesStayInTheDataFolder) {
  IOUtils::SaveFile("Importer/manifest.json", "{}");
  EXPECT_EQ(IOUtils::GetFileContentAtInnerPath(), "{}");
  IOUtils::ClearModule();
  EXPECT_FALSE(IOUtils::GetFileContentAtInnerPath());
  EXPECT_ANY_THROW(IOUtils::SaveFile("a/../../out", ""));
  EXPECT_ANY_THROW(IOUtils::SaveFile(folder.Path() / "out", ""));
}

TEST_F(SmallUtilitiesTest, ASwipeIsLongerThanATenthOfTheScreenAndCountsOnceAPress) {
  Viewport::SetSize({500, 1000});
  auto& detector = Scene::Root().AddChild("Panel").Add<UISwipeDetector>();
  std::string raised;
  detector.onSwipeLeft.Subscribe(detector, [&] { raised += 'L'; });
  detector.onSwipeUp.Subscribe(detector, [&] { raised += 'U'; });
  const auto swipe = [&](Vec2 by) {
    detector.OnPointerDown({});
    detector.OnDrag({.screen = by});
    detector.OnPointerUp({.screen = by});
    return std::exchange(raised, "");
  };
  // A tenth of the 500 wide screen is 50, which must be exceeded. The same limit serves upward
  // swipes, as 60 passes on a height of 1000, and a tie between the axes goes to the vertical.
  EXPECT_EQ(swipe({50, 0}), "");
  EXPECT_EQ(swipe({51, 0}), "L");
  EXPECT_EQ(swipe({60, -60}), "U");
  // With the flag off, the drag and the release each raise the event for the same movement.
  detector.shouldPointerDownBeforeSwipe = false;
  EXPECT_EQ(swipe({51, 0}), "LL");
}

TEST_F(SmallUtilitiesTest, APanelClearsTheBannerUntilNoAdsIsBought) {
  ConfigValueManager::Initialize(std::vector{ConfigParameter{"BannerEnabled", "true"}});
  kit::BannerSpaceAdapter::Get().getBannerAdOffset = [] { return 150.0f; };
  Node& panel = Scene::Root().AddChild("Panel");
  auto& rect = panel.Add<RectTransform>();
  rect.SetAnchoredPosition({10, 20});
  panel.Add<BannerPanelPositionFixer>();
  Step();
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(10, 170));

  // The fixer works from the panel's original y of 20, not from the present 170: 20 + 150 before,
  // 20 + 0 now. The new offset has to be in place before the event, which moves the panel without
  // waiting for a frame.
  kit::BannerSpaceAdapter::Get().getBannerAdOffset = [] { return 0.0f; };
  kit::BannerSpaceAdapter::Get().onNoAdSuccess.Raise();
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(10, 20));
}

}  // namespace
}  // namespace lark
