// What the cases in plays/ cannot say: the survivor run's post truck, the ice truck's introduction, and the counters.
#include "engine/render/camera_rig.h"
#include "engine/render/sprite_renderer.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/ice_truck.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/stage/initer.h"
#include "support/board_picture.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class SpecialVehiclesTest : public test::LevelTest {
 protected:
  static GameManager& Rules() { return GameManager::Get(); }

  // Each tap is played out before the next. Tests that need something still in motion call TapCell
  // themselves.
  void Play(std::initializer_list<glm::ivec2> cells) {
    for (const glm::ivec2& cell : cells) {
      TapCell(cell);
      Settle();
    }
  }
};

// The ice truck stands at x = 1 and eight cars at x = 3 to 17. All face right, so they can only
// leave from the right end inwards.
constexpr const char* kIceQueue = "# IS> # VS> # VS> # VS> # VS> # VS> # VS> # VS> # VS> #";

TEST_F(SpecialVehiclesTest, BombsAreCountedAsDefusedOrExploded) {
  // Both values of the setting must lead to the same counts, which add up to the three bombs on
  // the board.
  for (const int kind : {-1, 0}) {
    SetPref("BombTruckEnabled", kind);
    StartLevel("# VS> # BS1>{move_count=1} # BS1>{move_count=2} # BS1>{move_count=1} #", 9);
    Play({{7, 0}, {5, 0}, {3, 0}});
    EXPECT_EQ(Rules().stats.destroyedBombCount, 2);
    EXPECT_EQ(Rules().stats.explodedBombCount, 1);
    EXPECT_EQ(Rules().stats.usedMovesForBomb, 2);
    Quit();
  }
}

TEST_F(SpecialVehiclesTest, ALiftedBombCountsAsClearedToo) {
  // The stones keep the bomb from driving out, so the lift is its only way off. It counts both as
  // lifted and as cleared.
  StartLevel("# VS> # BS1>{move_count=1} O", 9);
  InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 1);
  Tap("Hud/Booster1");
  Play({{3, 0}});
  EXPECT_EQ(Rules().stats.bombRemovedWithHelicopter, 1);
  EXPECT_EQ(Rules().stats.destroyedBombCount, 1);
}

TEST_F(SpecialVehiclesTest, TheIceIntroductionChoosesTheTargetsAndHearsOfTheThrow) {
  StartLevel(kIceQueue, 0);
  std::string heard;
  // The targets are given as indices, and vehicle i of this queue stands at x = 2 * i + 1: index 1
  // is the car at 3, index 5 the one at 11.
  IceTruck::SetTutorial({Rules(), {1, 5}, [&] { heard += "start "; }, [&] { heard += "frozen"; }});
  Play({{17, 0}, {15, 0}});
  // The third move sets off the throw. The start is reported at once, but no car counts as frozen
  // until the ice has landed.
  TapCell({13, 0});
  EXPECT_EQ(heard, "start ");
  EXPECT_TRUE(Oracle::FrozenCars().empty());
  Settle();
  EXPECT_EQ(heard, "start frozen");
  EXPECT_EQ(Oracle::FrozenCars(), (std::vector<Ref<Vehicle>>{VehicleAt({3, 0}), VehicleAt({11, 0})}));
  EXPECT_EQ(Rules().stats.frozenVehicleCount, 2);
}

