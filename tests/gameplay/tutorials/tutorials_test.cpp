/*
 * Plays levels 1 and 2 and small drawn boards by touch, and checks what the introductions, the
 * pointing hand and the walkthroughs let through. A walkthrough test opens an element on the level
 * about to start, closes its card, shows that other taps do nothing, and then taps where the hand
 * points. The moves counter is the main evidence, since a refused tap must cost nothing. Pictures
 * are read from the bottom row up, so cell {1, 0} is the second column of the last line.
 */
#include <gmock/gmock.h>

#include "engine/core/enum_names.h"
#include "engine/ui/canvas.h"
#include "framework/screens/kivo_button.h"
#include "gameplay/boosters/booster_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/stage/tutorial_hand.h"
#include "gameplay/tutorials/generic_tutorial.h"
#include "gameplay/tutorials/intro_popup_manager.h"
#include "gameplay/tutorials/walkthroughs.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class TutorialTest : public test::LevelTest {
 protected:
  // The entry has to be in openLevels before StartLevel, because the card comes up with the level.
  // The 20 moves are the base from which the tests count down, as in 20 - 4 = 16 for the bomb
  // walkthrough.
  void Introduce(Element element, std::string_view picture) {
    openLevels[std::to_string(static_cast<int>(element))] = kLevelIndex;
    StartLevel(picture, 20);
    Snapshot("intro_" + EnumName(element));
  }

  static TutorialHand* Hand() { return Scene::FindActive<TutorialHand>(); }
  // The hand's position is a world point, while TapAt wants a fraction of the viewport, so the
  // screen position is divided by the full canvas size: half the width becomes 0.5. A failed
  // assertion leaves only this helper, and the calling test goes on without that tap.
  void FollowHand() {
    ASSERT_TRUE(Hand());
    TapAt(Canvas::WorldToScreen(Hand()->GetNode().Position()) / (Canvas::Size() * Canvas::PixelsPerUnit()));
    Settle();
  }

  // Neither that vehicle nor a booster answers.
  void ExpectRefused(glm::ivec2 cell) {
    // The count is taken first, so one comparison covers both the tap on the cell and the booster.
    // A booster that can be tapped must still not become active.
    const int moves = MovesLeft();
    TapCell(cell);
    if (CanTap("Hud/Booster1")) Tap("Hud/Booster1");
    EXPECT_EQ(MovesLeft(), moves);
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::None);
  }
};

TEST_F(TutorialTest, TheHandWinsTheFirstTwoLevelsWithoutACrash) {
  SkipConsent();
  for (const int level : {1, 2}) {
    SetPref("MainLevelIndex", level);
    Launch();
    Settle();
    Snapshot(fmt::format("tutorial_{}", level));
    EXPECT_EQ(Shows("Tap a car"), level == 1);
    // Each round must take exactly one vehicle off. After a tap that only led to a crash, the next
    // round would find left + 1 vehicles and the assertion would end the test.
    for (int left = VehiclesLeft(); left > 0; --left) {
      ASSERT_EQ(VehiclesLeft(), left);
      FollowHand();
    }
    Wait(1.5f);
    Snapshot("tutorial_won");
    EXPECT_FALSE(Hand() || Shows("Tap a car"));
    Quit();
  }
}

TEST_F(TutorialTest, TheHandPassesOverACarThatWasSentOffEarly) {
  SkipConsent();
  Launch();
  Settle();
  const Vec3 first = Hand()->GetNode().Position();
  const Coord second = Oracle::FindVehicle(2)->GetCoord();
  TapCell({second.x, second.y});
  Settle();
  EXPECT_EQ(Hand()->GetNode().Position(), first);
  // One car has gone ahead of its turn, so two taps have to finish the board. Neither may be spent
  // on the place that the departed car has left.
  FollowHand();
  FollowHand();
  EXPECT_EQ(VehiclesLeft(), 0);
}

TEST_F(TutorialTest, EveryElementIsIntroducedOnceAndNoneLocksABoardWithoutIt) {
  // Starting from an empty object, the loop puts every element on the same level. Their cards then
  // wait for each other, and each Restart has to bring the next one in enum order.
  openLevels = Json::object();
  for (const Element element : EnumValues<Element>()) openLevels[EnumName(element)] = kLevelIndex;
  StartLevel("# VS> # VS> #", 5);
  for (const Element element : EnumValues<Element>()) {
    SCOPED_TRACE(EnumName(element));
    Snapshot("popup_" + EnumName(element));
    EXPECT_TRUE(IntroPopUpManager::IsElementIntroShown(element));
    Tap("Hud/Continue");
    // Closing the card is free and the tap on {3, 0} costs one, so the count goes 5, 5, 4. Restart
    // puts it back to 5 for the next element.
    EXPECT_EQ(MovesLeft(), 5);
    TapCell({3, 0});
    EXPECT_EQ(MovesLeft(), 4);
    Restart();
  }
  EXPECT_FALSE(CanTap("Hud/Continue"));
}

