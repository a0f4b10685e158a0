// A board built again from copies that served a level before looks and behaves as one built from fresh copies.
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/board_picture.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

using ReusedCopiesTest = test::LevelTest;

// Two cars that meet head on, and one with a free way.
constexpr const char* kBoard = R"(
  # VS> # # VS< #
  . .   . . .   .
  # VS> # # #   #)";

void Describe(const Node& node, std::string& text) {
  const Vec3 position = node.LocalPosition(), euler = node.LocalEuler(), scale = node.LocalScale();
  text +=
      fmt::format("\n{} under {} at {:.3f},{:.3f},{:.3f} turned {:.2f},{:.2f},{:.2f} scaled {:.3f},{:.3f},{:.3f} {}",
                  node.name, node.Parent()->name, position.x, position.y, position.z, euler.x, euler.y, euler.z,
                  scale.x, scale.y, scale.z, node.IsActive() ? "on" : "off");
  for (const auto& component : node.Components()) text += component->IsActiveAndEnabled() ? " +" : " -";
  for (const Node* child : node.Children()) Describe(*child, text);
}

// Each copy on the board, with every node below it as it stands.
std::vector<std::string> CopiesInUse() {
  std::vector<std::string> copies;
  for (const PoolObjectBase* copy : Scene::Persistent().FindAllInChildren<PoolObjectBase>()) {
    if (!copy->IsPoolObject() || copy->IsReadyToReuse()) continue;
    std::string& text = copies.emplace_back(NameOf(copy->GetPoolObjectType()));
    Describe(copy->GetNode(), text);
  }
  std::ranges::sort(copies);
  return copies;
}

// A level left while a car drives off and two others crash, and again as one backs up, is built again as it was.
TEST_F(ReusedCopiesTest, ABoardOfReusedCopiesIsTheBoardOfFreshOnes) {
  StartLevel(kBoard, 0);
  const std::vector<std::string> fresh = CopiesInUse();
  ASSERT_FALSE(fresh.empty());
  for (const int framesIntoTheCrash : {10, 60}) {
    TapCell({1, 2});
    Step(10);
    TapCell({1, 0});
    Step(framesIntoTheCrash);
    Restart();
    EXPECT_EQ(CopiesInUse(), fresh) << framesIntoTheCrash << " frames into the crash";
  }
}

// The board's cells and level as the rules read them.
std::string DescribeBoard() {
  const LevelGenerationData& board = GameManager::Get().GetActiveLevelHandler().Data();
  std::string text = fmt::format("{}x{}, {} tiles, {} moves", board.levelData.width, board.levelData.height,
                                 board.levelData.tiles.size(), board.levelData.moves);
  for (const Cell& cell : board.grid.Cells()) {
    text += fmt::format(
        "\n{}: tile {} road {} vehicle {} {} {} {} offset {:.3f},{:.3f} from {} lifted by {} passed {} "
        "sidewalks {} linked {}",
        cell.coord.ToString(), static_cast<int>(cell.tileType), cell.roadName, cell.hasVehicle,
        static_cast<int>(cell.vehicleType), static_cast<int>(cell.vehicleAlignment),
        static_cast<int>(cell.vehicleDirection), cell.posOffset.x, cell.posOffset.z,
        cell.neighborWhoseColliderIsInThisCell ? cell.neighborWhoseColliderIsInThisCell->ToString() : "",
        cell.pairIndex.size(), cell.passedVehicles.size(), cell.placedSidewalks.size(),
        static_cast<bool>(cell.vehicle));
  }
  return text;
}

// A board plays on the level and grid it was first built with, whatever the board before it made of its own, and
// whether that one was larger or smaller.
TEST_F(ReusedCopiesTest, ABoardBuiltAgainHasTheCellsOfTheFirst) {
  constexpr const char* kWide = R"(
    # # VS> # # # # VS< #
    . . .   . . . . .   .
    . . .   . . . . .   .
    # # #   # # # # VS> #)";
  StartLevel(kBoard, 0);
  const std::string first = DescribeBoard();
  TapCell({1, 2});
  Step(10);
  TapCell({1, 0});
  Step(30);
  ASSERT_NE(DescribeBoard(), first);
  Restart();
  EXPECT_EQ(DescribeBoard(), first);

  Restart(test::LevelFromPicture(kWide));
  const std::string wide = DescribeBoard();
  ASSERT_NE(wide, first);
  Restart(test::LevelFromPicture(kBoard));
  EXPECT_EQ(DescribeBoard(), first) << "after a larger board";
  Restart(test::LevelFromPicture(kWide));
  EXPECT_EQ(DescribeBoard(), wide) << "after a smaller board";
}

}  // namespace
}  // namespace lark::gameplay
