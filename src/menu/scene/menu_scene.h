// The menu: the town, the play button, the player's badge and the settings button, with room around them for whatever
// the features bring. Those are rows of app/menu_table.cpp.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"

namespace lark::menu {

// Where a feature may put its widgets. The rows and columns line up their active children, close the gap when one is
// switched off, and shrink when they are crowded.
struct MenuSlots {
  Node& topBar;       // A row of kit::Counter.
  Node& banner;       // A row under it, 170 high and at least 840 wide, for a progress bar.
  Node& left;         // Columns of kit::SideButton: five each at full size.
  Node& right;        //
  Node& overPlay;     // A row between the columns, 130 high, for the win streak.
  Node& overStreak;   // A box between the columns over that row, 680 by 420, for the multiplier platform's wheel.
  Node& underPlay;    // A row 560 by 220, for the multiplier gauge.
  Node& bottomLeft;   // The corners beside it, 230 square, for a chest and a wheel.
  Node& bottomRight;  //
  Node& playButton;   // Its face, 760 by 240, for badges and glows.
  Node& canvas;       // Over all of these.
};

using MenuPiece = std::function<void(const MenuSlots&)>;

// A piece that throws is reported and left out.
void BuildMenuScene(Node& root, const std::vector<MenuPiece>& pieces);

}  // namespace lark::menu