// The helicopter's card covered the board's cells that lie under its button, the hint's those under its text.
TEST_F(TutorialTest, ATouchOnTheBoardOrTheCardClosesAnIntroductionAndMovesNothing) {
  struct Case {
    Element element;
    Vec2 at;  // in the viewport
  };
  // Each case is a run of its own, ended by Quit. The unchanged 20 moves show that the touch which
  // closes the card does not also reach the board beneath it.
  for (const auto& [element, at] : {Case{Element::Helicopter, {0.5f, 0.12f}}, Case{Element::Hint, {0.5f, 0.12f}},
                                    Case{Element::Pedestrian, {0.5f, 0.5f}}}) {
    SCOPED_TRACE(EnumName(element));
    Introduce(element, "# VS> # VS> #");
    ASSERT_TRUE(CanTap("Hud/Continue"));
    TapAt(at);
    Settle();
    EXPECT_FALSE(CanTap("Hud/Continue"));
    EXPECT_EQ(MovesLeft(), 20);
    Quit();
  }
}

TEST_F(TutorialTest, ABoosterCanBeTriedThroughItsIntroduction) {
  Introduce(Element::Helicopter, "# VS> # VS> #");
  EXPECT_TRUE(IntroPopUpManager::IsIntroLevel(Element::Helicopter));
  EXPECT_EQ(IntroPopUpManager::GetOpenLevel(Element::Hint), 3);
  EXPECT_ANY_THROW(IntroPopUpManager::GetOpenLevel(Element::Stop));
  EXPECT_FALSE(CanTap("Hud/Booster2"));
  // This tap only closes the card. Two cars stand, and the booster takes the one at {1, 0}, which
  // leaves 1; had this tap sent its car off as well, none would be left.
  TapCell({3, 0});
  Tap("Hud/Booster1");
  EXPECT_FALSE(CanTap("Hud/Continue"));
  TapCell({1, 0});
  EXPECT_EQ(VehiclesLeft(), 1);
}

TEST_F(TutorialTest, TheBombWalkthroughClearsTheTrucksWay) {
  Introduce(Element::BombTruck,
            "# BS1>{move_count=4} # VS> # VS> #\n"
            "# VS>                # #   # #   #");
  TapAt({0.5f, 0.05f});
  Settle();
  // Three taps of the hand and the last one on {1, 0} clear four vehicles for four moves, 20 - 4 =
  // 16. The car at {1, 0} has its row to itself, so it is the walkthrough that holds it back until
  // the hand is gone.
  for (int step = 0; step < 3; ++step) {
    ExpectRefused({1, 0});
    if (step == 1) Snapshot("walk_bomb");
    FollowHand();
  }
  EXPECT_FALSE(Hand());
  TapCell({1, 0});
  Settle();
  EXPECT_TRUE(win);
  EXPECT_EQ(MovesLeft(), 16);
}

TEST_F(TutorialTest, TheIceWalkthroughFreezesItsThreeCars) {
  Introduce(Element::IceTruck,
            "# VS> # VS> # VS> #\n"
            "# VS> # VS> # VS> #\n"
            "# VS> # IS_ # VS> #");
  Tap("Hud/Continue");
  for (int step = 0; step < 3; ++step) {
    ExpectRefused({3, 2});
    FollowHand();
  }
  Snapshot("walk_ice");
  for (const int id : {1, 4, 5}) EXPECT_TRUE(Oracle::FindVehicle(id)->IsFrozen()) << id;
  // The hand stays in charge after the freezing and still has two taps to show. With the three
  // before them that makes 20 - 5 = 15, as the refused taps are free.
  ExpectRefused({1, 2});
  FollowHand();
  FollowHand();
  EXPECT_EQ(MovesLeft(), 15);
  EXPECT_FALSE(Hand());
}

