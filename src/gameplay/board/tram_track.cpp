/*
 * Turns a tram's route into track pieces. Each cell's piece follows from the step into it and the
 * step out of it, so the route is first lengthened at both ends.
 */
#include "gameplay/board/tram_track.h"

namespace lark::gameplay {
namespace {

std::optional<TrackPiece> PieceAt(Coord coord, Coord in, Coord out) {
  if (in == out) return TrackPiece{coord, TrackPiece::Straight, in.IsVertical() ? 0.0f : 90.0f};
  if (in.IsVertical() == out.IsVertical()) return std::nullopt;
  // Of the two sides that it joins, the first going clockwise.
  const Coord entry = in * -1;
  // Going down and then right, in is (0,-1) and out is (1,0): entry is (0,1), out matches (1,0),
  // and the corner is turned by its entry side.
  const bool isEntryFirst = out == Coord{entry.y, -entry.x};
  return TrackPiece{coord, TrackPiece::Corner, YawOf((isEntryFirst ? entry : out).ToAlignment())};
}

}  // namespace

std::vector<TrackPiece> LayTrack(const Route& route, int cellsPastTheEnd) {
  if (route.coords.size() < 2) return {};
  const Coord facing = route.coords[1] - route.coords[0];
  std::vector<Coord> cells = route.coords;
  cells.insert(cells.begin(), cells.front() - facing);
  // One cell more than asked for: the last only gives its neighbour a way out and gets no piece.
  for (int i = 0; i <= cellsPastTheEnd; ++i) cells.push_back(cells.back() + route.straightDirection);

  std::vector<TrackPiece> track = {{cells.front(), TrackPiece::Start, YawOf(facing.ToAlignment())}};
  for (size_t i = 1; i + 1 < cells.size(); ++i) {
    if (const auto piece = PieceAt(cells[i], cells[i] - cells[i - 1], cells[i + 1] - cells[i])) track.push_back(*piece);
  }
  return track;
}

}  // namespace lark::gameplay
