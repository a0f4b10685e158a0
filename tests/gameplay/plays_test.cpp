// Plays the cases of every file in plays/ through the real game. Each case runs twice in one launch: as written, and
// again on a retry with frames of a quarter second, which shows whatever a pooled object or a long frame gets wrong.
//
//   case NameOfTheCase
//   moves 5                  the budget; leave it out for none
//   pref KEY JSON            a preference, set before the launch
//   timed                    the case depends on timing, so the retry keeps short frames
//   | . #   .                the board, drawn as board_picture.h describes
//   | # VL^ #
//
//   tap 1,0 2,3              touches each cell and lets the game settle after it
//   touch 1,0                the same without settling
//   button Hud/Booster1
//   lift 1,0    hint         uses a booster by its button and settles; one that is refused is put away
//   wait 0.5    settle    revive    shot NAME
//   await red|green          until the first traffic light turns that colour
//   await offer              until the end-game offer opens
//   await walker 2,1         until the first pedestrian is in the middle of that cell
//   expect moves 4           also: vehicles 2, vehicle 1,0 (parked just there), empty 1,0,
//                            playing (and taking taps), won, lost Move|Pedestrian|Stuck,
//                            hint 1,0|none (what a hint would offer), frozen 3, stones 1,
//                            counter 4 (the moves that the HUD shows)
//
// A line that starts with "//" is a comment.
#include <filesystem>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "framework/inventory/inventory_helper.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/boosters/booster_controller.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"
#include "support/source_tree.h"

namespace lark::gameplay {
namespace {

constexpr float kSlowFrameSeconds = 0.25f;

struct Play {
  std::string name;
  std::string picture;
  int moves = 0;
  bool isTimed = false;
  std::vector<std::pair<std::string, std::string>> prefs;
  std::vector<std::string> steps;
};

void PrintTo(const Play& play, std::ostream* out) { *out << play.name; }

std::string Word(std::istream& words) {
  std::string word;
  words >> word;
  return word;
}

Coord ParseCell(const std::string& text) { return {std::stoi(text), std::stoi(text.substr(text.find(',') + 1))}; }

void ReadLine(Play& play, const std::string& line) {
  std::istringstream words(line);
  const std::string first = Word(words);
  if (first == "|") {
    play.picture += line.substr(line.find('|') + 1) + "\n";
  } else if (first == "moves") {
    words >> play.moves;
  } else if (first == "timed") {
    play.isTimed = true;
  } else if (first == "pref") {
    play.prefs.push_back({Word(words), Word(words)});
  } else {
    play.steps.push_back(line);
  }
}

std::vector<Play> LoadPlays() {
  std::vector<Play> plays;
  for (const auto& file : std::filesystem::directory_iterator(test::SourcePath("tests/gameplay/plays"))) {
    std::istringstream lines(ReadFile(file).value());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("case ")) {
        plays.push_back({.name = file.path().stem().string() + "_" + line.substr(line.find(' ') + 1)});
      } else if (!line.empty() && !line.starts_with("//")) {
        ReadLine(plays.at(plays.size() - 1), line);
      }
    }
  }
  std::ranges::sort(plays, {}, &Play::name);
  return plays;
}

class PlayTest : public test::LevelTest, public ::testing::WithParamInterface<Play> {
 protected:
  void RunSteps() {
    for (const std::string& step : GetParam().steps) {
      SCOPED_TRACE(step);
      std::istringstream words(step);
      Do(Word(words), words);
      if (HasFailure()) return;
    }
  }

 private:
  void Do(const std::string& command, std::istream& words) {
    if (command == "tap" || command == "touch") {
      for (std::string cell; words >> cell;) {
        TapCell({ParseCell(cell).x, ParseCell(cell).y});
        if (command == "tap") Settle();
      }
      return;
    }
    if (command == "button") return TapWhenReady(Word(words));
    if (command == "lift") return UseBooster(InventoryItemType::Booster1, ParseCell(Word(words)));
    if (command == "hint") return UseBooster(InventoryItemType::Booster2, {0, 0});
    if (command == "wait") return Wait(std::stof(Word(words)));
    if (command == "await") return Await(words);
    if (command == "settle") return Settle();
    if (command == "revive") return Revive();
    if (command == "shot") return frameSeconds == kSlowFrameSeconds ? void() : Snapshot(Word(words));
    ASSERT_EQ(command, "expect");
    const std::string subject = Word(words);
    Expect(subject, Word(words));
  }

