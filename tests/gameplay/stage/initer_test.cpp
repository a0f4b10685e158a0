// Boards built again from a text that has been read before.
#include "gameplay/board/level_handler.h"
#include "gameplay/rules/game_manager.h"
#include "support/board_picture.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class IniterTest : public test::LevelTest {
 protected:
  const Grid& BoardGrid() const { return GameManager::Get().GetActiveLevelHandler().Data().grid; }
};

// Play changes a board's grid, so a board built again from the same text must not start from the one played on; and
// a new text is read as itself.
TEST_F(IniterTest, EachBoardStartsFromItsOwnText) {
  constexpr std::string_view kOneCar = "# VS> # # #";
  StartLevel(kOneCar, 5);
  TapCell({1, 0});
  WaitUntil([&] { return win.has_value(); }, "the win");
  EXPECT_FALSE(BoardGrid().At({1, 0}).hasVehicle);

  Restart();
  EXPECT_EQ(VehiclesLeft(), 1);
  EXPECT_NE(VehicleAt({1, 0}), nullptr);

  Restart(test::LevelFromPicture("# # # VS> #"));
  EXPECT_EQ(VehiclesLeft(), 1);
  EXPECT_EQ(VehicleAt({1, 0}), nullptr);
  EXPECT_NE(VehicleAt({3, 0}), nullptr);

  Restart(test::LevelFromPicture(kOneCar));
  EXPECT_NE(VehicleAt({1, 0}), nullptr);
}

}  // namespace
}  // namespace lark::gameplay
