/*
 * Feeds small hand-made boards to ChooseIceTargets and short paths to LayTrack, and compares what
 * comes back. The ice cases go through Choose, whose default seed is fixed, so that a draw between
 * equals repeats on every run.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "gameplay/board/ice_targets.h"
#include "gameplay/board/tram_track.h"

namespace lark::gameplay {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

IceChoice Choose(std::vector<IceBoard> boards, std::vector<int> lastThrown = {}, int seed = 1) {
  Rng random(seed);
  return ChooseIceTargets(boards, lastThrown, random);
}

TEST(IceTargets, SparesAWayOnAndFreezesTheNearestToFree) {
  const IceBoard queue = {{0},
                          {.id = 1, .blockers = {0}},
                          {.id = 2, .blockers = {0, 1}},
                          {.id = 3, .canBeFrozen = false, .blockers = {0, 1}},
                          {.id = 4, .blockers = {0, 1, 2, 3}},
                          {.id = 5, .blockers = {0, 1, 2}},
                          {.id = 6, .blockers = {0, 1, 2, 3, 4}}};
  const IceChoice choice = Choose({queue});
  EXPECT_THAT(choice.spared, ElementsAre(0, 1));
  // The order follows the number of blockers: 2 has two, 5 has three and 4 has four. 3 also has
  // two but cannot be frozen, and 6 with its five comes too late.
  EXPECT_THAT(choice.targets, ElementsAre(2, 5, 4));
  // With no other third of its rank, the same three freeze again.
  EXPECT_EQ(Choose({queue}, choice.targets).targets, choice.targets);

  // Now 6 has four blockers and ties with 4 for the third place. As 4 was in the last throw, 6
  // must win the tie whatever the seed.
  IceBoard withAChoice = queue;
  withAChoice.back().blockers.pop_back();
  for (int seed = 0; seed < 8; ++seed)
    EXPECT_THAT(Choose({withAChoice}, {2, 4, 5}, seed).targets, ElementsAre(2, 5, 6));
}

TEST(IceTargets, CountsBulldozersAndCarJumpersAsWaysOn) {
  const Coord stones{1, 1};
  // 1 clears its own heap, so 3, which waits for 1 and the same stones, can follow. 2 waits for 1
  // too, but its heap at {5, 5} stays.
  const IceBoard behindABulldozer = {{.id = 0, .obstacles = {stones}},
                                     {.id = 1, .type = VehicleType::Bulldozer, .obstacles = {stones}},
                                     {.id = 2, .blockers = {1}, .obstacles = {{5, 5}}},
                                     {.id = 3, .blockers = {1}, .obstacles = {stones}}};
  EXPECT_THAT(Choose({behindABulldozer}).spared, ElementsAre(1, 3));

  const IceBoard headOn = {{.id = 0, .blockers = {1}}, {.id = 1, .blockers = {0}}, {2, VehicleType::PostTruck, false}};
  // The post truck has no blockers, yet it does not count as free.
  EXPECT_THAT(Choose({headOn}).free, IsEmpty());
  EXPECT_THAT(Choose({headOn}).targets, UnorderedElementsAre(0, 1));
  // On the second board neither 0 nor 1 is blocked, which is enough to keep both from the ice.
  EXPECT_THAT(Choose({headOn, {{0}, {1}}}).targets, IsEmpty());
}

TEST(TramTrack, RunsFromBehindTheTramToPastTheEnd) {
  const std::vector<TrackPiece> track = LayTrack({.coords = {{0, 1}, {0, 0}}, .straightDirection = {0, -1}}, 5);
  // From one cell behind the first coordinate, y = 2, to five past the last, y = -5: eight pieces.
  ASSERT_EQ(track.size(), 8u);
  EXPECT_EQ(track.front(), (TrackPiece{{0, 2}, TrackPiece::Start, 180}));
  EXPECT_EQ(track.back(), (TrackPiece{{0, -5}, TrackPiece::Straight, 0}));
  EXPECT_THAT(LayTrack({.coords = {{0, 0}}, .straightDirection = {0, 1}}, 5), IsEmpty());
}

TEST(TramTrack, ACornerIsTheSameFromEitherEnd) {
  const std::array<Coord, 4> sides = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
  for (size_t i = 0; i < sides.size(); ++i) {
    const Coord first = sides[i], second = sides[(i + 1) % sides.size()];
    // Side i and the next one round share the corner turned by 90 * i degrees. At i = 3 the pair
    // wraps round to {-1, 0} and {0, 1}, at 270.
    const TrackPiece corner{{0, 0}, TrackPiece::Corner, 90.0f * i};
    EXPECT_THAT(LayTrack({.coords = {first, {0, 0}, second}, .straightDirection = second}, 1), Contains(corner));
    EXPECT_THAT(LayTrack({.coords = {second, {0, 0}, first}, .straightDirection = first}, 1), Contains(corner));
  }
}

}  // namespace
}  // namespace lark::gameplay
