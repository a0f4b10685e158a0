// The kinds of scene object that the PoolManager hands out. The numbers are stored in the skin data, so they are fixed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lark::gameplay {

// Some runs of numbers must stay consecutive, because skins are found by adding an index to a
// group's first member. Names matter too: FindProp parses them, IsSurvivorModeItem searches them,
// and PoolManager uses them for node names and log lines.
enum class PoolObjectType {
  RoadMid = 100,
  Road = 101,
  SidewalkOuterThreeSidePrefab = 102,
  SidewalkOuterTurnPrefab = 103,
  SidewalkOuterCirclePrefab = 104,
  SidewalkCornerPrefab = 105,
  SidewalkStraightPrefab = 106,
  RoadEndContinuousPrefab = 107,
  SidewalkOutPrefab = 108,
  RoadEndSingle = 109,
  RoadEndDoubleRoad = 110,
  AllRoundabout = 111,
  RailRoad = 112,
  Press = 113,

  Ices = 500,
  IceFrozenVFX = 501,
  IceFrozenCrashVFX = 502,
  RedLightAlert = 503,
  CrashEffect = 504,
  Hint = 505,
  VehicleScreenLeftEffect = 506,
  Charger = 507,

  Obstacle1 = 600,
  Obstacle2 = 601,
  Obstacle3 = 602,
  Obstacle4 = 603,

  // Groups of three run from here to Bull53. TemplateOf adds a skin index of 0 to 2 to a group's
  // first member, so Sporty21 + 2 is 2008, Sporty23.
  DefaultVehicle01 = 2000,
  DefaultVehicle02 = 2001,
  DefaultVehicle03 = 2002,
  Landy11 = 2003,
  Landy12 = 2004,
  Landy13 = 2005,
  Sporty21 = 2006,
  Sporty22 = 2007,
  Sporty23 = 2008,
  Porche31 = 2009,
  Porche32 = 2010,
  Porche33 = 2011,
  Mini41 = 2012,
  Mini42 = 2013,
  Mini43 = 2014,
  Bull51 = 2015,
  Bull52 = 2016,
  Bull53 = 2017,
  // From here to Stop the types belong to no skin group, so equipping a skin leaves their pools
  // alone.
  Transporter = 2018,
  TransporterCar = 2019,
  Bulldozer = 2020,
  RocketTruck = 2021,
  IceTruck = 2022,
  Pedestrian = 2023,
  BombTruck = 2024,
  TrafficLight = 2025,

  Ground = 2027,
  CarJumper = 2028,
  Truck = 2029,
  Crosswalk = 2030,
  PostTruck = 2031,
  Barrier = 2032,
  AdBreakArea = 2033,
  AdBreakArea2 = 2034,
  AdBreakArea3 = 2035,
  ConstructionArea = 2036,
  ThreeTurnCar = 2037,
  ZigZagCar = 2038,
  Police = 2039,
  RoundaboutCar = 2040,
  TransporterCar2 = 2041,
  ChargeCar = 2042,
  Transporter2 = 2043,
  TramCar = 2044,
  Stop = 2045,

  // Six groups of three, starting at Trail0, 3, 6, 9, 12 and 15: group 2 with skin 1 is Trail6 +
  // 1, Trail7.
  Trail0 = 3000,
  Trail1 = 3001,
  Trail2 = 3002,
  Trail3 = 3003,
  Trail4 = 3004,
  Trail5 = 3005,
  Trail6 = 3006,
  Trail7 = 3007,
  Trail8 = 3008,
  Trail9 = 3009,
  Trail10 = 3010,
  Trail11 = 3011,
  Trail12 = 3012,
  Trail13 = 3013,
  Trail14 = 3014,
  Trail15 = 3015,
  Trail16 = 3016,
  Trail17 = 3017,
  // Directly follows Trail17 but lies outside the last group, which ends at 3017.
  StopTrail = 3018,

  // Each environment is a group with a single skin, so the group index alone selects it.
  Environment0 = 3100,
  Environment1 = 3101,
  Environment2 = 3102,
  Environment3 = 3103,
  Environment4 = 3104,
  Environment5 = 3105,
  // Under the first environment, the ground of a district that a board's buildings mark.
  GroundCentre = 3110,
  GroundParkland = 3111,
  GroundWorks = 3112,

