/*
 * Tries vehicle tiles at the places of a site and keeps those whose drive a player can read from
 * the arrow. ListPieces decides which tile codes to try and how many of each are wanted; Surveyor
 * finds the places, generates the routes and records the cells covered and crossed as bit sets.
 * Its one grid serves all surveys, and Trams writes rail corners into it for a while, so they must
 * run one after another. The order of the stocks carries meaning: plain cars come first, and a
 * transporter's cars come just before it.
 */
#include "tools/levels/pieces.h"

#include "tools/levels/puzzle.h"

namespace lark::tools::levels {
namespace {

// A light stays green, and a crossing empty, for about as long as a vehicle takes to get this far.
constexpr size_t kFurthestHazard = 14;
// Random lines drawn for each place where a tram could start. Each that works out becomes a piece,
// so one place can yield up to six.
constexpr int kTramLineTries = 6;
constexpr int kFewestTramTurns = 2;
constexpr int kMostTramTurns = 4;
constexpr size_t kFewestCargoPlaces = 8;

// The order matters, for callers take a prefix: the first one for trucks, the first three where
// U-turns are not wanted.
constexpr std::array kArrows = {"S", "L", "R", "UL", "UR"};
constexpr size_t kSimpleArrows = 3;

// A surveyed vehicle is never put on the grid. It lives in a copied cell, so candidates do not get
// in each other's way.
class Surveyor {
 public:
  Surveyor(const Site& site, Rng& rng) : _site(site), _grid(site.level), _rng(rng) {}

  // A piece like this tile on every cell where it fits, facing each way.
  void AddEverywhere(std::vector<Piece>& pieces, Tile tile) {
    // ForEachPlace writes the place into this same tile before each visit, so the lambda has to
    // hold it by reference.
    ForEachPlace(tile, [&](const Cell& start) {
      if (auto piece = Survey(tile, start)) pieces.push_back(std::move(*piece));
    });
  }

  // Each bulldozer once for every junction on its way, with its stones there.
  std::vector<Piece> WithStones(const std::vector<Piece>& bulldozers) const {
    std::vector<Piece> pieces;
    for (const Piece& bulldozer : bulldozers) {
      for (const Cell& cell : _grid.Cells()) {
        const size_t bit = BitOf(cell.coord);
        // At least three roads must meet here, so bends and straight stretches get no stone. A
        // bulldozer that passes no such cell gives no piece at all.
        if (!bulldozer.way[bit] || !IsOpen(cell.coord) || GetNeighborRoadCount(_grid, cell.coord) < 3) continue;
        if (cell.roadType == RoadType::RoadLine) continue;
        Piece& piece = pieces.emplace_back(bulldozer);
        piece.tiles.push_back({"O", cell.coord});
        // A stone blocks others as the vehicle does, hence the body; the track bit keeps the rails
        // and stones of other pieces off the cell.
        piece.body[bit] = piece.stones[bit] = piece.track[bit] = true;
      }
    }
    return pieces;
  }

  std::vector<Piece> Trams(int group) {
    std::vector<Piece> pieces;
    Tile tile{.code = "TRS", .group = group};
    ForEachPlace(tile, [&](const Cell& start) {
      // The track starts under the tram's tail, so that stands at a side of the board, where the track comes in.
      const Coord heading = StepOf(start.vehicleAlignment);
      // Returning skips only this place, not the ones after it.
      if (heading.IsVertical() || _grid.Contains(BodyOf(start).back() - heading)) return;
      for (int i = 0; i < kTramLineTries; ++i) {
        // The line has to be in the grid before Survey, which generates the tram's route there.
        _grid.railCorners = DrawTramLine(start, group);
        std::optional<Piece> piece = _grid.railCorners.empty() ? std::nullopt : Survey(tile, start);
        // The last corner is the exit and does not turn, so a line of three corners must come out
        // with two turns. Any other number means that the route did not follow the line.
        if (!piece || piece->turns + 1 != std::ssize(_grid.railCorners)) continue;
        for (const auto& [coord, line, order] : _grid.railCorners) {
          piece->tiles.push_back({.code = "RAL", .coord = coord, .group = line, .order = order});
        }
        piece->track = piece->way | piece->body;
        pieces.push_back(std::move(*piece));
      }
    });
    // Otherwise the last line drawn would still be in the grid for later surveys.
    _grid.railCorners.clear();
    return pieces;
  }

