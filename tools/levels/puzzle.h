// A level in play, without a scene: a value that can be copied, tapped and judged. Routes and what blocks them come
// from the game's board code; this adds only what a tap changes. It knows neither time nor chance, so lights and
// pedestrians never get in the way and no ice is thrown. The real game judges those (tests/levels).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/board/presses.h"
#include "tools/levels/board.h"

namespace lark::tools::levels {

class Puzzle {
 public:
  enum class Outcome {
    Refused,  // Nothing happens, and no move is spent.
    Crashes,
    Leaves,    // Off the board, or onto its transporter.
    IsHeld,    // Drives to a stop.
    Switches,  // A press or a car jumper.
  };

  struct Mover {
    VehicleType type;
    Route route;
    int countdown = 0;  // A bomb's, while it runs.
    int load = 0;       // A charge car's charges, or the cars on a transporter.
    int wave = 0;       // The latest wave that it has waited for so far.

    Coord Head() const { return route.coords.front(); }
  };

  // Throws LevelError.
  explicit Puzzle(const LevelFile& level);

  const Grid& GetGrid() const { return _grid; }
  const std::vector<Mover>& Movers() const { return _movers; }
  const Mover* MoverAt(Coord head) const;
  // The raised presses, and a button cell of each car jumper that still has a car.
  std::vector<Coord> Switches() const;

  Outcome Predict(Coord cell) const;
  // The cells that a tap on this vehicle would take it over, its own first.
  std::span<const Coord> NextDrive(const Mover& mover) const;
  Outcome Tap(Coord cell);

  bool IsWon() const { return _movers.empty(); }
  // A vehicle in a stop can never leave, which loses the level.
  bool IsStuck() const { return _isStuck; }
  // The moves spent, blasts included.
  int Cost() const { return _cost; }
  // For the cells that vehicles have left: 1 for one that waited for nothing, else one more than the latest wave that
  // it waited for. The highest is the longest chain of "must leave before".
  const std::map<Coord, int>& Waves() const { return _waves; }
  // Equal for positions that play on alike.
  std::string Key() const;

 private:
  Blocker FirstBlocker(const Mover& mover) const;
  const CarJumperElementData* JumperAt(Coord button) const;
  bool IsCarrierOf(Coord carrier, const Mover& car) const;
  Outcome PredictDrive(const Mover& mover) const;

  void Drive(Mover& mover);
  void Hold(Mover& mover);
  void Leave(Mover& mover);
  void Remove(const Mover& mover);
  void Swap(const CarJumperElementData& jumper);
  void SendOffTransporters();
  void CountDownBombs();

  Grid _grid;
  PressPartners _partners;
  std::vector<Mover> _movers;
  std::map<Coord, int> _waves;
  int _cost = 0;
  bool _isStuck = false;
};

inline constexpr int kChargesPerCar = 3;
inline constexpr int kCarsPerTransporter = 3;

}  // namespace lark::tools::levels
