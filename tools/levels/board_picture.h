// Boards drawn as text, top row first, with the cells of a row separated by blanks:
//
//   .  #    .
//   #  VL^  #       a car that faces up and turns left
//   .  #    .
//
// "." is nothing and "#" a road. Anything else is a tile code, then optionally its rotation as one of ^ > _ < (up,
// right, down, left), then optionally its keys: "BS1>{move_count=2}", "RAL{group=0,order=1}". "+" joins the tiles
// of one cell in the order in which they are laid: "VS^+ST".
#pragma once

#include <string>
#include <string_view>

namespace lark::tools {

// The text of the level file that a picture shows.
std::string LevelFromPicture(std::string_view picture);

}  // namespace lark::tools
