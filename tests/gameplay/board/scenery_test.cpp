/*
 * Lays roads, sidewalks and props for small drawn boards and reads back which pieces the pools
 * have handed out. The fixture loads the game scene and fills the pools; most tests then build a
 * board with BoardOf, run the road stages or the environment handler on it, and look up the pieces
 * of one type. Pieces laid earlier in a test stay in use until the pools are reset, so a second
 * board adds to those of the first. Positions are compared in cells, the bottom row of a picture
 * being y 0.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <limits>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "framework/levels/game_controller_data.h"
#include "gameplay/board/environment_handler.h"
#include "gameplay/board/extended_trail_handler.h"
#include "gameplay/board/road_end_handler.h"
#include "gameplay/models/props.h"
#include "gameplay/models/scenery.h"
#include "gameplay/pool/pool_manager.h"
#include "support/board_picture.h"
#include "support/framework_test.h"

namespace lark::gameplay {
namespace {

using enum PoolObjectType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

LevelGenerationData BoardOf(std::string_view picture, int index = 0) {
  // Boards of a run follow one another along z, kLevelRadius apart; index 0 starts at the origin.
  return {LevelFile::Parse(test::LevelFromPicture(picture)), {0, 0, kLevelRadius * index}, index};
}

void LayRoads(LevelGenerationData& board) {
  // The handler is gone when this function returns. What the tests look at afterwards lives in the
  // board and in the pools.
  LevelRoadExtendedTrailHandler roads(board);
  roads.GenerateRoads();
  roads.ProcessMiddleSigns();
  roads.GenerateExtendedRoads();
}

std::vector<Node*> InUse(PoolObjectType type) {
  std::vector<Node*> nodes;
  for (PoolObjectBase* object : Scene::Persistent().FindAllInChildren<PoolObjectBase>()) {
    // The walk also meets free pool objects, so those ready for reuse are left out.
    if (object->GetPoolObjectType() == type && !object->IsReadyToReuse()) nodes.push_back(&object->GetNode());
  }
  return nodes;
}

// Each as "x,y yaw" in cells, with its length in cells if it is stretched.
std::vector<std::string> Placed(PoolObjectType type) {
  std::vector<std::string> pieces;
  for (const Node* node : InUse(type)) {
    const Vec3 cell = node->Position() / kCellOffset;
    pieces.push_back(fmt::format("{:.4g},{:.4g} {}", cell.x, cell.z, RoundToInt(node->Euler().y) % 360));
    if (node->LocalScale().z != 1) pieces.back() += fmt::format(" x{}", node->LocalScale().z);
  }
  return pieces;
}

class SceneryTest : public test::FrameworkTest {
 protected:
  SceneryTest() {
    Load(SceneType::Game);
    PoolData rows;
    for (const auto add : {AddRoadRows, AddPropRows, AddSurvivorSceneryRows}) add(rows);
    PoolManager::InitPool(rows);
  }
};

TEST_F(SceneryTest, EachSideOfTheRoadGetsTheFirstSidewalkThatFitsIt) {
  LevelGenerationData board = BoardOf(R"(
      . # . # . . .
      # # # # # # .
      . # . # . . .
      # # # # # # .
      . # . . . # .)");
  LayRoads(board);
  EXPECT_THAT(Placed(SidewalkOutPrefab), ElementsAre("5,3 90"));
  EXPECT_THAT(Placed(SidewalkCornerPrefab), ElementsAre("5,1 0"));
  // The outer pieces stand on cells without a road and are chosen by the roads beside them: 2,2
  // has one on all four sides and gets the circle, 0,2 has three, and 0,0 has two.
  EXPECT_THAT(Placed(SidewalkOuterCirclePrefab), ElementsAre("2,2 0"));
  EXPECT_THAT(Placed(SidewalkOuterThreeSidePrefab), ElementsAre("0,2 90", "2,4 180", "4,2 270"));
  EXPECT_THAT(Placed(SidewalkOuterTurnPrefab), ElementsAre("0,0 180", "0,4 270", "2,0 90", "4,0 180", "4,4 0"));
  EXPECT_THAT(Placed(SidewalkStraightPrefab), ElementsAre("3,1 0", "5,0 270"));
  // One road for each # in the picture: 2 + 6 + 2 + 6 + 2.
  EXPECT_EQ(board.roads.size(), 18u);
}

TEST_F(SceneryTest, ARoundaboutGetsNoSidewalksAndEachBoardKeepsItsOwnPieces) {
  constexpr std::string_view kPicture = R"(
      . . # . .
      . . . . .
      . . AR{up=red,down=blue,left=pink,right=purple} . .
      . . . . .
      . . # . .)";
  LevelGenerationData first = BoardOf(kPicture), second = BoardOf(kPicture, 1);
  LayRoads(first);
  EXPECT_THAT(Placed(SidewalkCornerPrefab), IsEmpty());
  // These four belong to the two streets at 2,0 and 2,4, one on either side of each; the ring
  // between them adds none.
  EXPECT_THAT(Placed(SidewalkStraightPrefab), ElementsAre("2,0 90", "2,0 270", "2,4 90", "2,4 270"));
  LayRoads(second);
  // The pools are not reset between the boards, so this fails if the second board takes over a
  // piece that the first still uses.
  EXPECT_EQ(first.roads.at({2, 2})->Position().z, 2 * kCellOffset);
}

TEST_F(SceneryTest, RoadsRunOnPastTheBorderAtTheSameLengthWhenTheirPiecesAreReused) {
  // The second round draws on pieces that the first has already stretched. A length multiplied
  // onto the old scale, instead of set afresh, would show here.
  for (int attempt = 0; attempt < 2; ++attempt) {
    PoolManager::ResetPools();
    LevelGenerationData board = BoardOf(R"(
        . R1> R1< .
        . T   T   #
        . R1> R1< .)");
    LayRoads(board);
    // The pieces join without a gap. The street ends at 3.5, the edge of cell 3; a length of 7
    // centred on 7 covers 3.5 to 10.5, and 24 centred on 22.5 goes on to 34.5.
    EXPECT_THAT(Placed(TrailingRoadSingle), ElementsAre("7,1 90 x7", "22.5,1 90 x24"));
    EXPECT_THAT(Placed(TrailingRoadDouble), ::testing::IsSupersetOf({"1,-4 180 x7", "2,-4 0 x7", "1,6 180 x7"}));
    EXPECT_THAT(Placed(RoadMid), UnorderedElementsAre("1.5,0 0", "1.5,0 0", "1.5,2 0", "1.5,2 0"));
  }
}

// A level loads in time that grows with its file. Ten times the props take about ten times as long; a scan for each
// prop, in the reading or in the pools, makes it a hundred.
TEST_F(SceneryTest, TenTimesThePropsTakeAboutTenTimesAsLongToLoad) {
  const auto secondsToLoad = [](int props) {
    Json tiles = Json::array();
    for (int i = 0; i < props; ++i) {
      // Places repeat after 10,000 props, the number of cells on a 100 by 100 board, so the large
      // load puts four props on each cell.
      tiles.push_back({{"TN", "LevelProps1x1VAR3"}, {"x", i % 100}, {"y", i / 100 % 100}, {"r", 0}});
    }
    const std::string text = Json{{"W", 100}, {"H", 100}, {"T", tiles}}.dump();
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) {
      // The reset frees the props of the run before and stays outside the measured time. Keeping
      // the best of three runs lessens the effect of other work on the machine.
      PoolManager::ResetPools();
      const auto start = std::chrono::steady_clock::now();
      LevelGenerationData board(LevelFile::Parse(text), {}, 0);
      LevelEnvironmentHandler(board).GenerateEnvironments();
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  };
  const double small = secondsToLoad(4000), large = secondsToLoad(40000);
  EXPECT_LT(large / small, 30) << small << " s for 4,000 props, " << large << " s for 40,000";
}

TEST_F(SceneryTest, ASurvivorRunJoinsItsBoardsAndEndsEveryOtherRoad) {
  GameControllerData::SetActiveGameType(GameType::SurvivorMode);
  for (const int index : {0, 1}) {
    LevelGenerationData board = BoardOf(R"(
        . R1> R1< .
        # T   T   .
        . R1> R1< .)",
                                        index);
    board.postTruckRoute = Route{.coords = {{1, 1}, {1, 2}}};
    board.postTruckPosition = board.GetSpawnPos(Coord{1, 1});
    LayRoads(board);
    if (index == 1) {
      // The second board is the last of the run. It skips the checks below because the pools hold
      // the pieces of both boards by then, and those lists describe the first board alone.
      EXPECT_EQ(board.survivorRoadEnd->Position(), Vec3(24.5f, 0, 580));
      continue;
    }
    // Above the first board the road is 55 cells long instead of 7: centred on 30, it runs from
    // the board's edge at 2.5 to 57.5.
    EXPECT_THAT(Placed(TrailingRoadSurvivorDouble),
                ElementsAre("1,-4 180 x7", "1,30 180 x55", "2,-4 0 x7", "2,30 0 x55"));
    EXPECT_EQ(board.roadLeftEnvironment->Position(), Vec3(2.5f, 0, 220));
    EXPECT_EQ(board.roadRightEnvironment->Position(), Vec3(11.5f, 0, 220));
    EXPECT_NE(board.roadLeftEnvironment->Get<MeshRenderer>().mesh,
              board.roadRightEnvironment->Get<MeshRenderer>().mesh);
  }
  // Called once, after both boards are laid, since it closes roads across the whole run.
  LevelRoadEndHandler::GenerateRoadEnds();
  EXPECT_EQ(InUse(CloudsVertical).size(), 4u);
  // Both ends belong to the street at 0,1, whose trailing piece stops at -7.5. On the second board
  // y is 1 plus kLevelRadius in cells, which gives 78.78.
  EXPECT_THAT(Placed(RoadEndSingleSurvivor), ElementsAre("-8,1 90", "-8,78.78 90"));
  EXPECT_THAT(Placed(RoadEndDoubleRoad), ElementsAre("1.5,-8 0")) << "none where the truck enters the second board";
}

TEST_F(SceneryTest, APropStandsInTheMiddleOfItsGroupAndLiesAlongIt) {
  LevelGenerationData board = BoardOf(R"(
      LevelProps2x2VAR1{group=7} LevelProps2x2VAR1{group=7} LevelProps1x2VAR1{group=2} LevelProps1x2VAR1{group=2}
      LevelProps2x2VAR1{group=7} LevelProps2x2VAR1{group=7} LevelProps1x1VAR3          LevelProps1x1VAR3>)");
  LevelEnvironmentHandler(board).GenerateEnvironments();
  // The group covers columns 0 and 1 and rows 0 and 1, so four tiles give one prop at their
  // middle, 0.5,0.5.
  EXPECT_THAT(Placed(LevelProps2x2VAR1), ElementsAre("0.5,0.5 180"));
  // A prop without an arrow has a yaw of 180, and the arrow to the right adds 90.
  EXPECT_THAT(Placed(LevelProps1x1VAR3), ElementsAre("2,0 180", "3,0 270"));
  EXPECT_THAT(Placed(LevelProps1x2VAR1), ElementsAre("2.5,1 0"));
  // The node itself keeps a yaw of 0; its child is turned so that the prop lies along x, the
  // direction in which its two cells are laid. Either way round is accepted.
  EXPECT_NEAR(std::abs(InUse(LevelProps1x2VAR1).at(0)->Child(0).Forward().x), 1, 0.001f);
}

// The level tool chooses each landmark for its district, so the board places it as named.
TEST_F(SceneryTest, ALandmarkStandsAsTheLevelNamesIt) {
  LevelGenerationData board = BoardOf(R"(
      LevelProps2x3VAR2{group=0} LevelProps2x3VAR2{group=0} LevelProps3x3VAR1{group=1} LevelProps3x3VAR1{group=1} LevelProps3x3VAR1{group=1}
      LevelProps2x3VAR2{group=0} LevelProps2x3VAR2{group=0} LevelProps3x3VAR1{group=1} LevelProps3x3VAR1{group=1} LevelProps3x3VAR1{group=1}
      LevelProps2x3VAR2{group=0} LevelProps2x3VAR2{group=0} LevelProps3x3VAR1{group=1} LevelProps3x3VAR1{group=1} LevelProps3x3VAR1{group=1})");
  LevelEnvironmentHandler(board).GenerateEnvironments();
  // Six tiles of one group make a single landmark, and the nine of the other group do the same.
  EXPECT_EQ(InUse(LevelProps2x3VAR2).size(), 1u);
  EXPECT_EQ(InUse(LevelProps3x3VAR1).size(), 1u);
}

TEST_F(SceneryTest, TheBuildingsOfADistrictChooseItsGround) {
  // VAR5 does not settle the ground by itself: it appears in the first district, which gets none,
  // and in the second, where VAR14 stands beside it.
  const struct {
    const char* picture;
    std::optional<PoolObjectType> ground;
  } kCases[] = {
      {"# LevelProps1x1VAR5 LevelProps1x2VAR1{group=0} LevelProps1x2VAR1{group=0}", std::nullopt},
      {"# LevelProps1x1VAR5 LevelProps1x1VAR14", GroundWorks},
      {"# LevelProps1x1VAR13 LevelProps1x1VAR1", GroundCentre},
      {"# LevelProps1x2VAR8{group=0} LevelProps1x2VAR8{group=0}", GroundParkland},
  };
  for (const auto& [picture, ground] : kCases) {
    EXPECT_EQ(DistrictGround(LevelFile::Parse(test::LevelFromPicture(picture))), ground) << picture;
  }
}

TEST_F(SceneryTest, EveryPropStaysOnItsCellsAndWithinItsShareOfTriangles) {
  const struct {
    PoolObjectType first;
    int count;
    // Variants are reached by adding to the first, so the types of a run must follow one another
    // in the enum. A new variant is covered only once its count is raised.
    Vec2 cells;
  } runs[] = {{LevelProps1x1VAR1, 14, {1, 1}},
              {LevelProps1x2VAR1, 10, {1, 2}},
              {LevelProps2x2VAR1, 4, {2, 2}},
              {LevelProps2x3VAR2, 2, {2, 3}},
              {LevelProps3x3VAR1, 3, {3, 3}}};
  for (const auto& [first, count, cells] : runs) {
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(NameOf(first + i));
      const Mesh& mesh = *PoolManager::GetPoolObject(first + i).FindInChildren<MeshRenderer>()->mesh;
      // Takes the farther side on each axis, because a prop stands on its origin: bounds from -1
      // to 3 reach 3, however narrow the other side is.
      const Vec3 reach = glm::max(-mesh.boundsMin, mesh.boundsMax);
      // The reach must stop 0.5 short of the edge of the footprint, which is half its width from
      // the middle.
      EXPECT_LE(reach.x, cells.x * kCellOffset / 2 - 0.5f);
      EXPECT_LE(reach.z, cells.y * kCellOffset / 2 - 0.5f);
      // The allowance grows with the footprint: 80 triangles for one cell, 720 for a prop of 3 by
      // 3.
      EXPECT_LE(mesh.TriangleCount(), 80 * cells.x * cells.y);
    }
  }
}

}  // namespace
}  // namespace lark::gameplay
