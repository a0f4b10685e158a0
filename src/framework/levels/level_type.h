#pragma once

// The numbers of these enumerations are stored and sent; they never change.
namespace lark::inline framework {

enum class LevelType { Normal = 0, Medium = 1, Hard = 2, SuperHard = 3, SurvivorMode = 4 };

enum class LevelCategory { Main = 0, Challenge = 1, ChallengeSuperHard = 2 };

enum class GameType { Normal = 0, SurvivorMode = 1 };

// The things that levels introduce, one at a time.
enum class Element {
  Bulldozer = 0,
  Helicopter = 1,
  Hint = 2,
  Pedestrian = 3,
  TrafficLight = 4,
  TwoLaneRoad = 5,
  CarJumper = 6,
  BombTruck = 7,
  IceTruck = 8,
  ConstructionArea = 9,
  ThreeTurn = 10,
  ZigZag = 11,
  Transporter = 12,
  Roundabout = 13,
  Charger = 14,
  TramCar = 15,
  Stop = 16,
  Press = 17,
};

}  // namespace lark::inline framework