  // The cars that would drive up the ramp of this transporter. Their way ends there.
  std::vector<Piece> Cargo(const Piece& carrier, std::span<const char* const> arrows) {
    const Tile& truck = carrier.tiles.front();
    const Coord heading = StepOf(GetVehicleAlignment(truck.rotation));
    const Coord ramp = truck.coord - heading * TailLength(VehicleType::Transporter);
    std::vector<Piece> cars;
    for (const char* arrow : arrows) AddEverywhere(cars, {.code = std::string("TC") + arrow, .group = truck.group});
    std::erase_if(cars, [&](const Piece& car) {
      // A set of cells has no order, so three things are asked: the car crosses the ramp, covers
      // the carrier's whole way, and drives over or stands on the cell right behind the ramp.
      const bool comesFromBehind =
          car.way[BitOf(ramp)] && (car.way & carrier.way) == carrier.way && (car.way | car.body)[BitOf(ramp - heading)];
      return !comesFromBehind || (car.body & (carrier.body | carrier.way)).any();
    });
    // Left in, whatever stands beyond the carrier would count as being in the car's way.
    for (Piece& car : cars) car.way &= ~(carrier.body | carrier.way);
    return cars;
  }

  bool CanPark(Coord coord, Coord heading) const { return RunsAlong(_grid, coord, heading) && IsOpen(coord); }

 private:
  bool IsOpen(Coord coord) const {
    return _grid.At(coord).tileType == TileType::Road && !_site.keptClear.contains(coord);
  }

  // Sets the tile's place, and gives the cell as the grid would have it.
  void ForEachPlace(Tile& tile, auto&& visit) {
    const VehicleType type = GetVehicleType(tile.code);
    const VehicleDirection direction = GetVehicleDirection(tile.code);
    // A copy, so that dressing the cell up as a vehicle leaves the grid alone.
    for (Cell start : _grid.Cells()) {
      // Only the head has to keep off the border; the tail may reach it, and a tram's must.
      if (!start.IsRoad() || _grid.IsEdge(start.coord)) continue;
      if (type == VehicleType::RoundaboutCar) start.routeRules.exitColor = tile.color;
      if (type == VehicleType::TramCar) start.routeRules.railGroup = tile.group;
      for (const VehicleAlignment facing : kAlignments) {
        start.SetVehicleData(type, direction, facing);
        if (!std::ranges::all_of(BodyOf(start), [&](Coord coord) { return CanPark(coord, StepOf(facing)); })) continue;
        tile.coord = start.coord;
        tile.rotation = RotationOf(facing);
        visit(start);
      }
    }
  }

  // A stop splits the drive into two legs, both added to the same piece. Five cells up to the stop
  // and seven from it make a length of 12, with the stop counted in both.
  std::optional<Piece> Survey(const Tile& tile, Cell start) const {
    Piece piece{.tiles = {tile}};
    for (const Coord coord : BodyOf(start)) piece.body[BitOf(coord)] = true;

    Route route = GenerateRouteUntilRoadEnd(_grid, start);
    if (!IsReadable(route, start)) return std::nullopt;
    const Blocker stop = FindFirstBlocker(_grid, route, {.presses = false});
    if (stop.type == TileType::Stop) {
      // From a stop a vehicle follows its arrow afresh.
      if (start.vehicleType != VehicleType::Car && start.vehicleType != VehicleType::Truck) return std::nullopt;
      start.coord = stop.coord;
      start.vehicleAlignment = HeadingAt(route, stop.routeIndex).ToAlignment();
      // Cut after the stop: at index 4 it leaves five cells. The heading there had to be read
      // before the route is replaced below.
      route.coords.resize(stop.routeIndex + 1);
      if (!AddDrive(piece, route)) return std::nullopt;
      route = GenerateRouteUntilRoadEnd(_grid, start);
      // The vehicle now stands on the first stop, so that one is ignored. A second stop would need
      // a third leg and is refused.
      const Blocker next = FindFirstBlocker(_grid, route, {.presses = false, .ignoredStop = stop.coord});
      if (!IsReadable(route, start) || next.type == TileType::Stop) return std::nullopt;
    }
    if (!AddDrive(piece, route) || MeetsBothPressesOfAPair(piece)) return std::nullopt;
    return piece;
  }

  // False for a drive that is too hard to time.
  bool AddDrive(Piece& piece, const Route& route) const {
    // Counted for one leg, so a stop starts both this count and the distance anew.
    int hazards = 0;
    for (size_t i = 1; i < route.coords.size(); ++i) {
      const Cell& cell = _grid.At(route.coords[i]);
      // One light or crossing will do, at index 14 at the latest; a second, or one at index 15,
      // fails the drive. The piece is then half filled and must be dropped, as Survey does.
      if ((cell.hasTrafficLight || cell.tileType == TileType::Crosswalk) && (++hazards > 1 || i > kFurthestHazard)) {
        return false;
      }
      piece.way[BitOf(cell.coord)] = true;
      // At a detour the passage is recognized by the detour cell ahead, not by the cell that the
      // vehicle is on.
      const Coord met = IsDetourAt(route, i) ? cell.coord + HeadingAt(route, i) : cell.coord;
      for (size_t passage = 0; passage < _site.passages.size(); ++passage) {
        if (std::ranges::count(_site.passages[passage], met)) piece.passages |= 1u << passage;
      }
    }
    piece.length += static_cast<int>(route.coords.size());
    // The simplified route is its two ends and the corners between them, so four points make two
    // turns.
    piece.turns += static_cast<int>(GenerateSimplifiedRoute(route.coords).size()) - 2;
    return true;
  }

