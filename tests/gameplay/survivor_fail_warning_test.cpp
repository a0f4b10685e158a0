/*
 * Checks the warning shown when a survivor run fails, by stepping its animation and reading the
 * road's offset and the state of each station, and checks that the quit warning includes its
 * picture just while a run is in progress.
 */
#include "gameplay/survivor/survivor_fail_warning.h"

#include "engine/scene/scene.h"
#include "features/survivor/survivor_event_helper.h"
#include "kit/kit.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "support/menu_test.h"
#include "support/touch_test.h"

namespace lark::gameplay {
namespace {

using State = FailWarningSurvivorEvent::StationState;

class SurvivorFailWarningTest : public test::TouchTest {
 protected:
  // The step lets the warning run a frame before a test reads its stations.
  FailWarningSurvivorEvent& Show(int stage) {
    RectTransform& square = AddRect(AddCanvas(Scene::Root(), "Canvas"), "Square", {.size = Vec2(300)});
    FailWarningSurvivorEvent& warning = AddSurvivorFailWarning(square, stage, false);
    Step();
    return warning;
  }

  static std::vector<State> States(const FailWarningSurvivorEvent& warning) {
    std::vector<State> states;
    for (int i = 0; i < FailWarningSurvivorEvent::kStations; ++i) states.push_back(warning.StateOf(i));
    return states;
  }
};

TEST_F(SurvivorFailWarningTest, TheRoadRollsBackToTheFirstStationTurningThoseLeftBehindRedAndStartsOver) {
  FailWarningSurvivorEvent& warning = Show(3);
  // At stage 3 the first two stations are enabled and the road starts two spacings to the left.
  std::vector<State> before(FailWarningSurvivorEvent::kStations, State::Closed);
  before[0] = before[1] = State::Enabled;
  EXPECT_EQ(States(warning), before);
  EXPECT_FLOAT_EQ(warning.RoadX(), -2 * FailWarningSurvivorEvent::kSpacing);

  // One wait and then one roll for each of the two stations; the extra tenth of a second gets past
  // the end of the last roll but stays within the pause that follows.
  StepSeconds(FailWarningSurvivorEvent::kAnimationAwait + 2 * FailWarningSurvivorEvent::kAnimationDuration + 0.1f);
  EXPECT_NEAR(warning.RoadX(), 0, 0.01f);
  std::vector<State> after = before;
  after[1] = State::Closing;  // the first station is where the truck ends up
  EXPECT_EQ(States(warning), after);

  // Once the pause is over the stations are back in their first states, so the animation loops.
  StepSeconds(FailWarningSurvivorEvent::kAnimationAwaitAfterEnd);
  EXPECT_EQ(States(warning), before);
}

// There is no earlier station to roll back to. The checks are spread over three seconds so that a
// roll starting late would be noticed too.
TEST_F(SurvivorFailWarningTest, AtTheFirstStageNothingRollsAndEveryStationIsClosed) {
  FailWarningSurvivorEvent& warning = Show(1);
  for (int i = 0; i < 3; ++i) {
    StepSeconds(1);
    EXPECT_EQ(warning.RoadX(), 0);
    EXPECT_EQ(States(warning), std::vector(FailWarningSurvivorEvent::kStations, State::Closed));
  }
}

using SurvivorQuitWarningTest = test::MenuTest;

TEST_F(SurvivorQuitWarningTest, QuittingDuringARunWarnsThatTheRunIsLost) {
  OpenMenu();
  using services::FailWarningHelper;
  const std::optional<std::string> picture = FailWarningHelper::QuitTemplateName("SurvivorEvent");
  // Checked before the run begins, so that finding the picture later is owed to the change of
  // status.
  EXPECT_THAT(FailWarningHelper::GetQuitWarningPrefabs(), testing::Not(testing::Contains(picture)));

  features::SurvivorEventHelper::UpdateEventStatus(features::SurvivorEventStatus::InProgress);
  EXPECT_TRUE(FailWarningHelper::ShouldShowQuitWarning());
  EXPECT_THAT(FailWarningHelper::GetQuitWarningPrefabs(), testing::Contains(picture));
  EXPECT_THAT(FailWarningHelper::GetQuitWarningString(), testing::HasSubstr("Survivor Run"));
  // The template must also build and carry the animated warning, since a name in the list proves
  // neither.
  Node& widget = Scene::Instantiate(*picture, AddCanvas(Scene::Root(), "Quit").GetNode());
  EXPECT_NE(widget.FindInChildren<FailWarningSurvivorEvent>(), nullptr);
}

}  // namespace
}  // namespace lark::gameplay