  LevelProps1x1VAR1 = 3200,
  LevelProps1x1VAR2 = 3201,
  LevelProps1x1VAR3 = 3202,
  LevelProps1x1VAR4 = 3203,
  LevelProps1x1VAR5 = 3204,
  LevelProps1x1VAR6 = 3205,
  LevelProps1x1VAR7 = 3206,
  LevelProps1x1VAR8 = 3207,
  LevelProps1x1VAR9 = 3208,
  LevelProps1x1VAR10 = 3209,
  LevelProps1x1VAR11 = 3210,
  LevelProps1x1VAR12 = 3211,
  LevelProps1x1VAR13 = 3212,
  LevelProps1x1VAR14 = 3213,

  LevelProps1x2VAR1 = 3220,
  LevelProps1x2VAR2 = 3221,
  LevelProps1x2VAR3 = 3222,
  LevelProps1x2VAR4 = 3223,
  LevelProps1x2VAR5 = 3224,
  LevelProps1x2VAR6 = 3225,
  LevelProps1x2VAR7 = 3226,
  LevelProps1x2VAR8 = 3227,
  LevelProps1x2VAR9 = 3228,
  LevelProps1x2VAR10 = 3229,

  // Follows LevelProps1x2VAR10 without a gap, so one step past that run already gives a 2x2 prop.
  LevelProps2x2VAR1 = 3230,
  LevelProps2x2VAR2 = 3231,
  LevelProps2x2VAR3 = 3232,
  LevelProps2x2VAR4 = 3233,

  // This size has no VAR1; the number is 3238 plus the variant.
  LevelProps2x3VAR2 = 3240,
  LevelProps2x3VAR3 = 3241,

  LevelProps3x3VAR1 = 3246,
  LevelProps3x3VAR2 = 3247,
  LevelProps3x3VAR3 = 3248,

  SurvivorSuccessArea = 3500,
  SurvivorSuccessArea5 = 3501,

  // The name, not this range, decides what IsSurvivorModeItem accepts: TrailingRoadSingle and
  // TrailingRoadDouble lie in it but do not match, so ResetSurvivorPools passes over them.
  RoadSurvivor = 4000,
  SidewalkOuterThreeSidePrefabSurvivor = 4001,
  SidewalkOuterTurnPrefabSurvivor = 4002,
  SidewalkOuterCirclePrefabSurvivor = 4003,
  SidewalkCornerPrefabSurvivor = 4004,
  SidewalkStraightPrefabSurvivor = 4005,
  RoadEndContinuousPrefabSurvivor = 4006,
  TrailingRoadSurvivorSingle = 4007,
  TrailingRoadSingle = 4008,
  TrailingRoadDouble = 4009,
  TrailingRoadSurvivorDouble = 4010,
  SurvivorConnectionRoad1 = 4011,
  SurvivorConnectionRoad2 = 4012,
  SurvivorConnectionRoad3 = 4013,
  SurvivorConnectionRoad4 = 4014,
  SurvivorConnectionRoadGasStation = 4015,
  RoadEndSingleSurvivor = 4016,
  SidewalkOutPrefabSurvivor = 4017,

  StraightRoadSurvivor = 4020,
  LineRoadSurvivor = 4021,
  ThreeRoadSurvivor = 4022,
  GenericRoadSurvivor = 4023,
  CornerRoadSurvivor = 4024,
  ThreeToDoubleLaneRoadSurvivor = 4025,
  LineRoadNoMidSurvivor = 4026,
  GroundSurvivor = 4027,
  // The two cloud types also lack the word that IsSurvivorModeItem looks for. The last of them is
  // the value of kEnumMax, which has to move along if a higher member is added.
  CloudsVertical = 4028,
  CloudsHorizontal = 4029,
};

// The member that lies some steps after another, for the runs of skins, props and stones.
constexpr PoolObjectType operator+(PoolObjectType first, int steps) {
  // Nothing checks that the sum is a member of the intended run, or a member at all:
  // DefaultVehicle01 + 3 is Landy11, from another group, and Trail17 + 2 is 3019, which has no
  // name. The caller has to keep the steps in range.
  return static_cast<PoolObjectType>(static_cast<int>(first) + steps);
}

std::string NameOf(PoolObjectType type);

// The prop that a level file names, such as "LevelProps2x2VAR1". Letter case matters.
std::optional<PoolObjectType> FindProp(std::string_view name);

// Whether only the boards of a survivor run use this type.
bool IsSurvivorModeItem(PoolObjectType type);

}  // namespace lark::gameplay