// Each tap of the walkthrough lowers a bollard that opens a way; its partner rises on a road that nobody needs.
TEST_F(TutorialTest, ThePressWalkthroughLowersTheTwoRaisedBollardsInTurn) {
  Introduce(Element::Press,
            ". .   . HPF{group=1} .\n"
            ". .   . HPF{group=0} .\n"
            "# VS> # HPS{group=0} #\n"
            "# VS> # HPS{group=1} #");
  Tap("Hud/Continue");
  for (int step = 0; step < 2; ++step) {
    // The flag must stay false until the second bollard is down. Two taps on bollards and two cars
    // sent off then give 20 - 4 = 16.
    EXPECT_FALSE(PressTutorialManager::GetIsPressTutorialShown());
    ExpectRefused({1, 0});
    FollowHand();
    if (step == 0) Snapshot("walk_press");
  }
  EXPECT_TRUE(PressTutorialManager::GetIsPressTutorialShown());
  TapCell({1, 0});
  TapCell({1, 1});
  EXPECT_EQ(VehiclesLeft(), 0);
  EXPECT_EQ(MovesLeft(), 16);
}

// A pair's second tap would only raise the first again, for a move.
TEST_F(TutorialTest, APairOfBollardsGetsNoWalkthrough) {
  Introduce(Element::Press,
            "# VS> # HPS{group=0} # HPF{group=0} #\n"
            "# VS> # #            # #            #");
  Tap("Hud/Continue");
  Settle();
  EXPECT_FALSE(Hand());
  // Both bollards belong to group 0 and stand in the same row, so lowering the one at {3, 1}
  // raises the one at {5, 1}. The move is spent, 20 to 19, but the car at {1, 1} is still shut in
  // and both vehicles remain.
  TapCell({3, 1});
  EXPECT_EQ(MovesLeft(), 19);
  TapCell({1, 1});
  EXPECT_EQ(VehiclesLeft(), 2);
}

TEST_F(TutorialTest, TheFirstSwapIsPaidWhenItsMoveReachesTheCounter) {
  Introduce(Element::CarJumper,
            "# VS>+CJC{car_jumper_index=0} #\n"
            ". CJ{car_jumper_index=0}      .\n"
            "# VS>+CJC{car_jumper_index=0} #");
  Tap("Hud/Continue");
  TapCell({1, 0});
  Wait(0.5f);
  Snapshot("walk_jumper");
  TapCell({1, 1});
  Wait(0.5f);
  // Half a second after the swap the counter still reads 20. The charge lands later, and only one
  // of the two taps is charged.
  EXPECT_EQ(MovesLeft(), 20);
  Settle();
  EXPECT_TRUE(Shows("moves: 19"));
  EXPECT_FALSE(Shows("-1"));
}

TEST_F(TutorialTest, TheSwapButtonIsAButtonThatAScriptCanFindAndTap) {
  Introduce(Element::CarJumper,
            "# VS>+CJC{car_jumper_index=0} #\n"
            ". CJ{car_jumper_index=0}      .\n"
            "# VS>+CJC{car_jumper_index=0} #");
  // Under the introduction's card a touch would not reach it.
  EXPECT_THAT(State().buttons, testing::Not(testing::Contains("Board/CarJumper@1,1")));
  Tap("Hud/Continue");
  EXPECT_THAT(State().buttons, testing::Contains("Board/CarJumper@1,1"));
  Tap("Board/CarJumper@1,1");
  Settle();
  EXPECT_TRUE(Shows("moves: 19"));
}

TEST_F(TutorialTest, TheGenericHandPointsAndTheOverlayClosesOnItsOwnTerms) {
  StartLevel("# VS> # VS> #", 5);
  const Vec3 car = VehicleAt({3, 0})->GetNode().Position();
  // The hand is given a fixed point and not a vehicle, so the test takes it away itself with
  // DisableHand.
  GenericTutorialManager::Instance()->EnableHand(car, GridTutorialActionType::LeftSwipe);
  FollowHand();
  EXPECT_EQ(VehiclesLeft(), 1);
  GenericTutorialManager::Instance()->DisableHand();
  EXPECT_FALSE(Hand());

  int closings = 0;
  auto& overlay = Scene::Root().AddChild("Overlay").Add<UITutorial>();
  // With a button passed in, a touch elsewhere must not close the overlay; without one, a touch in
  // the middle does. Both callbacks share the counter, so the final 2 also shows that the first
  // one did not run again.
  overlay.EnableTutorial([&] { ++closings; }, &Scene::Root().FindChild("Hud/Settings")->Get<KivoButton>());
  TapAt({0.5f, 0.7f});
  EXPECT_EQ(closings, 0);
  Tap("Hud/Settings");
  EXPECT_EQ(closings, 1);
  overlay.EnableTutorial([&] { ++closings; });
  TapAt({0.5f, 0.5f});
  EXPECT_EQ(closings, 2);
}

}  // namespace
}  // namespace lark::gameplay
