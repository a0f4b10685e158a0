#include "gameplay/board/route.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace lark::gameplay {
namespace {

// The turns of each arrow, by VehicleDirection.
constexpr std::array<std::string_view, 9> kTurns = {"", "L", "R", "LL", "RR", "LR", "RL", "LLL", "RRR"};

// A roundabout's ring around its centre, clockwise.
constexpr std::array<Coord, 8> kRing = {{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

// A walk that has entered every cell from every side is going round in circles.
constexpr size_t kMaxVisitsPerCell = 4;

constexpr Coord TurnLeft(Coord heading) { return {-heading.y, heading.x}; }
constexpr Coord TurnRight(Coord heading) { return {heading.y, -heading.x}; }
constexpr int Sign(int value) { return (value > 0) - (value < 0); }

// The side step past a construction area. A sign that points along a vertical road sends the vehicle to one fixed side.
Coord DetourStep(VehicleAlignment side, Coord heading) {
  if (StepOf(side).IsVertical() != heading.IsVertical()) return StepOf(side);
  if (!heading.IsVertical()) throw LevelError("Unknown alignment: a construction sign points along the road");
  return side == VehicleAlignment::Up ? TurnRight(heading) : TurnLeft(heading);
}

// The corners of a tram's line in driving order. From a stop the tram goes on at the nearest corner.
std::vector<RailCorner> RailCornersAhead(const Grid& grid, const Cell& start) {
  std::vector<RailCorner> corners;
  std::ranges::copy_if(grid.railCorners, std::back_inserter(corners), [&](const RailCorner& corner) {
    return corner.group == start.routeRules.railGroup && corner.order >= 0;
  });
  std::ranges::stable_sort(corners, {}, &RailCorner::order);
  if (start.tileType != TileType::Stop || corners.empty()) return corners;

  const auto nearest = std::ranges::min_element(corners.rbegin(), corners.rend(), {}, [&](const RailCorner& corner) {
    const Coord offset = corner.coord - start.coord;
    return offset.x * offset.x + offset.y * offset.y;
  });
  std::erase_if(corners, [first = nearest->order](const RailCorner& corner) { return corner.order < first; });
  return corners;
}

class RouteWalk {
 public:
  RouteWalk(const Grid& grid, const Cell& start)
      : _grid(grid),
        _exitColor(start.routeRules.exitColor),
        _rails(RailCornersAhead(grid, start)),
        _railsAhead(_rails),
        _coords{start.coord},
        _heading(StepOf(start.vehicleAlignment)),
        _at(start.coord + _heading) {
    for (const VehicleAlignment turn : GetTurnDirections(start.vehicleDirection, start.vehicleAlignment)) {
      _turns.push_back(StepOf(turn));
    }
  }

  Route Walk() && {
    while (_grid.IsRoad(_at)) {
      if (_coords.size() > kMaxVisitsPerCell * _grid.Cells().size()) throw LevelError("The route never ends");
      if (const RoundaboutLayout* roundabout = RoundaboutToEnter()) {
        GoRound(*roundabout);
        continue;
      }
      _coords.push_back(_at);
      if (std::ranges::find(_rails, _at, &RailCorner::coord) != _rails.end()) {
        FollowRails();
      } else {
        FollowRoad();
      }
      _at = _at + _heading;
    }
    std::vector<Coord> simplified = GenerateSimplifiedRoute(_coords);
    return {std::move(_coords), std::move(simplified), _heading};
  }

 private:
  const RoundaboutLayout* RoundaboutToEnter() const {
    return _exitColor && _grid.At(_at).tileType == TileType::AllRoundabout ? _grid.FindRoundabout(_at) : nullptr;
  }

  // Takes the shorter way to the exit, clockwise on a tie, and a whole lap when the exit is the entry.
  void GoRound(const RoundaboutLayout& roundabout) {
    const auto exit = roundabout.ExitOf(*_exitColor);
    if (!exit) throw LevelError(fmt::format("The roundabout has no \"{}\" exit", *_exitColor));
    const auto indexOf = [](Coord offset) {
      return static_cast<size_t>(std::ranges::find(kRing, offset) - kRing.begin());
    };
    const size_t exitIndex = indexOf(StepOf(*exit));
    size_t index = indexOf(_at - roundabout.center);
    const bool isClockwise = (exitIndex + kRing.size() - index) % kRing.size() <= kRing.size() / 2;
    do {
      _coords.push_back(roundabout.center + kRing.at(index));
      index = (index + (isClockwise ? 1 : kRing.size() - 1)) % kRing.size();
    } while (index != exitIndex);

    _heading = StepOf(*exit);
    _at = roundabout.center + _heading;
    _exitColor.reset();  // A car rounds one ring only, and forgets its arrow there.
    _turns.clear();
    _ignoreNextTurn = true;
    _forcedTurns = 0;
  }

  void FollowRails() {
    std::erase_if(_railsAhead, [&](const RailCorner& corner) { return corner.coord == _at; });
    if (_railsAhead.empty()) return;
    const Coord toNext = _railsAhead.front().coord - _at;
    _heading = toNext.y != 0 ? Coord{0, Sign(toNext.y)} : Coord{Sign(toNext.x), 0};
    _turns.insert(_turns.begin(), _heading);
    _forcedTurns = 0;
  }

  void FollowRoad() {
    const Cell* ahead = _grid.Find(_at + _heading);
    if (ahead && ahead->detour && !ShouldTurn()) PlanDetour(*ahead);
    if (!ShouldTurn()) {
      _ignoreNextTurn = false;
      return;
    }
    _heading = _turns.front();
    _turns.erase(_turns.begin());
    // Otherwise a U-turn would swing straight into the next lane of the road it is on.
    if (!_turns.empty() && _forcedTurns == 0) _ignoreNextTurn = true;
    _forcedTurns = std::max(_forcedTurns - 1, 0);
  }

  // Steps aside by the width of the construction area, then takes up the old heading.
  void PlanDetour(const Cell& construction) {
    const Coord aside = DetourStep(*construction.detour, _heading);
    int width = 1;
    while (const Cell* next = _grid.Find(construction.coord + aside * width)) {
      if (next->detour != construction.detour) break;
      ++width;
    }
    _turns.insert(_turns.begin(), _heading);
    _turns.insert(_turns.begin(), static_cast<size_t>(width), aside);
    _forcedTurns += width + 1;
  }

  bool ShouldTurn() const {
    if (_ignoreNextTurn || _turns.empty()) return false;
    return _forcedTurns > 0 || CanTurn(_grid, _at + _turns.front(), _turns.front());
  }

  const Grid& _grid;
  std::optional<std::string> _exitColor;
  std::vector<RailCorner> _rails;
  std::vector<RailCorner> _railsAhead;
  std::vector<Coord> _coords;
  std::vector<Coord> _turns;  // The headings still to take.
  Coord _heading;
  Coord _at;
  bool _ignoreNextTurn = false;
  int _forcedTurns = 0;  // Turns of a detour, taken whatever the roads allow.
};

}  // namespace

bool Route::Contains(Coord coord) const { return std::ranges::find(coords, coord) != coords.end(); }

Route GenerateRouteUntilRoadEnd(const Grid& grid, const Cell& start) {
  try {
    return RouteWalk(grid, start).Walk();
  } catch (const LevelError& error) {
    throw LevelError(fmt::format("The vehicle at {}: {}", start.coord.ToString(), error.what()));
  }
}

Route GenerateRouteAfterSwap(const Grid& grid, Cell start) {
  start.routeRules.railGroup.reset();
  return GenerateRouteUntilRoadEnd(grid, start);
}

std::vector<VehicleAlignment> GetTurnDirections(VehicleDirection direction, VehicleAlignment facing) {
  std::vector<VehicleAlignment> headings;
  Coord heading = StepOf(facing);
  for (const char turn : kTurns.at(static_cast<size_t>(direction))) {
    heading = turn == 'L' ? TurnLeft(heading) : TurnRight(heading);
    headings.push_back(heading.ToAlignment());
  }
  return headings;
}

bool CanTurn(const Grid& grid, Coord into, Coord heading) {
  const Cell* cell = grid.Find(into);
  if (!cell || cell->detour || !cell->IsRoad()) return false;
  // A lane of a wide road only counts when the road goes on beyond it.
  if (cell->roadType == RoadType::RoadLineNoMid && !CanTurn(grid, into + heading, heading)) return false;
  return heading.IsVertical() ? cell->IsVerticalRoad() : cell->IsHorizontalRoad();
}

std::vector<Coord> GenerateSimplifiedRoute(std::span<const Coord> coords) {
  std::vector<Coord> simplified;
  for (size_t i = 0; i < coords.size(); ++i) {
    if (i > 0 && i + 1 < coords.size()) {
      const Coord before = simplified.back(), at = coords[i], after = coords[i + 1];
      if ((before.x == at.x && at.x == after.x) || (before.y == at.y && at.y == after.y)) continue;
    }
    simplified.push_back(coords[i]);
  }
  return simplified;
}

}  // namespace lark::gameplay
