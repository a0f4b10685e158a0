/*
 * Runs the menu flow with scripted items and checks their order through a shared log. A visit
 * installs a function that builds the items and then loads the menu scene; stepping time lets the
 * flow hand items a completion, which the test keeps so that it can finish a screen later. Further
 * tests cover groups of items, the refresh on loading, and event pop-ups that depend on the
 * player's level.
 */
#include "app/flow_item_inventory.h"
#include "engine/input/viewport.h"
#include "engine/ui/pointer.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/flow/menu_flow_manager.h"
#include "framework/levels/level_helper.h"
#include "support/framework_test.h"

namespace lark {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Scripted : IFlowItem {
  void Process(Action onComplete) override { process(onComplete); }
  bool ShouldProcess(bool) override { return wantsToShow; }
  std::function<void(Action)> process;
  bool wantsToShow = true;
};

class MenuFlowTest : public test::FrameworkTest {
 protected:
  // Logs its name; a capital stands for a screen, and completes when the test closes it. '!' throws.
  FlowItem Item(char name, bool wantsToShow = true) {
    auto item = std::make_shared<Scripted>();
    item->wantsToShow = wantsToShow;
    // The name is logged before the throw, so a faulty item still leaves its mark. The completion
    // is stored before it is called, and a later run under the same name overwrites it.
    item->process = [this, name](Action onComplete) {
      log += name;
      Require(name != '!', "a faulty item");
      close[name] = onComplete;
      if (!std::isupper(name)) onComplete();
    };
    return item;
  }

  void Visit(const std::function<FlowItems()>& items) {
    MenuFlowManagerBase::Initialize([items](bool) { return items(); });
    Load(SceneType::Menu);
  }

  static bool IsBlocked() { return Pointer::IsOverUi(Viewport::Size() / 2.0f); }

  std::string log;
  std::map<char, Action> close;
};

TEST_F(MenuFlowTest, ItemsRunOneAtATimeAndAFaultyOneCannotKeepInputAway) {
  Visit([&] { return FlowItems{Item('a'), Item('B'), Item('!'), Item('C'), std::make_shared<EnableInputFlowItem>()}; });
  StepSeconds(0.3f);
  EXPECT_EQ(log, "");
  StepSeconds(0.2f);
  EXPECT_EQ(log, "aB");

  // The second call must not skip an item: B's end leads to '!', whose throw moves the flow on to
  // C.
  close['B']();
  close['B']();
  Step();
  EXPECT_EQ(log, "aB!C");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a faulty item")));
  EXPECT_TRUE(IsBlocked());

  close['C']();
  Step();
  EXPECT_FALSE(IsBlocked());
  EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
}

TEST_F(MenuFlowTest, LeavingTheMenuEndsTheFlowAndItsCompletionsDoNotMoveTheNext) {
  Visit([&] { return FlowItems{Item('A'), Item('b')}; });
  StepSeconds(0.5f);
  SceneHandler::LoadScene(SceneType::Game, "Test");
  // The scene change has ended the flow, so A's completion no longer starts 'b'.
  close['A']();
  Step();
  EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());

  Load(SceneType::Menu);
  StepSeconds(0.5f);
  // Copied because the next visit overwrites close['A']. If it moved the third visit's flow, a 'b'
  // would follow "AAA" in the log.
  const Action earlierVisit = close['A'];
  Load(SceneType::Menu);
  StepSeconds(0.5f);
  earlierVisit();
  EXPECT_EQ(log, "AAA");
}