// Seen from above, each light of the counter stands apart, so that they can be counted, and none covers the arrow.
TEST_F(SpecialVehiclesTest, TheIceCountersLightsCanBeCountedAndLeaveTheArrowClear) {
  StartLevel(kIceQueue, 0);
  // Corners run from -1 to 1 on both axes of the sprite, with {0, 0} as its middle. Dropping the
  // height gives the view from above.
  const auto ground = [](const SpriteRenderer& sprite, Vec2 corner) {
    const Vec3 world = sprite.GetNode().ToWorld(Vec3(corner * sprite.size / 2.f, 0));
    return Vec2(world.x, world.z);
  };
  std::vector<std::pair<Vec2, float>> lights;  // Middle and radius, rims included.
  const SpriteRenderer* arrow = nullptr;
  for (const SpriteRenderer* sprite : VehicleAt({1, 0})->GetNode().FindAllInChildren<SpriteRenderer>()) {
    if (sprite->GetNode().name == "Arrow") arrow = sprite;
    const Vec2 middle = ground(*sprite, Vec2(0));
    if (sprite->GetNode().name == "Rim") lights.emplace_back(middle, glm::distance(middle, ground(*sprite, {1, 0})));
  }
  ASSERT_EQ(lights.size(), 3u);
  ASSERT_TRUE(arrow);
  for (size_t i = 0; i < lights.size(); ++i) {
    for (size_t j = i + 1; j < lights.size(); ++j) {
      // Two circles are apart when their middles are at least both radii from each other. Rims may
      // overlap by 0.05.
      EXPECT_GE(glm::distance(lights[i].first, lights[j].first), lights[i].second + lights[j].second - 0.05f);
    }
    float nearest = std::numeric_limits<float>::max();
    // This walks all four edges of the arrow at 17 points each. The step is a power of two, so t
    // reaches 1 exactly and the corners are included.
    for (float t = -1; t <= 1; t += 0.125f) {
      for (const Vec2& edge : {Vec2(t, -1), Vec2(t, 1), Vec2(-1, t), Vec2(1, t)}) {
        nearest = std::min(nearest, glm::distance(lights[i].first, ground(*arrow, edge)));
      }
    }
    EXPECT_GT(nearest, lights[i].second) << "on the arrow";
  }
}

TEST_F(SpecialVehiclesTest, AThrowThatIsCutShortLeavesNoIceAndHoldsNothing) {
  StartLevel(kIceQueue, 0);
  // Three moves set off the throw, and after 0.3 seconds its ice is still in the air. The cars at
  // x = 3 to 11 are left.
  const auto startThrow = [&] {
    Play({{17, 0}, {15, 0}});
    TapCell({13, 0});
    Wait(0.3f);
    ASSERT_FALSE(IceTruck::IsAllIcesReached());
  };
  startThrow();
  TapCell({11, 0});  // Five are left: the truck closes.
  // Checked before anything settles: the throw must count as over the moment the truck closes, and
  // its ice must not freeze a car later.
  EXPECT_TRUE(IceTruck::IsAllIcesReached());
  Settle();
  EXPECT_EQ(Rules().stats.frozenVehicleCount, 0);

  Restart();
  startThrow();
  Restart();
  // The question is put to the class and not to one truck, so a throw cut off by a restart must
  // not leave the new level waiting for its ice.
  EXPECT_TRUE(IceTruck::IsAllIcesReached());
}

// The least that a run does: it moves on to the second board, and notes its end.
class PostTruckTest : public SpecialVehiclesTest {
 protected:
  struct Run : SurvivorAdapter {
    int ActiveStage() const override { return stage; }
    void OnLevelEnd() override {
      // The stage goes up first, so that ActiveStage already names the new board while InitLevel
      // sets it up.
      ++stage;
      Rules().GetActiveLevelHandler().InitLevel(false);
    }
    bool ShouldShowAd() const override { return takesBreak; }
    void UpdateMoveText(const std::string& text) override { moveText = text; }
    void OnRunWon() override { end += "won "; }
    void PlayCompleteAnimations(bool) override { end += "celebrated"; }

    int stage = 1;
    bool takesBreak = false;
    std::string moveText;
    // Collects the calls in order, so one comparison shows both what was called and when.
    std::string end;
  } run;

  // The plain level only brings the game up. The adapter, both boards and the game type must be in
  // place before Restart, which then begins the run with them.
  void StartRun(std::string_view first, std::string_view second) {
    StartLevel("# VS> #", 9);
    SurvivorAdapter::Install(run);
    SetContent("Stage1", test::LevelFromPicture(first));
    SetContent("Stage2", test::LevelFromPicture(second));
    LevelAddressableHelper::SetCustomLevelLoader([] { return std::vector<std::string>{"Stage1", "Stage2"}; });
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::SurvivorMode);
    Restart();
    ShowBoard();
  }

  // Stands in for the journey to a board: it puts the camera near the board's own position and
  // reports it as shown. Needed again after each change of board.
  void ShowBoard() {
    LevelHandler& board = Rules().GetActiveLevelHandler();
    Initer::Get().GetVirtualCamera().GetNode().SetPosition(board.GetCameraPosition() - Vec3(10, 0, 30));
    board.OnLevelShown();
    Wait(1);
  }

  static PostTruck& Truck() { return *Rules().GetActiveLevelHandler().Data().postTruck; }
};

