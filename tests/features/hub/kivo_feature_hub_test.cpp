/*
 * Tests the shared base that features build on, using a small fake feature, flow step and button.
 * A feature works out its state from its switch, the player's level and its dates, and ends or
 * resets itself if the player was inside when it closed. The flow step reveals the feature's
 * button on the menu, and the timer text follows the feature for as long as the player takes part.
 * The hub owns the fake feature while the fixture keeps a plain pointer to it, so after a relaunch
 * a new one has to be added before that pointer is used.
 */
#include "features/hub/kivo_feature_hub.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "features/hub/feature_flow_item.h"
#include "features/hub/feature_saga_button.h"
#include "features/hub/timer_base.h"
#include "framework/levels/level_helper.h"
#include "framework/time/date_time_utils.h"
#include "kit/kivo_button.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

constexpr KivoFeature kType = KivoFeature::GoldenPass;

// Appends the name of each closing call to one string, so a wrong call, a second call or a wrong
// order shows up in a single comparison.
struct Feature : BaseKivoFeature {
  Feature() : BaseKivoFeature(kType) {}
  bool IsUserInFeature() const override { return isUserIn; }
  bool ShouldShowNotification() const override { return true; }
  std::string GetRemainingTimeString() const override { return "2h"; }
  void EndFeature() override { calls += "end"; }
  void ResetData() override { calls += "reset"; }

  bool isUserIn = false;
  std::string calls;
};

// Fails in its own part of the work, so the tests can see what the base class does around it.
struct FailingStep : BaseKivoFeatureFlowItem {
  FailingStep() : BaseKivoFeatureFlowItem(kType) {}
  void ProcessFeatureFlow(Action) override { Fail("no screen"); }
};

struct FeatureButton : BaseKivoFeatureSagaButton {
  FeatureButton() : BaseKivoFeatureSagaButton(kType) {}
  void OnClick() override {}
  // Finishes at once, so the flow doesn't have to wait for an animation.
  Task PlayAppearAnimation() override { co_return; }
};

class FeatureHubTest : public test::FrameworkTest {
 protected:
  FeatureHubTest() {
    AddFeature();
    InstallConfig({{"GoldenPass_IsEnabled", "true"}, {"GoldenPass_OpenLevel", "1"}});
  }

  void AddFeature() {
    auto made = std::make_unique<Feature>();
    // Taken before the move, since the unique pointer is empty afterwards.
    feature = made.get();
    KivoFeatureHub::Add(std::move(made));
  }

  static FeatureButton& AddButton() {
    // The parts are attached inside the build callback, so the button is complete by the time
    // AddChild returns.
    const auto build = [](Node& node) {
      auto& button = node.Add<FeatureButton>();
      button.kivoButton = node.Add<kit::KivoButton>();
      button.tutorialHand = node.AddChild("Hand");
    };
    return Scene::Root().AddChild("Button", build).Get<FeatureButton>();
  }

  Feature* feature = nullptr;
};

TEST_F(FeatureHubTest, StateFollowsSwitchLevelAndDates) {
  using enum KivoFeatureState;
  // Read once for the whole table, so the cases at the very edge count on the clock staying within
  // this second.
  const int now = DateTimeUtils::GetSecondsSinceEpochUTC();
  // The open level is 5 in each case, and an end of -1 means no end. Start and end both belong to
  // the period, so now to now is enabled, while now + 1 is too early and now - 1 is over. Outside
  // the dates a player inside gets an ordinary end; a switch turned off or a level too low resets
  // the data instead. With nobody inside, a low level merely disables it and calls nothing.
  const struct {
    bool isOn;
    int level, start, end;
    bool isUserIn;
    KivoFeatureState state;
    const char* calls;
  } cases[] = {
      {true, 5, 0, -1, false, Enabled, ""},         {true, 4, 0, -1, false, Disabled, ""},
      {true, 5, now, now, true, Enabled, ""},       {true, 5, now + 1, -1, true, Disabled, "end"},
      {true, 5, 0, now - 1, true, Disabled, "end"}, {false, 5, 0, -1, true, ForceEnded, "reset"},
      {true, 4, 0, -1, true, ForceEnded, "reset"},
  };
  for (const auto& c : cases) {
    // Names the failing case by its index in the table.
    SCOPED_TRACE(&c - cases);
    Relaunch();
    AddFeature();
    InstallConfig({{"GoldenPass_IsEnabled", c.isOn ? "true" : "false"},
                   {"GoldenPass_OpenLevel", "5"},
                   {"GoldenPass_StartTime", std::to_string(c.start)},
                   {"GoldenPass_EndTime", std::to_string(c.end)}});
    LevelHelper::SetLevelIndex(c.level);
    feature->isUserIn = c.isUserIn;
    // The state isn't worked out on demand: until ProcessFeatureState has run, the feature counts
    // as disabled even where all its conditions hold.
    EXPECT_FALSE(feature->IsFeatureEnabled()) << "before the first refresh";
    EXPECT_EQ(feature->ProcessFeatureState(), c.state);
    EXPECT_EQ(feature->IsFeatureEnabled(), c.state == Enabled);
    EXPECT_EQ(feature->calls, c.calls);
  }
}

TEST_F(FeatureHubTest, TheFlowShowsTheButtonAndItsHandShowsOnce) {
  FeatureButton& button = AddButton();
  EXPECT_FALSE(button.GetNode().IsActive());
  FailingStep step;
  // PreProcess alone brings the inactive button to the screen, so a step whose own part fails can
  // still be used for this.
  Routines::Start(&step, step.PreProcess());
  EXPECT_TRUE(button.tutorialHand->IsActiveInHierarchy());

  button.kivoButton->onClick.Raise();
  EXPECT_FALSE(button.tutorialHand->IsActive());

  button.GetNode().Destroy();
  // Gives the destroyed node a frame to go. The hub must forget the button with it, or a later
  // lookup would return one that no longer exists.
  Step();
  EXPECT_EQ(KivoFeatureHubHelper::GetSagaButton(kType), nullptr);
  // A fresh button has no memory of the earlier one, so that the hand was shown must be remembered
  // outside it.
  EXPECT_FALSE(AddButton().tutorialHand->IsActive());
}

TEST_F(FeatureHubTest, AFailingStepIsLoggedAndCompletes) {
  int completions = 0;
  // Whoever runs the steps waits for this callback, so a failing step must still call it, and
  // exactly once: none would stall the flow and two would advance it twice.
  FailingStep().Process([&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no screen")));
}

TEST_F(FeatureHubTest, TheTimerCountsUntilThePlayerIsOut) {
  feature->isUserIn = true;
  Text& text = AddText(Scene::Root(), "", {});
  auto& animator = text.GetNode().Add<Animator>();
  animator.Add("LeagueTimerAnimation");
  text.GetNode().Add<TimerBase>(kType, text, animator);
  Step();
  EXPECT_EQ(text.GetText(), "2h");
  EXPECT_EQ(animator.StateName(), "LeagueTimerAnimation");
  feature->isUserIn = false;
  // Just over a second is enough for the timer to look at the feature again and notice that the
  // player has left.
  StepSeconds(1.1f);
  EXPECT_EQ(text.GetText(), "ENDED");
}

}  // namespace
}  // namespace lark::features
