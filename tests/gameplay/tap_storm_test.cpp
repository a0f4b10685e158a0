// Seeded storms of hasty taps, boosters, revives and retries on boards that mix the elements. Whenever the game has
// come to rest, the board must be in order and the level must have ended or have a move to make; and whatever the storm
// has done to a level, the helicopter must still be able to win it.
//
// GRIDLARK_LONG=1 runs many more storms, and adds the shipped levels. A failure prints its storm as the steps of a
// play.
#include <cstdlib>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "features/hyper_charge/hyper_charge_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/boosters/booster_controller.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/elements/ice_truck.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/elements/press.h"
#include "gameplay/hud/hyperstrike_ingame.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "support/board_picture.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

using features::HyperChargeHelper;

constexpr int kMoves = 6;  // Few, so that levels are lost and revived often.
// Bounds the careful play, so that a level that cannot be won fails the test instead of running
// for ever.
constexpr int kMostCarefulMoves = 300;
constexpr int kLongSeeds = 200;
// The 200 long seeds of a board are split into 20 launches of 10, each a test with a name of its
// own.
constexpr int kSeedsPerLaunch = 10;

// The names in a picture's keys are long; these stand for them.
std::string Drawn(std::string picture) {
  // Turns "{j0}" into "{car_jumper_index=0}", for example. The pairs are applied in turn to the
  // same text, so a new short form must not match the start of a key that an earlier pair has
  // written.
  for (const auto& [from, to] : {std::pair{"{j", "{car_jumper_index="},
                                 {"{g", "{group="},
                                 {"{p", "{pedestrian_id="},
                                 {"{m", "{move_count="},
                                 {"{l", "{line_count="}}) {
    // Moving on by one after each replacement is essential: "{group=" itself begins with "{g", so
    // a search from the same place would find it again without end.
    for (size_t at = 0; (at = picture.find(from, at)) != std::string::npos; ++at) picture.replace(at, 2, to);
  }
  return test::LevelFromPicture(picture);
}

// One test case: a board and the run of seeds played on it, from the first seed up to but not
// including the first seed plus their number.
struct Storm {
  std::string name;
  std::string level;
  int firstSeed = 0;
  int seeds = 2;
  bool withPowerUps = false;  // The hyper-charge strikes as each level starts, and the hyperstrike's gun fires.
};

// GoogleTest finds this by its name and signature, and so shows a storm by its name and not by its
// contents.
void PrintTo(const Storm& storm, std::ostream* out) { *out << storm.name; }