TEST_F(PostTruckTest, WaitsForEveryoneOnBothBoardsAndCostsNoMove) {
  constexpr const char* kBoard = R"(
    .  #     TS1^{group=0}  .
    .  #     #              .
    .  #     #              .
    .  PS1^  TCS^{group=0}  VS^
    .  #     #              #)";
  StartRun(kBoard, kBoard);
  Snapshot("post_truck");
  for (const int stage : {1, 2}) {
    SCOPED_TRACE(stage);
    const LevelGenerationData& board = Rules().GetActiveLevelHandler().Data();
    EXPECT_LT(glm::distance(Truck().GetNode().Position(), board.postTruckPosition), 0.01f);
    // The post truck is tapped before and after the car leaves. Both taps are refused and free, so
    // only the car's move is taken: 9 - 1 = 8.
    Play({{1, 1}, {3, 1}, {1, 1}});
    EXPECT_FALSE(Truck().isRoadOpen);
    EXPECT_EQ(MovesLeft(), 8);

    // The last to go is a carrier, which no tap reports.
    Play({{2, 1}});
    ASSERT_TRUE(Truck().isRoadOpen);
    Snapshot("post_truck_open");
    Play({{1, 1}});
    if (stage == 1) ShowBoard();
  }
  // Each board starts again with nine moves. The car and the carrier take one each, the post truck
  // none.
  EXPECT_EQ(MovesLeft(), 7);
  EXPECT_EQ(run.end, "won celebrated");
}

TEST_F(PostTruckTest, ItsTapCountsForNeitherBombNorIceOnTheNextBoard) {
  StartRun(". # #\n . PS1^ VS^\n . # #",
           ". # # # # # # #\n . PS1^ BS1^{move_count=1} IS^ VS^ VS^ VS^ VS^\n . # # # # # # #");
  Play({{2, 1}});
  WaitUntil([] { return Truck().isRoadOpen; }, "the barrier opens");
  Play({{1, 1}});
  ASSERT_EQ(run.stage, 2);
  // A tap counted here would leave eight moves, bring the throw down to two and use up the bomb's
  // single move.
  EXPECT_EQ(MovesLeft(), 9);
  EXPECT_EQ(VehicleAt({3, 1})->GetNode().Get<IceTruck>().MovesUntilThrow(), 3);
}

TEST_F(PostTruckTest, ABreakPutsAFillingStationBesideItsRoad) {
  constexpr const char* kBoard = R"(
    .  #     #    .
    .  PS1^  VS^  .
    .  #     #    .)";
  StartRun(kBoard, kBoard);
  run.takesBreak = true;
  // Taken before the change of board, after which Data() describes the next one. The houses on the
  // right of the road make room for the station.
  const Ref<Node> houses = Rules().GetActiveLevelHandler().Data().roadRightEnvironment;
  Play({{2, 1}});
  WaitUntil([] { return Truck().isRoadOpen; }, "the barrier opens");
  Play({{1, 1}});
  EXPECT_EQ(run.stage, 2);
  EXPECT_FALSE(houses->IsActive());
  Initer::Get().GetVirtualCamera().GetNode().SetPosition(houses->Position() + Vec3(10, 70, -12));
  Step();
  Snapshot("break_area");
}

TEST_F(PostTruckTest, GoesWhileTheLastCarIsStillBeingLifted) {
  constexpr const char* kBoard = R"(
    .  #     #
    .  PS1^  VS^
    .  #     #)";
  StartRun(kBoard, kBoard);
  Tap("Hud/Booster1");
  TapCell({1, 1});
  // The post truck cannot be lifted, and the refused tap leaves the booster armed for the car
  // tapped next.
  EXPECT_FALSE(Truck().isBeingPickedUp);
  TapCell({2, 1});
  WaitUntil([] { return Truck().isRoadOpen; }, "the barrier opens");
  TapCell({1, 1});
  // Checked without settling: the truck's tap must lead straight on to the second board, though
  // the lift is still running.
  EXPECT_EQ(run.stage, 2);
  Settle();
  // During a run the moves are shown through the adapter, and the level's own display stays
  // hidden.
  EXPECT_FALSE(Shows("moves:") || CanTap("Hud/Settings"));
  EXPECT_EQ(run.moveText, "9");
}

}  // namespace
}  // namespace lark::gameplay
