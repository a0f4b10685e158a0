#include "tools/levels/hand_made.h"

#include <fmt/format.h>

#include <regex>

#include "tools/levels/board_picture.h"
#include "tools/levels/streets.h"

namespace lark::tools::levels {
namespace {

struct Drawing {
  int number;
  std::string picture;
  std::vector<std::pair<char, std::string>> legend = {};  // Small letters stand for tiles too long to draw.
  std::vector<Coord> opening = {};
};

constexpr int IntroOf(Element element) {
  return std::ranges::find(kIntroductions, element, &ElementOpenLevel::element)->level;
}

// clang-format off
const Drawing kDrawings[] = {
    // One car is in another's way. The tutorial's hand goes by the vehicles' ids, here and on the next level.
    {1, R"(
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        #    VS>  #    #    #    #    VS>
        .    .    .    #    .    .    .
        .    .    .    VS^  .    .    .
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .)"},
    // Arrows that turn.
    {2, R"(
        .    .    .    VS^  .    .    .
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        #    #    #    #    #    VR<  #
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        VS<  #    #    #    #    #    #
        .    .    .    #    .    .    .
        .    .    .    VL^  .    .    .
        .    .    .    #    .    .    .)"},
    // A car turns into the nearer lane.
    {IntroOf(Element::TwoLaneRoad), R"(
        .    .    .    #    #    .    .    .
        .    .    .    #    VS^  .    .    .
        .    .    .    #    #    .    .    .
        #    VL>  #    #    #    #    VL<  #
        .    .    .    #    #    .    .    .
        .    .    .    VS_  VS^  .    .    .
        .    .    .    #    #    .    .    .
        #    VR>  #    #    #    #    VR<  #
        .    .    .    #    #    .    .    .
        .    .    .    VS_  #    .    .    .
        .    .    .    #    #    .    .    .)"},
    // The crossing is close by, and so easy to time.
    {IntroOf(Element::Pedestrian), R"(
        .    .    .    #    .    .    .
        .    .    a    C    b    .    .
        .    .    .    #    .    .    .
        #    VL>  #    #    #    VR<  #
        .    .    .    VS^  .    .    .
        .    .    .    #    .    .    .
        #    VL>  #    #    #    VS<  #
        .    .    .    #    .    .    .
        .    .    .    VR^  .    .    .
        .    .    .    #    .    .    .)",
     {{'a', "PS{pedestrian_id=0}"}, {'b', "PE{pedestrian_id=0}"}}},
    // Every way leads through the stones.
    {IntroOf(Element::Bulldozer), R"(
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        #    VS>  #    O    #    VL<  #
        .    .    .    #    .    .    .
        .    .    .    BS^  .    .    .
        .    .    .    #    .    .    .
        #    VL>  #    #    #    VR<  #
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .)"},
    // Four cars pass the light, and three do not.
    {IntroOf(Element::TrafficLight), R"(
        .    .    #    .    .    #    .    .
        .    .    VL_  .    .    #    .    .
        .    .    #    .    a    #    .    .
        #    VS>  #    #    #    #    #    #
        .    .    #    .    .    #    .    .
        .    .    VR^  .    .    VL^  .    .
        .    .    #    .    .    #    .    .
        #    #    #    #    VR>  #    VR<  #
        .    .    #    .    .    #    .    .
        .    .    VS^  .    .    #    .    .
        .    .    #    .    .    #    .    .)",
     {{'a', "TL{line_count=1}"}}},
    // Each is blocked after one of its turns.
    {IntroOf(Element::ZigZag), R"(
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    VS^  .    .
        .    .    #    .    .    .    #    .    .
        #    VZR> #    #    #    #    #    #    #
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        .    .    VZR^ .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    #    #    #    #    VS>  #    #    #
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    VZL^ .    .
        .    .    #    .    .    .    #    .    .)"},
    // Two cars stand in the bomb's way, and three tempt the player to waste its fuse.
    {IntroOf(Element::BombTruck), R"(
        .    .    #    .    .    #    .    .
        .    .    #    .    .    VS^  .    .
        .    .    #    .    .    #    .    .
        #    #    #    VS<  #    #    #    #
        .    .    #    .    .    #    .    .
        .    .    VR^  .    .    VL_  .    .
        .    .    #    .    .    #    .    .
        #    VS>  #    #    #    #    #    #
        .    .    #    .    .    .    .    .
        .    .    a    .    .    .    .    .
        .    .    #    .    .    .    .    .)",
     {{'a', "BS1^{move_count=4}"}}},
    // Nobody can move until the two have traded places.
    {IntroOf(Element::CarJumper), R"(
        .    .    #    .    .    #    .    .
        .    .    #    .    .    #    .    .
        .    .    #    .    .    #    .    .
        #    #    #    #    VR>  #    #    #
        .    .    #    .    .    #    .    .
        .    .    a    j    j    b    .    .
        .    .    #    j    j    #    .    .
        #    #    #    #    #    #    VR<  #
        .    .    #    .    .    #    .    .
        .    .    VS^  .    .    #    .    .
        .    .    #    .    .    #    .    .)",
     {{'a', "VR^+CJC{car_jumper_index=0}"}, {'b', "VL^+CJC{car_jumper_index=0}"}, {'j', "CJ{car_jumper_index=0}"}},
     {{3, 4}}},
    // Each rounds a block of its own.
    {IntroOf(Element::ThreeTurn), R"(
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    #    #    #    #    VL>  #    #    #
        .    .    VTR^ .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    #    #    VS<  #    #    #    #    #
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    VTL^ .    .
        .    .    VL_  .    .    .    #    .    .
        #    VL>  #    #    #    #    #    #    #
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .)"},
    // The detour leads into the car beside the works.
    {IntroOf(Element::ConstructionArea), R"(
        .    .    .    #    #    .    .    .
        .    .    .    #    #    .    .    .
        #    VL>  #    #    #    #    VL<  #
        .    .    .    #    #    .    .    .
        .    .    .    #    #    .    .    .
        .    .    .    VS^  C1<  .    .    .
        .    .    .    #    #    .    .    .
        .    .    .    #    #    .    .    .
        #    VR>  #    #    #    #    VR<  #
        .    .    .    #    #    .    .    .
        .    .    .    #    VS^  .    .    .
        .    .    .    #    #    .    .    .)"},
    // Each car leaves by the road on which the one before it stood.
    {IntroOf(Element::Roundabout), R"(
        .    .    .    .    #    .    .    .    .
        .    .    .    .    #    .    .    .    .
        .    .    .    .    a    .    .    .    .
        .    .    .    .    #    .    .    .    .
        .    .    .    .    .    .    .    .    .
        #    #    b    .    o    .    #    VS>  #
        .    .    .    .    .    .    .    .    .
        .    .    .    .    #    .    .    .    .
        .    .    .    .    c    .    .    .    .
        .    .    .    .    #    .    .    .    .
        .    .    .    .    #    .    .    .    .)",
     {{'a', "RS_{color=blue}"},
      {'b', "RS>{color=red}"},
      {'c', "RS^{color=pink}"},
      {'o', "AR{up=red,down=purple,left=pink,right=blue}"}}},
    // Its three cars come from three sides.
    {IntroOf(Element::Transporter), R"(
        .    .    .    #    .    .    .
        .    .    .    t    .    .    .
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        #    a    #    #    #    b    #
        .    .    .    VR^  .    .    .
        .    .    .    #    .    .    .
        #    #    #    #    #    VL<  #
        .    .    .    #    .    .    .
        .    .    .    c    .    .    .
        .    .    .    #    .    .    .)",
     {{'t', "TS1^{group=0}"}, {'a', "TCL>{group=0}"}, {'b', "TCR<{group=0}"}, {'c', "TCS^{group=0}"}}},
    // The walkthrough goes by ids: 6, 7, 8, 0 and 2 leave in turn, and 1, 4 and 5 get frozen.
    {IntroOf(Element::IceTruck), R"(
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    #    #    #    VL<  #    #    VS<  #
        .    .    #    .    .    .    #    .    .
        .    .    IL_  .    .    .    VS_  .    .
        .    .    #    .    .    .    #    .    .
        #    VR>  #    #    VS<  #    #    #    #
        .    .    #    .    .    .    #    .    .
        .    .    VR_  .    .    .    VS_  .    .
        .    .    #    .    .    .    #    .    .
        #    VS>  #    #    #    #    #    VR<  #
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .)",
     {},
     {{6, 4}, {6, 8}, {7, 2}, {1, 2}, {2, 4}}},
    // The walkthrough lowers the two raised bollards, which are the first listed and so lie lowest. Each opens a way,
    // and each partner that rises with it blocks a road further up, until the road below it is clear.
    {IntroOf(Element::Press), R"(
        .    .    .    #    .    .    .
        #    VS>  #    d    #    #    #
        .    .    .    #    .    .    .
        #    #    #    c    #    VS<  #
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        .    .    .    #    .    .    .
        #    #    #    b    #    VS<  #
        .    .    .    #    .    .    .
        #    VS>  #    a    #    #    #
        .    .    .    #    .    .    .)",
     {{'a', "HPS{group=0}"}, {'b', "HPS{group=1}"}, {'c', "HPF{group=0}"}, {'d', "HPF{group=1}"}},
     {{3, 1}, {3, 3}}},
    // Its rails go the long way round the block.
    {IntroOf(Element::TramCar), R"(
        .    .    e    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    #    d    VS<  #    #    c    VR<  #
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    VR^  .    .
        .    .    VS_  .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    VR>  a    #    #    VS>  b    #    #
        .    .    #    .    .    .    #    .    .
        .    .    t    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .)",
     {{'t', "TRS^{group=0}"},
      {'a', "RAL{group=0,order=0}"},
      {'b', "RAL{group=0,order=1}"},
      {'c', "RAL{group=0,order=2}"},
      {'d', "RAL{group=0,order=3}"},
      {'e', "RAL{group=0,order=4}"}}},
    // Its way is clear from the start, and three cars each pick up a charge for it.
    {IntroOf(Element::Charger), R"(
        .    .    #    .    .    #    .    .
        .    .    #    .    .    VS_  .    .
        .    .    #    .    .    #    .    .
        #    VS>  #    #    C2   #    #    #
        .    .    #    .    .    #    .    .
        .    .    CS^  .    .    C2   .    .
        .    .    #    .    .    #    .    .
        #    #    #    C2   #    #    VS<  #
        .    .    #    .    .    #    .    .
        .    .    VS^  .    .    #    .    .
        .    .    #    .    .    #    .    .)"},
    // The cars block each other in a ring, until one of them waits in the stop.
    {IntroOf(Element::Stop), R"(
        .    .    #    .    .    .    #    .    .
        .    .    VL_  .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    #    #    #    #    #    #    VL<  #
        .    .    #    .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        .    .    ST   .    .    .    #    .    .
        .    .    #    .    .    .    #    .    .
        #    #    #    VL<  #    #    #    #    #
        .    .    #    .    .    .    #    .    .
        .    .    VS^  .    .    .    VL^  .    .
        .    .    #    .    .    .    #    .    .)"},
};
// clang-format on

}  // namespace

std::optional<HandMadeLevel> FindHandMadeLevel(const Recipe& recipe) {
  const auto drawing = std::ranges::find(kDrawings, recipe.number, &Drawing::number);
  if (drawing == std::end(kDrawings)) return std::nullopt;
  std::string picture = drawing->picture;
  for (const auto& [letter, tiles] : drawing->legend) {
    picture = std::regex_replace(picture, std::regex(fmt::format(" {} ", letter)), fmt::format(" {} ", tiles));
  }
  HandMadeLevel level{LevelFile::Parse(LevelFromPicture(picture)), drawing->opening};
  MarkLanes(level.file);
  return level;
}

}  // namespace lark::tools::levels
