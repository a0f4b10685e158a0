// A player who taps only while no walker is out on the road is never hit, whatever the vehicle, its turns and its
// crashes; and walkers that wait for the traffic still let such a player win.
#include "gameplay/elements/pedestrian.h"
#include "engine/core/random.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

constexpr int kSeeds = 6;  // Every other one with long frames.
constexpr float kLongFrameSeconds = 0.25f;
constexpr int kMostTaps = 60;

struct Board {
  std::string name;
  std::string picture;
};

void PrintTo(const Board& board, std::ostream* out) { *out << board.name; }

class WalkerTest : public test::LevelTest, public ::testing::WithParamInterface<Board> {
 protected:
  static LevelGenerationData& Data() { return GameManager::Get().GetActiveLevelHandler().Data(); }

  static bool IsAnyWalkerOnTheRoad() {
    return std::ranges::any_of(Data().pedestrians, [](const Ref<Pedestrian>& walker) { return walker->IsCrossing(); });
  }

  // A vehicle that a tap would move, or none.
  static std::optional<Coord> PickVehicle(Rng& fingers) {
    std::vector<Coord> movers;
    for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
      if (vehicle->CanMove()) movers.push_back(vehicle->GetCoord());
    }
    if (movers.empty()) return std::nullopt;
    return fingers.Pick(movers);
  }
};

TEST_P(WalkerTest, APlayerWhoTapsOnlyWhileTheRoadIsClearIsNeverHit) {
  StartLevel(GetParam().picture, 0);
  for (int seed = 0; seed < kSeeds; ++seed) {
    Rng fingers(seed);
    frameSeconds = seed % 2 == 0 ? kLongFrameSeconds : kFrameSeconds;
    std::string steps;
    for (int taps = 0; taps < kMostTaps && !win && !HasFailure(); ++taps) {
      const int frames = fingers.Range(0, 100);
      Wait(frames * kFrameSeconds);
      steps += fmt::format("wait {:.3f}\n", frames * kFrameSeconds);
      WaitUntil([&] { return offer || !IsAnyWalkerOnTheRoad(); }, "a clear road");
      if (offer) {
        ASSERT_NE(offer->failReason, monetization::LevelFailReason::Pedestrian) << "Seed " << seed << ":\n" << steps;
        Revive();
        steps += "revive\n";
        continue;
      }
      const std::optional<Coord> cell = PickVehicle(fingers);
      if (!cell) {
        Settle();
        continue;
      }
      steps += fmt::format("touch {},{}\n", cell->x, cell->y);
      TapCell({cell->x, cell->y});
      if (fingers.Chance(0.3f)) {
        Settle();
        steps += "settle\n";
      }
    }
    Settle();
    EXPECT_TRUE(win) << "Seed " << seed << ":\n" << steps;
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
    Restart();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WalkerTest,
    ::testing::Values(
        // Both ways over two lanes, a truck among them, and a car that crashes beyond the crossing and backs over it.
        Board{"BothWays", R"(
. .   .   . PE{pedestrian_id=0} . .   .   .
# VS> TS> # C>                  # VS_ #   #
# #   #   # C>                  # #   TS< VS<
. .   .   . PS{pedestrian_id=0} . #   .   .
. .   .   . .                   . #   .   .)"},
        // Cars that turn onto the road just before and just after the crossing.
        Board{"Turns", R"(
. .   . # PE{pedestrian_id=0} # .   .
# #   # # C>                  # #   #
. VR^ . . PS{pedestrian_id=0} . VL^ .
. #   . . .                   . #   .
. VR^ . . .                   . VL^ .)"},
        // A tram, a bulldozer at its stones and a stop beyond the crossing.
        Board{"TramAndBulldozer", R"(
. .               . .   . PE{pedestrian_id=0} . .   .
# TRS>{group=0}   # BS> # C>                  # O   #
. .               . .   . PS{pedestrian_id=0} . .   .
# VS>             # ST> # #                   # #   #
. .               . .   . .                   . .   .)"},
        // A carrier whose load drives off by itself, and a car that stops past the crossing.
        Board{"CarrierAndStop", R"(
. .             . . . .             . PE{pedestrian_id=0} . .   .
# TCS>{group=0} # # # TS1>{group=0} # C>                  # ST> #
. .             . . . .             . PS{pedestrian_id=0} . .   .
. .             . . . .             . .                   . .   .)"},
        // An ice truck that freezes the cars on either side of the walk.
        Board{"Ice", R"(
. .   .   . PE{pedestrian_id=0} . .   .
# VS> IS> # C>                  # VS> #
# #   #   # C>                  # #   #
# VS> VS> # C>                  # #   TS>
. .   .   . PS{pedestrian_id=0} . .   .)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lark::gameplay
