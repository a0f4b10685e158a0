// The pieces of track that show a tram's route.
#pragma once

#include <vector>

#include "gameplay/board/route.h"

namespace lark::gameplay {

struct TrackPiece {
  // Unturned, a straight runs along the columns, a corner joins the upper side to the right one, and the start is
  // open upwards.
  enum Shape { Straight, Corner, Start };

  Coord coord;
  Shape shape = Straight;
  float yaw = 0;

  bool operator==(const TrackPiece&) const = default;
};

// From the cell behind the tram to that many cells past the route's end. Nothing for a route of one cell, and no piece
// where the route doubles back.
std::vector<TrackPiece> LayTrack(const Route& route, int cellsPastTheEnd);

}  // namespace lark::gameplay
