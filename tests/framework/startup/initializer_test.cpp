/*
 * Registers fake start-up items with Initializer and checks when they start, which of them hold
 * the loading screen, and what progress and events result. An item logs its type when started and
 * leaves its completion action in `finish`, so a test decides when and how often it completes.
 * Items must be added before Run, which subscribes to the results and then starts everything.
 */
#include "framework/startup/initializer.h"

#include "engine/core/enum_names.h"
#include "support/framework_test.h"

namespace lark {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using Type = InitializableType;
using enum InitializationMode;

class InitializerTest : public test::PlatformTest {
 protected:
  // Completes when the test calls its entry of `finish`, or at once.
  void Add(Type type, InitializationMode mode, std::vector<Type> awaited = {}, bool atOnce = false) {
    // Captures by copy because the action runs after Add has returned.
    Initializer::AddToInitializables({type, mode, awaited, [=, this](Action done) {
                                        log.push_back(EnumName(type));
                                        finish[type] = done;
                                        if (atOnce) done();
                                      }});
  }

  void Run() {
    Initializer::OnInitializerProgress().Subscribe(Owner::App(), [this](float value) { progress.push_back(value); });
    // Registered before Initialize, since items that complete at once may finish everything inside
    // that call.
    Initializer::RegisterHolderInitializationComplete([this] { log.emplace_back("holders done"); });
    Initializer::Initialize([this] { log.emplace_back("all done"); });
  }

  std::vector<std::string> log;
  std::vector<float> progress;
  std::map<Type, Action> finish;
};

TEST_F(InitializerTest, StartsItemsAsWhatTheyAwaitCompletes) {
  // Added first but started second, as soon as AnalyticsCore completes and before Firebase gets
  // its turn. Awaited types that were never added, such as GameAnalytics here, do not block.
  Add(Type::Retention, HoldLoadingScreen, {Type::GameAnalytics, Type::AnalyticsCore}, true);
  Add(Type::AnalyticsCore, HoldLoadingScreen, {Type::None}, true);
  Add(Type::Firebase, HoldLoadingScreen, {Type::LoginHelper}, true);
  Run();
  EXPECT_THAT(log, ElementsAre("AnalyticsCore", "Retention", "Firebase", "holders done", "all done"));
}

TEST_F(InitializerTest, TheLoadingScreenWaitsOnlyForHoldersAndProgressCountsStarts) {
  Add(Type::AnalyticsCore, HoldLoadingScreen);
  Add(Type::Firebase, HoldLoadingScreen);
  Add(Type::Retention, HoldLoadingScreen, {Type::AnalyticsCore});
  Add(Type::MemoryTracker, UnHoldLoadingScreen);
  Run();
  AdvanceClock(TimeSpan::FromSeconds(1.5));
  // AnalyticsCore completes twice, and the second call must not count.
  for (Type type : {Type::AnalyticsCore, Type::AnalyticsCore, Type::Firebase, Type::Retention}) finish.at(type)();
  // Three holders count and the background item does not. Two start at once, giving 2/3; the first
  // completion starts Retention, giving 1, which is reported again at the end.
  EXPECT_THAT(progress, ElementsAre(0, FloatEq(2.0f / 3), 1, 1));
  EXPECT_EQ(log.back(), "holders done");
  EXPECT_THAT(TakeEventNames(), ElementsAre("initialization_completed"));

  finish.at(Type::MemoryTracker)();
  EXPECT_EQ(log.back(), "all done");
  EXPECT_EQ(progress.size(), 4);
  const Json events = TakeEvents();
  EXPECT_EQ(events.at(0)["parameters"]["mode"], "UnHoldLoadingScreen");
  EXPECT_EQ(events.at(1)["parameters"]["Firebase"], "HoldLoadingScreen:1.5");
  EXPECT_FALSE(events.at(1)["parameters"].contains("MemoryTracker")) << "the last item is timed after the report";
}

TEST_F(InitializerTest, AnItemThatThrowsDoesNotHoldTheLoadingScreen) {
  Initializer::AddToInitializables({Type::LifeSystem, HoldLoadingScreen, {}, [](Action) { Fail("bad record"); }});
  Run();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("bad record")));
  // The item never calls its action, so the exception itself has to count as completion.
  EXPECT_THAT(log, ElementsAre("holders done", "all done"));
}

TEST_F(InitializerTest, WaitingForABackgroundItemSpreadsOnlyWhenAsked) {
  // A chain of two steps, added with its far end first: Retention awaits Firebase, which awaits
  // the background item. A single pass in this order would miss Retention, because Firebase has
  // not yet changed when it is looked at.
  Add(Type::Retention, HoldLoadingScreen, {Type::Firebase});
  Add(Type::Firebase, HoldLoadingScreen, {Type::Attribution});
  Add(Type::Attribution, UnHoldLoadingScreen);
  Add(Type::LifeSystem, HoldLoadingScreen);
  Initializer::AssignNonWaitedInitializables();
  EXPECT_EQ(Initializer::GetInitializationModeForType(Type::Retention), UnHoldLoadingScreen);
  EXPECT_EQ(Initializer::GetInitializationModeForType(Type::LifeSystem), HoldLoadingScreen);
}

}  // namespace
}  // namespace lark
