#include "engine/render/draw_list.h"

#include <gmock/gmock.h>

namespace lark {
namespace {

void Fill(DrawList& list, int quads) {
  list.Clear();
  for (int i = 0; i < quads; ++i) list.AddRect({}, Mat4(1), Vec2(i), Vec2(i + 1), kWhite);
}

// A list that is filled anew for every picture keeps room for the most it held lately: what one large picture left is
// given back once a review has seen only small ones, and steady use keeps its storage and its triangles.
TEST(DrawListTest, GivesBackTheRoomOfALargeListOnceOnlySmallOnesFollow) {
  DrawList list;
  Fill(list, 10);
  const std::size_t small = list.Room();
  Fill(list, 4000);
  const std::size_t large = list.Room();
  Fill(list, 10);
  list.GiveBackRoom();
  EXPECT_EQ(list.Room(), large) << "the large one came since the last review";

  Fill(list, 10);
  list.GiveBackRoom();
  EXPECT_LE(list.Room(), 2 * small);

  for (int review = 0; review < 3; ++review) {
    Fill(list, 12);
    Fill(list, 10);
    const DrawList held = list;
    const DrawVertex* storage = list.Vertices().data();
    list.GiveBackRoom();
    EXPECT_EQ(list.Vertices().data(), storage);
    EXPECT_EQ(list, held);
  }
}

}  // namespace
}  // namespace lark
