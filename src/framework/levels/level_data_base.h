// The framework's own form of a level file, with long keys. The traffic board reads a shorter one of its own.
#pragma once

#include <vector>

#include "engine/core/json.h"
#include "framework/levels/level_type.h"

namespace lark::inline framework {

// A game's properties derive from these, and read their further keys in a FromJson of their own.
struct CustomLevelPropertiesBase {
  int move = 0;
  int time = 0;

  static CustomLevelPropertiesBase FromJson(const Json& json) { return {json.value("Move", 0), json.value("Time", 0)}; }
};

template <class Properties = CustomLevelPropertiesBase>
struct LevelDataBase {
  int index = 0;
  LevelType type = LevelType::Normal;
  int width = 0;
  int height = 0;
  std::vector<Json> tiles;  // For KivoGrid::InitTiles.
  Properties customLevelProperties;

  static LevelDataBase FromJson(const Json& json) {
    return {.index = json.value("Index", 0),
            .type = static_cast<LevelType>(json.value("Type", 0)),
            .width = json.value("width", 0),
            .height = json.value("height", 0),
            .tiles = json.value("tiles", std::vector<Json>()),
            .customLevelProperties = Properties::FromJson(json.value("custom_level_properties", Json::object()))};
  }
};

}  // namespace lark::inline framework
