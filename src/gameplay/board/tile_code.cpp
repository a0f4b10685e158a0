/*
 * Turns tile codes into enums with three tables of patterns, each searched from top to bottom. A
 * tile code without a match becomes Empty, while the lookups of vehicle type and direction throw
 * LevelError. Tile types are also kept per thread, under the code as it was written. The functions
 * for rotations use no table and go through the alignment's yaw.
 */
#include "gameplay/board/tile_code.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace lark::gameplay {
namespace {

// A pattern is a whole code, a prefix ("V*") or a suffix ("*UL"). The first rule with a matching pattern decides.
template <typename T>
struct Rule {
  T value;
  // Patterns must not be empty, as Matches reads their first and last letters, and must be upper
  // case, as only the code's letters are converted.
  std::vector<std::string_view> patterns;
};

// Whole codes stand above the broad vehicle prefixes. "CJC" stops at CarJumperCar, but below "C*"
// it would be a Vehicle. "TL", "PS" and "PUL" depend on the order in the same way.
const Rule<TileType> kTileRules[] = {
    {TileType::Road, {"R", "R1", "T", "T1"}},
    {TileType::Obstacle, {"O"}},
    {TileType::TrafficLight, {"TL"}},
    {TileType::CarJumper, {"CJ"}},
    {TileType::CarJumperCar, {"CJC"}},
    {TileType::Crosswalk, {"C"}},
    {TileType::CarConstruction, {"C1"}},
    {TileType::Charger, {"C2"}},
    {TileType::Stop, {"ST"}},
    {TileType::Pedestrian, {"PS", "PE"}},
    {TileType::Empty, {"PUL", "PUR"}},
    {TileType::Vehicle, {"V*", "C*", "T*", "B*", "G*", "I*", "P*"}},
    {TileType::Environment, {"L*"}},
    {TileType::Roundabout, {"RUL*", "RUR*", "RL", "RR", "RS"}},
    {TileType::AllRoundabout, {"AR"}},
    {TileType::RailRoad, {"RAL"}},
    {TileType::Press, {"HPS", "HPF"}},
};

// The bomb patterns must stay above the bulldozer ones, since "BL1" also matches "BL*". "TS" has
// no star, so "TS1" passes it by and becomes a Transporter.
const Rule<VehicleType> kVehicleRules[] = {
    {VehicleType::IceTruck, {"IL*", "IR*", "IS*", "IUL*", "IUR*"}},
    {VehicleType::Truck, {"TS"}},
    {VehicleType::TransporterCar, {"TCL*", "TCR*", "TCS*", "TCUL*", "TCUR*"}},
    {VehicleType::ChargeCar, {"CL*", "CR*", "CS*", "CUL*", "CUR*"}},
    {VehicleType::BombCar, {"BL1*", "BR1*", "BS1*", "BUL1*", "BUR1*"}},
    {VehicleType::Bulldozer, {"BL*", "BR*", "BS*", "BUL*", "BUR*"}},
    {VehicleType::ThreeTurnCar, {"VTL*", "VTR*"}},
    {VehicleType::ZigZagCar, {"VZL*", "VZR*"}},
    {VehicleType::Car, {"VL*", "VR*", "VS*", "VUL*", "VUR*"}},
    {VehicleType::PostTruck, {"PL*", "PR*", "PS1*"}},
    {VehicleType::Transporter, {"TS1"}},
    {VehicleType::RoundaboutCar, {"RL*", "RR*", "RS*", "RUL*", "RUR*"}},
    {VehicleType::TramCar, {"TR*"}},
};

// Longer endings come first: "VUL" and "VZL" also end in L and would be plain Left below "*L".
// "BUL1" is listed whole because its digit keeps it from matching "*UL".
const Rule<VehicleDirection> kDirectionRules[] = {
    {VehicleDirection::ZigZagLeft, {"VZL"}},
    {VehicleDirection::ZigZagRight, {"VZR"}},
    {VehicleDirection::ThreeTurnLeft, {"VTL"}},
    {VehicleDirection::ThreeTurnRight, {"VTR"}},
    {VehicleDirection::ULeft, {"*UL", "BUL1"}},
    {VehicleDirection::URight, {"*UR", "BUR1"}},
    {VehicleDirection::Straight, {"*S", "TS1", "PS1", "BS1"}},
    {VehicleDirection::Right, {"*R", "BR1"}},
    {VehicleDirection::Left, {"*L", "BL1"}},
};

// Converts ASCII letters only, so the result does not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view code) {
  std::string upper(code);
  for (char& c : upper) c = Upper(c);
  return upper;
}

