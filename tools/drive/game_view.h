// What a player could see of the running game. Everything here only reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace lark::tools {

struct ButtonView {
  std::string name;  // "Owner/Name"
  Vec2 screenPoint;
};

struct VehicleView {
  int id = 0;
  std::string type;
  glm::ivec2 cell{0};  // of its head
};

struct LevelView {
  int index = 0;
  int movesLeft = 0;
  std::vector<VehicleView> vehicles;  // those still on the board
};

struct GameView {
  std::string scene;
  std::vector<std::string> screens;  // lowest first
  std::vector<std::string> buttons;  // those that a touch would reach
  std::vector<std::string> texts;
  std::optional<LevelView> level;

  Json ToJson() const;
};

GameView ViewGame();
std::vector<std::string> ViewScreens();
// Those on the board, then those of the UI.
std::vector<std::string> ViewTexts();
std::vector<ButtonView> ViewButtons();
std::optional<LevelView> ViewLevel();

// Where a cell of the board in play is on the screen. Throws outside a level.
Vec2 ScreenPointOfCell(glm::ivec2 cell);

// What keeps the game from being at rest, in a few words; nothing when it waits for the player.
std::optional<std::string> WhatIsBusy();

}  // namespace lark::tools