  // Asked once all legs are in the way, so a pair with a stop between its presses is found too.
  bool MeetsBothPressesOfAPair(const Piece& piece) const {
    return std::ranges::any_of(
        _presses, [&](const auto& pair) { return piece.way[BitOf(pair.first)] && piece.way[BitOf(pair.second)]; });
  }

  bool IsDetourAt(const Route& route, size_t index) const {
    const Cell* ahead = _grid.Find(route.coords[index] + HeadingAt(route, index));
    return ahead && ahead->detour;
  }

  bool IsReadable(const Route& route, const Cell& start) const {
    if (!LeavesTheBoard(_grid, route) || HasTileType(_grid, route, TileType::CarConstruction)) return false;
    // Others would cut across the island.
    if (HasTileType(_grid, route, TileType::AllRoundabout) != (start.vehicleType == VehicleType::RoundaboutCar))
      return false;
    if (std::ranges::any_of(_grid.roundabouts, [&](const auto& ring) { return route.Contains(ring.center); }))
      return false;

    // The turns that the arrow promises, in order. Each is struck off as the route takes it, and
    // one left over at the end makes the arrow a lie.
    std::vector<VehicleAlignment> turns = GetTurnDirections(start.vehicleDirection, start.vehicleAlignment);
    for (size_t i = 1; i + 1 < route.coords.size() && !_grid.At(route.coords[i]).IsRoundabout(); ++i) {
      if (IsDetourAt(route, i)) {
        if (start.vehicleType == VehicleType::TramCar) return false;
        // What a detour forces is not held against the arrow, so the next cell is stepped over as
        // well.
        ++i;
      } else if (!turns.empty() && HeadingAt(route, i + 1) == StepOf(turns.front())) {
        turns.erase(turns.begin());
        // The game does not turn twice within a two-lane road, where a player may think it would.
        const Coord next = route.coords[i + 1];
        if (!turns.empty() && CanTurn(_grid, next + StepOf(turns.front()), StepOf(turns.front()))) return false;
      }
    }
    return turns.empty();
  }

  // Wanders through the junctions. The last corner, which never turns, lies on the border, which the line crosses to a
  // side of the board. Empty when it loses its way.
  std::vector<RailCorner> DrawTramLine(const Cell& start, int group) {
    std::vector<RailCorner> corners;
    std::set<Coord> passed{start.coord};
    Coord heading = StepOf(start.vehicleAlignment);
    const int turns = _rng.Range(kFewestTramTurns, kMostTramTurns + 1);
    // Coming back to a cell already passed ends the loop and loses the line, so a line never
    // crosses itself.
    for (Coord at = start.coord + heading; _grid.IsRoad(at) && passed.insert(at).second; at = at + heading) {
      const int order = static_cast<int>(corners.size());
      const Coord last = corners.empty() ? start.coord : corners.back().coord;
      if (_grid.At(at).detour || _grid.At(at).IsRoundabout()) break;
      // No corner on a cell that is kept clear, nor right after the start or the last corner; the
      // line just runs on.
      if (!IsOpen(at) || at - heading == last) continue;
      if (_grid.IsEdge(at)) {
        // It runs on past the border; above or below the board, the screen would show it end.
        if (at.x != 0 && at.x != _grid.Width() - 1) return {};
        corners.push_back({at, group, order});
        // Here order is the number of turns made. A line meant to have four that meets the border
        // after two is still good; after one it is not.
        return order >= kFewestTramTurns ? corners : std::vector<RailCorner>();
      }
      const Coord side = Across(heading) * (_rng.Chance(0.5f) ? 1 : -1);
      // Only the side drawn above is tried; without a road there the line goes straight on, as it
      // does once it has all its turns.
      if (order < turns && RunsAlong(_grid, at + side, side)) {
        corners.push_back({at, group, order});
        heading = side;
      }
    }
    return {};
  }