// The names end up in test names, so they must differ from each other and hold nothing but
// letters, digits and underscores.
std::vector<Storm> MixedBoards() {
  return {
      {"Roads", Drawn(R"(
        . .           . #   .       .   TL{l1} #   . .   .
        # VR>+CJC{j0} # #   HPS{g0} ST> #      #   # VS> #
        . CJ{j0}      . #   .       .   PE{p0} ST  . .   .
        # VS>+CJC{j0} # #   #       #   C>     #   # ST> #
        . .           . ST  .       .   PS{p0} #   . .   .
        . .           . #   .       .   .      VS^ . .   .
        # VS>+ST>     # #   HPF{g0} #   #      #   # VR< #
        . .           . VL^ .       .   .      #   . .   .
        . .           . #   .       .   .      O   . .   .)")},
      {"Vehicles", Drawn(R"(
        . #        .   . #        .   .        #    .   .
        # #        VS> # #        IS> #        #    C2  #
        . TS1^{g0} .   . VZL^     .   .        C2   .   .
        . #        .   . #        .   .        VTL^ .   .
        . #        .   . O        .   .        #    .   .
        # #        #   # #        #   TCR<{g0} #    #   #
        . TCS^{g0} .   . BS^      .   .        C2   .   .
        . #        .   . #        .   .        VS^  .   .
        # #        CS> # #        VS> #        #    #   #
        . TCS^{g0} .   . BS1^{m9} .   .        VR^  .   .
        . #        .   . #        .   .        #    .   .
        # TRS>{g2} #   # #        #   #        #    #   #)")},
      {"Cargo", Drawn(R"(
        . .                . .   . #        . .       PE{p0} .  TL{l1} .
        # TCS>{g0}         # ST> # #        # #       C>     #  #      #
        . .                . .   . HPS{g0}  . .       PS{p0} .  .      .
        . .                . .   . TS1^{g0} . .       .      .  .      .
        . .                . .   . #        . .       .      .  .      .
        . .                . .   . #        . .       PE{p1} .  .      .
        # TCL>{g0}+CJC{j0} # #   # #        # #       C>     C2 #      #
        . CJ{j0}           . .   . #        . .       PS{p1} .  TL{l1} .
        # BS1>{m4}+CJC{j0} # ST> # #        # HPF{g0} C2     C2 #      #
        . .                . .   . #        . .       .      .  .      .
        # BS>              # O   # #        # #       CS>    #  #      #
        . .                . .   . TCS^{g0} . .       .      .  .      .
        . .                . .   . #        . .       .      .  .      .)"),
       0, 2, true},
      {"IceAndStops", Drawn(R"(
        . .           . .   . #        . TL{l1} .   .   PE{p0} .
        # IS>         # ST> # #        # #      ST> #   C>     #
        . .           . .   . VS^      . .      .   .   PS{p0} .
        . .           . .   . #        . TL{l1} .   .   .      .
        # VS>+CJC{j0} # ST> # #        # #      #   #   #      #
        . CJ{j0}      . .   . #        . .      .   .   PE{p1} .
        # VS>+CJC{j0} # #   # #        # O      #   ST> C>     #
        . .           . .   . BS1^{m7} . .      .   .   PS{p1} .
        . .           . .   . #        . TL{l1} .   .   .      .
        # BS>         # ST> # #        # #      O   #   #      #
        . .           . .   . BR^      . .      .   .   .      .
        . .           . .   . #        . TL{l1} .   .   .      .
        # VS>         # VS> # #        # #      ST> #   VS>    #)")},
  };
}

std::vector<Storm> Storms() {
  // Any value of the variable turns on the long run, even 0 or an empty one, because just its
  // presence is tested.
  if (!std::getenv("GRIDLARK_LONG")) return MixedBoards();
  std::vector<Storm> storms;
  for (const Storm& board : MixedBoards()) {
    for (int seed = 0; seed < kLongSeeds; seed += kSeedsPerLaunch) {
      storms.push_back(
          {fmt::format("{}_{}", board.name, seed), board.level, seed, kSeedsPerLaunch, board.withPowerUps});
    }
  }
  // Reading stops at the first number without a level, so a gap in the numbering would end the
  // list there. Each shipped level gets one storm, with its own number as the seed.
  for (int name = 1; const auto level = Assets::TryRead(fmt::format("levels/MainLevels99/level{}.txt", name)); ++name) {
    storms.push_back({fmt::format("Level{}", name), *level, name, 1});
  }
  return storms;
}

// Plays a storm in two parts, a hasty one whose moves overlap and a careful one that rests after
// each touch. Both act through the small helpers below, which log each step, and both use the same
// check of the board at rest.
class TapStormTest : public test::LevelTest, public ::testing::WithParamInterface<Storm> {
 protected:
  void Rage(Rng& fingers) {
    // The upper end is left out: five vehicles give 1 to 9 flurries. A failed assertion in a
    // helper leaves just that helper, so the loop has to look for failures itself.
    for (int flurry = fingers.Range(1, 2 * VehiclesLeft()); flurry > 0 && !win && !HasFailure(); --flurry) {
      // A flurry is up to five touches with no settling between them. The targets are looked up
      // before each one because a pick needs at least one to choose from.
      for (int touch = fingers.Range(1, 6); touch > 0 && !Targets().empty(); --touch) {
        // About 12 touches in 100 try to arm the first booster and 8 the second.
        if (fingers.Chance(0.2f)) Arm(fingers.Chance(0.6f) ? BoosterType::Booster1 : BoosterType::Booster2);
        Touch(PickTarget(fingers));
        // Most pauses are shorter than a quarter of a second, so the next touch often comes while
        // a vehicle drives; about three in ten may last up to a second and a half.
        Hesitate(fingers.Range(0, fingers.Chance(0.3f) ? 90 : 15));
        if (offer && fingers.Chance(0.5f)) TakeOffer();  // While vehicles may still be under way.
      }
      ComeToRest();
    }
  }

  // Lifts whatever can be lifted, and presses the rest.
  void Finish(Rng& fingers) {
    for (int move = 0; move < kMostCarefulMoves && !win && !HasFailure(); ++move) {
      const Coord target = PickTarget(fingers);
      // A press or a car jumper has no vehicle on its cell and gets a plain tap.
      if (VehicleAt(target)) Arm(BoosterType::Booster1);
      Touch(target);
      ComeToRest();
    }
    EXPECT_TRUE(win);
  }

  // The storm so far, written as the steps of a play and printed on failure. It is cleared for
  // each seed.
  std::string steps;

 private:
  static LevelGenerationData& Board() { return GameManager::Get().GetActiveLevelHandler().Data(); }

  // Where a tap would be a move.
  static std::vector<Coord> Targets() {
    std::vector<Coord> targets;
    for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
      // A vehicle that cannot move at this moment is left out, so the list changes while others
      // drive.
      if (vehicle->CanMove()) targets.push_back(vehicle->GetCoord());
    }
    for (const Ref<Press>& press : Board().presses) {
      // A press is a target for as long as it still blocks.
      if (press->IsBlock()) targets.push_back(press->GetCoord());
    }
    for (const Ref<CarJumper>& jumper : Oracle::CarJumpers()) {
      targets.push_back(Board().GetCoordFromPosition(jumper->center));
    }
    return targets;
  }

  // Blind taps would nearly all crash, and hold up the next; most of these go to a vehicle that can get somewhere.
  static Coord PickTarget(Rng& fingers) {
    const std::vector<Coord> targets = Targets();
    std::vector<Coord> promising = targets;
    // Drops the cells without a vehicle and the vehicles that would crash. One whose way leads to
    // a stop first stays in, since it can at least get that far.
    std::erase_if(promising, [](Coord cell) {
      const Vehicle* vehicle = VehicleAt(cell);
      return !vehicle || (vehicle->IsCrashPredicted() && Oracle::GetFirstInThePath(*vehicle).type != TileType::Stop);
    });
    // With 2 promising cells among 10, one of them is picked in 0.65 + 0.35 * 0.2 = 72 of 100
    // cases. With none, the chance is not even drawn, so the later draws depend on the board as
    // well as on the seed.
    return !promising.empty() && fingers.Chance(0.65f) ? fingers.Pick(promising) : fingers.Pick(targets);
  }

  void Arm(BoosterType booster) {
    const bool isHelicopter = booster == BoosterType::Booster1;
    const char* button = isHelicopter ? "Hud/Booster1" : "Hud/Booster2";
    // Returns before anything is logged, so the steps name just the buttons that were tapped.
    if (BoosterController::ActiveBoosterType() == booster || !CanTap(button)) return;
    // Stocks one booster for this use, so a storm does not run out of them.
    InventoryHelper::SetInventoryItem(isHelicopter ? InventoryItemType::Booster1 : InventoryItemType::Booster2, 1);
    steps += fmt::format("button {}\n", button);
    Tap(button);
  }

  void Touch(Coord cell) {
    // Logged before the tap, so that a tap that throws is the last step in the printout. The other
    // helpers keep the same order.
    steps += fmt::format("touch {},{}\n", cell.x, cell.y);
    TapCell({cell.x, cell.y});
  }

  void Hesitate(int sixtieths) {
    // The time is worked out from the normal frame and not from the current one, so a pause lasts
    // as long on coarse frames as on fine ones.
    steps += fmt::format("wait {:.3f}\n", sixtieths * kFrameSeconds);
    Wait(sixtieths * kFrameSeconds);
  }

  void TakeOffer() {
    // The reason has to be read while the offer is still there, before the revive takes it up.
    steps += fmt::format("// lost {}\nrevive\n", EnumName(offer->failReason));
    Revive();
  }

  void ComeToRest() {
    constexpr int kMostOffersInARow = 5;
    // A revived level may be lost again at once, so this settles and revives in turn until no
    // offer is left. Five in a row are accepted; a sixth is taken for a level that cannot get out
    // of losing.
    for (int offers = 0;; ++offers) {
      steps += "settle\n";
      Settle();
      if (!offer) break;
      ASSERT_LT(offers, kMostOffersInARow);
      TakeOffer();
    }
    // The checks below are for a board still in play; a won one accepts no more moves.
    if (win) return;
    ASSERT_TRUE(InputController::Get().AcceptsInput());
    ASSERT_FALSE(Targets().empty()) << "The level can neither go on nor end";
    EXPECT_TRUE(IceTruck::IsAllIcesReached());
    // The budget may fall below zero, for example to -1, but the counter must then show 0.
    EXPECT_EQ(GameManager::Get().MovesShown(), std::max(0, GameManager::Get().MovesLeft()));
    EXPECT_EQ(Board().vehicles.size(), Oracle::VehicleCount());
    ExpectBoardInOrder();
  }

  // Everything stands where the rules have it, on a cell of its own, and a vehicle is held exactly when that is a stop.
  static void ExpectBoardInOrder() {
    // Collects the cell of each vehicle; inserting one a second time fails, which shows two
    // vehicles sharing it.
    std::set<Coord> covered;
    for (const Ref<Vehicle>& vehicle : Board().vehicles) {
      const Cell& cell = vehicle->GetCell();
      SCOPED_TRACE(cell.coord.ToString());
      EXPECT_EQ(VehicleAt(cell.coord), vehicle.Get());
      EXPECT_EQ(vehicle->GetRoute().coords.front(), cell.coord);
      // A vehicle may stand off the middle of its cell, so the cell's own offset belongs to the
      // expected position.
      EXPECT_LT(glm::distance(vehicle->GetNode().Position(), Board().GetSpawnPos(cell.coord) + cell.posOffset), 0.01f);
      // A dot product above 0.99 allows about 8 degrees between the model and the direction in the
      // grid.
      EXPECT_GT(glm::dot(vehicle->GetNode().Forward(), StepOf(cell.vehicleAlignment).ToVector3()), 0.99f);
      EXPECT_EQ(static_cast<bool>(vehicle->stopCollider), cell.tileType == TileType::Stop);
      EXPECT_TRUE(covered.insert(cell.coord).second);
    }
    for (const Ref<Obstacle>& stones : Board().obstacles) {
      const bool isInPlace =
          stones->IsActiveAndEnabled() && glm::distance(stones->GetNode().Position(), stones->initialPosition) < 0.01f;
      // Compared both ways: stones that are gone must have freed their first cell, and stones
      // still there must hold it.
      EXPECT_EQ(isInPlace, Board().grid.At(stones->initialCell).hasObstacle);
    }
  }
};

TEST_P(TapStormTest, LeavesALevelThatCanGoOnAndEnd) {
  // These have to be set before the level starts, because the strike comes with the start itself.
  if (GetParam().withPowerUps) {
    SetPref("HyperChargeWinCount", HyperChargeHelper::kMaxWinCount);
    SetPref("HyperstrikeCurrentStreak", 100);
    SetConfig("HyperchargeOpenLevel", std::to_string(kLevelIndex));
    SetConfig("HyperstrikeOpenLevel", std::to_string(kLevelIndex));
  }
  StartLevelFile(GetParam().level, kMoves);
  Snapshot(GetParam().name);
  int boltsFired = 0;
  for (int seed = GetParam().firstSeed; seed < GetParam().firstSeed + GetParam().seeds; ++seed) {
    Rng fingers(seed);
    // Even seeds play hastily on frames of a tenth of a second and odd ones on normal frames, so
    // the two default seeds cover both.
    frameSeconds = seed % 2 == 0 ? 0.1f : kFrameSeconds;
    steps.clear();
    // Keeps an exception inside its own storm, so that the seed and the steps are still printed
    // below.
    EXPECT_NO_THROW({
      Rage(fingers);
      frameSeconds = 0.25f;
      if (seed % 5 != 4 && !HasFailure()) Finish(fingers);  // The others are retried from the middle.
    });
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
    // Read before the restart and added up, because the count is asked of the object in the scene
    // of this storm.
    if (GetParam().withPowerUps) boltsFired += Scene::FindActive<HyperstrikeIngame>()->BoltsFired();
    // Stops at the first storm that fails, since the later ones would only bury its steps.
    ASSERT_FALSE(HasFailure()) << "Storm " << seed << ":\n" << steps;
    Restart();
  }
  // Asked of all the storms together, as a single one may pass without a shot.
  if (GetParam().withPowerUps) EXPECT_GT(boltsFired, 0) << "the gun never fired";
}

// The list is built while the tests are being registered, before any fixture exists, so reading
// the shipped levels must not need a running game.
INSTANTIATE_TEST_SUITE_P(Boards, TapStormTest, ::testing::ValuesIn(Storms()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lark::gameplay