// Codes are matched whatever their case. Every tile is classified several times each time a board is built, so this
// compares in place rather than making an upper-case copy of the code.
bool SameLetters(std::string_view code, std::string_view upper) {
  return code.size() == upper.size() &&
         std::ranges::equal(code, upper, [](char letter, char wanted) { return Upper(letter) == wanted; });
}

bool Matches(std::string_view code, std::string_view pattern) {
  // The star may stand for nothing, so "V*" matches "V" as well.
  if (pattern.back() == '*') {
    const std::string_view prefix = pattern.substr(0, pattern.size() - 1);
    return code.size() >= prefix.size() && SameLetters(code.substr(0, prefix.size()), prefix);
  }
  if (pattern.front() == '*') {
    const std::string_view suffix = pattern.substr(1);
    // For a code shorter than the suffix the unsigned subtraction would wrap and substr would
    // throw, so the sizes are compared first.
    return code.size() >= suffix.size() && SameLetters(code.substr(code.size() - suffix.size()), suffix);
  }
  return SameLetters(code, pattern);
}

template <typename T>
std::optional<T> Classify(std::span<const Rule<T>> rules, std::string_view code) {
  // T has to be named by the caller, since it cannot be deduced when an array is passed as a span.
  for (const Rule<T>& rule : rules) {
    if (std::ranges::any_of(rule.patterns, [&](std::string_view pattern) { return Matches(code, pattern); })) {
      return rule.value;
    }
  }
  return std::nullopt;
}

}  // namespace

// A board asks for the type of each of its tiles in several passes, and a level has few distinct codes, so each thread
// keeps what it has worked out. A file of ever new codes only starts the list over.
TileType GetTileType(std::string_view code) {
  // Together with std::equal_to<> this lets find take the view itself, without building a
  // std::string for a code already known.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  constexpr std::size_t kMostKept = 1024;
  thread_local std::unordered_map<std::string, TileType, Hash, std::equal_to<>> known;
  if (const auto found = known.find(code); found != known.end()) return found->second;
  // Clearing before adding keeps the list to 1024 entries. With that many held, the next new code
  // leaves just one.
  if (known.size() >= kMostKept) known.clear();
  const TileType type = Classify<TileType>(kTileRules, code).value_or(TileType::Empty);
  known.emplace(code, type);
  return type;
}

VehicleType GetVehicleType(std::string_view code) {
  if (const auto type = Classify<VehicleType>(kVehicleRules, code)) return *type;
  throw LevelError("Unrecognized vehicle type from tile name: " + UpperCase(code));
}

VehicleDirection GetVehicleDirection(std::string_view code) {
  if (const auto direction = Classify<VehicleDirection>(kDirectionRules, code)) return *direction;
  throw LevelError("Unrecognized vehicle direction from tile name: " + UpperCase(code));
}

VehicleAlignment GetVehicleAlignment(int rotation) {
  for (const VehicleAlignment alignment : kAlignments) {
    // Searching through RotationOf keeps the two conversions each other's inverse.
    if (RotationOf(alignment) == rotation) return alignment;
  }
  throw LevelError("Couldn't find rotation " + std::to_string(rotation));
}

int RotationOf(VehicleAlignment alignment) { return static_cast<int>(YawOf(alignment)) / 45; }

float GetEnvironmentRotation(int rotation, bool isReversed) {
  // A rotation such as 1 throws here for props too. Unless reversed, a prop with rotation 2 gets
  // the yaw of rotation 6.
  const VehicleAlignment alignment = GetVehicleAlignment(rotation);
  return YawOf(isReversed ? alignment : Opposite(alignment));
}

}  // namespace lark::gameplay
