/*
 * Feeds level texts to the real loader and plays those it accepts. Load parses the text and tries
 * its routes without a scene, and a refusal ends the run there. Otherwise Enter puts the text into
 * a running game under a fresh name and loads the scene, Play taps about, and Run then goes
 * through the logged errors. One driver serves every input of a target, and is launched at the
 * first accepted one.
 */
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/route.h"
#include "platform/desktop/desktop_content.h"
#include "tools/drive/driver.h"
#include "tools/fuzz/fuzz_target.h"

namespace lark::tools {
namespace {

using namespace gameplay;

// Past the tutorials, and before lives, energy and the league.
constexpr int kLevelIndex = 8;
constexpr int kMoves = 12;
constexpr int kTaps = 10;
constexpr int kCoins = 100000;
constexpr float kLongFrameSeconds = 0.2f;

// R has three of the forty entries, so plain road is laid more often than any other code.
constexpr const char* kCodes[] = {"R",  "R",   "R",   "T",   "O",   "TL",  "CJ",  "CJC", "C",   "C1",
                                  "C2", "ST",  "PS",  "PE",  "AR",  "RAL", "HPS", "HPF", "VS",  "VL",
                                  "VR", "VUL", "VUR", "VTL", "VZR", "TS",  "TS1", "TCS", "TCL", "IS",
                                  "IL", "CS",  "CR",  "BS",  "BL",  "BS1", "RS",  "RL",  "TRS", "PS1"};

std::string AddressOf(int name) { return fmt::format("MainLevels99/level{}.txt", name); }

// The file, unless the loader refuses it before it needs a scene.
std::optional<LevelFile> Load(std::string_view text) try {
  LevelFile level = LevelFile::Parse(text);
  const Grid grid(level);
  for (const Cell& cell : grid.Cells()) {
    // The route is thrown away; it is generated only so that a LevelError from it counts as a
    // refusal here.
    if (cell.hasVehicle) GenerateRouteUntilRoadEnd(grid, cell);
  }
  return level;
} catch (const LevelError&) {
  // Only a LevelError is a refusal. Any other exception leaves Run and so counts as a failure.
  return std::nullopt;
}

class LevelTarget final : public FuzzTarget {
 public:
  void Run(std::string_view input) override {
    const std::optional<LevelFile> level = Load(input);
    if (!level) return;
    Enter(input);
    if (ViewLevel()) Play(*level);
    _game.TakeEvents();
    for (const std::string& error : _game.TakeErrors()) {
      // A level may pass Load and still be turned down by the game with this message, which is the
      // one error let through.
      Require(error.find("cannot be played") != error.npos, "An accepted level logged: {}", error);
    }
  }

  // Lays one more tile, with the keys of every kind.
  void Mutate(Json& json, Rng& rng) const override {
    if (rng.Chance(0.4f)) return FuzzTarget::Mutate(json, rng);
    // Throws when the input has no "T". MutateAsTree catches that, and the bytes are changed
    // instead.
    Json& tiles = json.at("T");
    const Json near = rng.Pick(tiles);
    Json tile = {{"TN", rng.Pick(kCodes)}, {"r", 2 * rng.Range(0, 4)}, {"color", "red"},   {"up", "red"},
                 {"down", "blue"},         {"left", "pink"},           {"right", "purple"}};
    for (const char* axis : {"x", "y"}) {
      // Going through text accepts whole and fractional numbers alike: 3.0 becomes "3.0" and then
      // 3. A coordinate that is a string starts with a quote, so stoi throws and this mutation is
      // dropped. Each axis usually keeps its value, so the new tile often lands on the picked one.
      tile[axis] = std::stoi(near.at(axis).dump()) % LevelFile::kMaxSide + (rng.Chance(0.3f) ? rng.Range(-1, 2) : 0);
    }
    for (const char* key : {"group", "order", "move_count", "pedestrian_id", "line_count", "car_jumper_index"}) {
      tile[key] = rng.Range(0, 3);
    }
    tiles.push_back(std::move(tile));
  }

 private:
  void Launch() {
    const Json levels(std::vector<Json>(kLevelIndex + 1, {{"n", 1}, {"c", 1}, {"m", kMoves}}));
    _game.SetContent("MainLevels99/level_data.json", Json{{"b", levels}, {"l", levels}}.dump());
    _game.SetPref("MainLevelIndex", kLevelIndex);
    _game.SkipConsent();
    _game.Launch();
    _game.Settle();
    _game.frameSeconds = kLongFrameSeconds;
  }

  void Enter(std::string_view text) {
    if (!_game.IsRunning()) Launch();
    // The loader keeps the text of the address that it loaded last, so each input needs a new name.
    LevelOrder order = LevelAddressableHelper::LevelsData();
    // Level indices count from 1 and the list from 0. This refers into the order, so the name must
    // be raised before the order is moved away.
    int& name = order.baseLevels.at(kLevelIndex - 1).levelName;
    // The text of the previous input is dropped, or the texts would pile up over a long search.
    _game.Device().Get<platform::DesktopContent>().texts.erase(AddressOf(name));
    _game.SetContent(AddressOf(++name), std::string(text));
    LevelAddressableHelper::SetLevelsData(std::move(order));
    LevelHelper::SetLevelIndex(kLevelIndex);
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, kCoins);
    SceneHandler::LoadScene(SceneType::Game, "Fuzz");
    _game.Settle();
    // Guards against playing the text of an earlier input, which would make the whole run
    // meaningless.
    Require(LevelAddressableHelper::LevelDataString() == text, "The level was not loaded");
  }

  // Taps at random, sometimes while vehicles still drive, and pays to go on after a loss.
  void Play(const LevelFile& level) {
    std::vector<Tile> things = level.tiles;
    std::erase_if(things, [](const Tile& tile) { return tile.Type() == TileType::Road; });
    // Seeded from the level alone, so an input that failed gets the same taps when it is replayed.
    Rng rng(level.tiles.size());
    for (int tap = 0; tap < kTaps && !things.empty(); ++tap) {
      if (_game.CanTap("EndGameOfferScreen/Coins")) _game.Tap("EndGameOfferScreen/Coins");
      const std::optional<LevelView> board = ViewLevel();
      // The view is taken anew for each tap, and play ends once the board is gone, another level
      // has begun or no vehicle is left.
      if (!board || board->index != kLevelIndex || board->vehicles.empty()) break;
      const Coord thing = rng.Pick(things).coord;
      // Vehicles are tapped where they are now, the other things where the file placed them.
      _game.TapCell(rng.Chance(0.7f) ? rng.Pick(board->vehicles).cell : glm::ivec2(thing.x, thing.y));
      if (rng.Chance(0.5f)) Rest();
    }
    Rest();
  }

  void Rest() {
    _game.WaitUntil([] { return !WhatIsBusy(); }, "the board to come to rest");
  }

  Driver _game;
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeLevelTarget() { return std::make_unique<LevelTarget>(); }

}  // namespace lark::tools