TEST_F(MenuFlowTest, GroupsPickTheFirstOrWaitForAll) {
  Visit([&] {
    // The first group passes over the unwilling 'x' and stops at 'a'. In the second no member
    // wants to show, so the fallback 'b' runs although it is unwilling too.
    return FlowItems{
        std::make_shared<ProcessFirstFlowItem>(true, FlowItems{Item('x', false), Item('a'), Item('x')}, Item('x')),
        std::make_shared<ProcessFirstFlowItem>(true, FlowItems{Item('x', false)}, Item('b', false)),
        std::make_shared<MultipleFlowItem>(FlowItems{std::make_shared<DelayedFlowItem>(Item('E'), 0.3f), Item('C'),
                                                     std::make_shared<DelayedFlowItem>(Item('!'), 0)}),
        Item('f')};
  });
  StepSeconds(1);
  // Closing C twice counts once, and the group goes on waiting for E. The faulty member does not
  // hold it up: closing E starts 'f' without a further step.
  close['C']();
  close['C']();
  EXPECT_EQ(log, "abC!E");
  close['E']();
  EXPECT_EQ(log, "abC!Ef");
  EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_F(MenuFlowTest, FeaturesAreRefreshedAsTheMenuLoads) {
  struct Feature : Scripted, IKivoFlowItem {
    Task PreProcess() override {
      isRefreshed = true;
      co_return;
    }
    bool isRefreshed = false;
  };
  const auto feature = std::make_shared<Feature>();
  Visit([&] { return FlowItems{feature}; });
  EXPECT_TRUE(feature->isRefreshed);
}

struct EventPopUp : DynamicFlowItem {
  EventPopUp(DynamicFlowEvent event, std::optional<int> firstLevel) : event(event), firstLevel(firstLevel) {}
  DynamicFlowEvent EventType() const override { return event; }
  bool ShouldProcess(bool) override { return true; }
  std::optional<int> InFTUETillLevel(int maxLevel) override {
    // An empty optional compares less than any number, so it passes the test and is returned still
    // empty.
    return firstLevel <= maxLevel ? firstLevel : std::nullopt;
  }
  void Process(Action) override { shownAt.push_back(IsReadyToProcess(true) ? LevelHelper::GetLevelIndex() : 0); }

  DynamicFlowEvent event;
  std::optional<int> firstLevel;
  std::vector<int> shownAt;
};

TEST_F(MenuFlowTest, EventPopUpsAreHeldAfterTheAppOpensUnlessTheirButtonIsTapped) {
  LevelHelper::SetLevelIndex(30);
  DynamicFlowItem::Init();
  EventPopUp tournament(DynamicFlowEvent::Tournament, 36);
  EventPopUp race(DynamicFlowEvent::LevelRace, 32);
  const auto streak = std::make_shared<EventPopUp>(DynamicFlowEvent::WinStreak, std::nullopt);
  DynamicFlowSystem::SetFlowItem(DynamicFlowEvent::WinStreak, streak);

  // Held back at first, hence the 0. The first request then shows it at level 30, and the second
  // finds nothing left to show.
  streak->Process({});
  EXPECT_TRUE(DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::WinStreak));
  EXPECT_FALSE(DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::WinStreak));
  EXPECT_THAT(streak->shownAt, ElementsAre(0, 30));

  // At 30 both are held. At 31 the tournament shows although its first level is 36, while the race
  // waits until 32, its own first level.
  for (const int level : {30, 31, 32}) {
    LevelHelper::SetLevelIndex(level);
    tournament.Process({});
    race.Process({});
  }
  EXPECT_THAT(tournament.shownAt, ElementsAre(0, 31, 32));
  EXPECT_THAT(race.shownAt, ElementsAre(0, 0, 32));
}

TEST(FlowItemInventoryTest, TheMultiplierAndTheRaceTradePlacesEverySixLevels) {
  // The levels lie on both sides of each change: 11 to 12, 22 to 23 and 28 to 29. The last two
  // enclose a turn of six levels, 23 to 28.
  for (const int level : {12, 17, 22, 29}) EXPECT_FALSE(app::FlowItemInventory::DoesMultiplierLeadLevelRace(level));
  for (const int level : {11, 23, 28}) EXPECT_TRUE(app::FlowItemInventory::DoesMultiplierLeadLevelRace(level));
}

}  // namespace
}  // namespace lark