  const Site& _site;
  Grid _grid;
  PressPartners _presses = ConnectPresses(_site.level);
  Rng& _rng;
};

// Looks at six random places at most, keeps the one with the most places for cars, and stops early
// once there are eight. Both stocks are added even when no place will do; they are then empty.
void AddTransporter(std::vector<Stock>& stocks, Surveyor& surveyor, std::span<const char* const> arrows, Rng& rng) {
  constexpr size_t kTries = 6;
  std::vector<Piece> carriers;
  surveyor.AddEverywhere(carriers, {.code = "TS1", .group = rng.Range(0, 2)});
  // It drives off by itself, so nobody could time it or lower a press for it.
  std::erase_if(carriers, [](const Piece& carrier) { return carrier.passages != 0; });
  rng.Shuffle(carriers);
  carriers.resize(std::min(carriers.size(), kTries));

  // The cargo is pushed first, so its index is the present size: after five stocks it becomes
  // number 5, and the transporter, number 6, waits for 5.
  Stock cargo{.wanted = kCarsPerTransporter}, carrier{.wanted = 1, .waitsFor = stocks.size()};
  for (const Piece& candidate : carriers) {
    std::vector<Piece> cars = surveyor.Cargo(candidate, arrows);
    if (cars.size() <= cargo.pieces.size()) continue;
    cargo.pieces = std::move(cars);
    carrier.pieces = {candidate};
    if (cargo.pieces.size() >= kFewestCargoPlaces) break;
  }
  stocks.push_back(std::move(cargo));
  stocks.push_back(std::move(carrier));
}

}  // namespace

std::vector<Stock> ListPieces(const Site& site, const Recipe& recipe, Rng& rng) {
  Surveyor surveyor(site, rng);
  const auto arrows = std::span(kArrows).first(recipe.hasUTurns ? kArrows.size() : kSimpleArrows);
  std::vector<Stock> stocks;
  // Zero wanted adds no stock, so positions after the first depend on the recipe. Prefix and
  // ending make the code, as "V" and "UL" make "VUL".
  const auto add = [&](int wanted, std::string prefix, std::span<const char* const> endings,
                       std::initializer_list<const char*> colors = {""}) {
    if (wanted == 0) return;
    Stock& stock = stocks.emplace_back(Stock{.wanted = wanted});
    for (const char* ending : endings) {
      for (const char* color : colors) surveyor.AddEverywhere(stock.pieces, {.code = prefix + ending, .color = color});
    }
  };
  const auto several = [&](Element element, int vehiclesEach) {
    // A count of 1 is raised to 2 where the recipe has the element.
    return recipe.Has(element) ? std::max(2, recipe.Count(element, vehiclesEach)) : 0;
  };
  constexpr std::array kSides = {"L", "R"};

  add(recipe.vehicles, "V", arrows);
  add(recipe.trucks, "T", arrows.first(1));
  add(several(Element::ZigZag, 7), "VZ", kSides);
  add(several(Element::ThreeTurn, 9), "VT", kSides);
  add(several(Element::Roundabout, 6), "R", arrows.first(kSimpleArrows), {"red", "purple", "blue", "pink"});
  if (recipe.Has(Element::Bulldozer)) {
    add(recipe.Count(Element::Bulldozer, 11), "B", arrows);
    // This rewrites whichever stock is last, so it must directly follow the add for the
    // bulldozers.
    stocks.back().pieces = surveyor.WithStones(stocks.back().pieces);
  }
  // Each tram has a stock and a group number of its own, which keeps the corners of two lines
  // apart.
  for (int group = 0; group < std::min(recipe.Count(Element::TramCar, 12), 2); ++group) {
    stocks.push_back({surveyor.Trams(group), 1});
  }
  if (recipe.Has(Element::Transporter)) AddTransporter(stocks, surveyor, arrows, rng);

  // The recipe's vehicles include the special ones: 20 with 3 trucks and 2 zigzag cars leave 15
  // plain cars.
  for (size_t special = 1; special < stocks.size(); ++special) stocks.front().wanted -= stocks[special].wanted;
  return stocks;
}

// Greedy: each free cell is paired with its neighbour along y or, failing that, along x, and both
// are then taken. A run of five free cells gives two spaces and leaves one cell over.
int CountParkingSpaces(const Site& site) {
  const Grid grid(site.level);
  std::set<Coord> taken = site.keptClear;
  int spaces = 0;
  for (const Cell& cell : grid.Cells()) {
    for (const Coord step : {Coord{0, 1}, Coord{1, 0}}) {
      const auto isFree = [&](Coord coord) { return RunsAlong(grid, coord, step) && !taken.contains(coord); };
      if (!isFree(cell.coord) || !isFree(cell.coord + step)) continue;
      taken.insert({cell.coord, cell.coord + step});
      ++spaces;
    }
  }
  return spaces;
}

}  // namespace lark::tools::levels