  void UseBooster(InventoryItemType booster, Coord cell) {
    InventoryHelper::SetInventoryItem(booster, 1);
    Tap("Hud/" + EnumName(booster));
    TapCell({cell.x, cell.y});
    Settle();
    if (CanTap("Hud/Close") && BoosterController::ActiveBoosterType() != BoosterType::None) Tap("Hud/Close");
  }

  void Await(std::istream& words) {
    const LevelGenerationData& board = GameManager::Get().GetActiveLevelHandler().Data();
    const std::string what = Word(words);
    if (what == "offer") return WaitUntil([&] { return offer.has_value(); }, what);
    if (what == "walker") {
      const Vec3 place = board.GetSpawnPos(ParseCell(Word(words)));
      return WaitUntil([&] { return glm::distance(board.pedestrians.at(0)->GetNode().Position(), place) < 0.5f; },
                       what);
    }
    for (const bool isRed : {what != "red", what == "red"}) {
      WaitUntil([&] { return board.trafficLights.at(0)->IsRed() == isRed; }, what);
    }
  }

  void Expect(const std::string& subject, const std::string& value) {
    if (subject == "moves") {
      EXPECT_EQ(MovesLeft(), std::stoi(value));
    } else if (subject == "vehicles") {
      EXPECT_EQ(VehiclesLeft(), std::stoi(value));
    } else if (subject == "vehicle") {
      ExpectParked(ParseCell(value));
    } else if (subject == "counter") {
      EXPECT_EQ(GameManager::Get().MovesShown(), std::stoi(value));
    } else if (subject == "frozen") {
      EXPECT_EQ(std::ranges::count_if(Oracle::Vehicles(), &Vehicle::IsFrozen), std::stoi(value));
    } else if (subject == "stones") {
      const Grid& grid = GameManager::Get().GetActiveLevelHandler().Data().grid;
      EXPECT_EQ(std::ranges::count_if(grid.Cells(), &Cell::hasObstacle), std::stoi(value));
    } else if (subject == "hint") {
      EXPECT_EQ(Oracle::GiveHint(), value == "none" ? nullptr : VehicleAt(ParseCell(value)));
    } else if (subject == "empty") {
      EXPECT_FALSE(VehicleAt(ParseCell(value)));
    } else {
      EXPECT_EQ(Outcome(), value.empty() ? subject : subject + " " + value);
    }
  }

  static void ExpectParked(Coord coord) {
    const Vehicle* vehicle = VehicleAt(coord);
    ASSERT_TRUE(vehicle);
    const Cell& cell = vehicle->GetCell();
    EXPECT_FALSE(vehicle->IsMoving());
    EXPECT_LT(glm::distance(vehicle->GetNode().Position(), vehicle->Board().Data().GetSpawnPos(coord) + cell.posOffset),
              0.01f);
    EXPECT_LT(glm::distance(vehicle->GetNode().Forward(), StepOf(cell.vehicleAlignment).ToVector3()), 0.01f);
  }

  std::string Outcome() const {
    if (win) return "won";
    if (offer) return "lost " + EnumName(offer->failReason);
    return InputController::Get().AcceptsInput() ? "playing" : "not taking taps";
  }
};

TEST_P(PlayTest, EndsAsWritten) {
  for (const auto& [key, value] : GetParam().prefs) SetPref(key, Json::parse(value));
  StartLevel(GetParam().picture, GetParam().moves);
  RunSteps();
  if (HasFailure()) return;

  SCOPED_TRACE("on the retry");
  if (!GetParam().isTimed) frameSeconds = kSlowFrameSeconds;
  Restart();
  RunSteps();
}

INSTANTIATE_TEST_SUITE_P(Plays, PlayTest, ::testing::ValuesIn(LoadPlays()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lark::gameplay
