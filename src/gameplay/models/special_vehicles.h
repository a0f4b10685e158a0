// The special vehicles and their moving parts. Each kind has an outline of its own when seen from above, and keeps the
// place of its arrow plain.
#pragma once

#include "gameplay/models/model.h"

namespace lark::gameplay::models {

// The top of the cab that the bomb, rocket and ice trucks share, and where on it the arrow lies.
inline constexpr float kWorkCabHeight = 2.3f;
inline constexpr float kWorkCabArrowZ = 1.6f;

extern const Model kBombTruck;
extern const Model kBomb;  // Stands on its origin; the fuse ends at kFuseTip.
inline constexpr Vec3 kFuseTip{1.55f, 3.3f, -1.6f};
extern const Model kRocketTruck;
extern const Model kMissile;  // Points along +z.

extern const Model kIceTruck;
extern const Model kSnowman;
extern const Model kIceCube;
extern const Model kIceBlock;  // Holds a car.
extern const Model kIceCracks;

extern const Model kPostTruck;
extern const Model kParcel;
extern const Model kTailgate;
extern const Model kSmallParcel;
extern const Model kPostman;

extern const Model kBulldozer;
extern const Model kBlade;  // Hinged at the bulldozer's pivot.

inline constexpr float kChargeCarRoofHeight = 2.0f;
extern const Model kChargeCar;
extern const Model kChargeBar;
extern const Model kBattery;

extern const Model kThreeTurnCar;
extern const Model kZigZagCar;

// A group is told by a colour and by a sign, which both its vehicles and its places wear.
struct GroupLook {
  Color color;
  Outline sign;  // About one unit across.
};

inline constexpr float kTransporterDeckHeight = 1.1f;
inline constexpr float kTransporterSlotZ[] = {0.95f, -1.8f, -4.55f};
// Look 0 or 1.
Color TransporterColor(int look);
MeshPtr TransporterMesh(int look);
MeshPtr TransporterCarMesh(int look);

// Pieces of track fill one cell. A straight runs along z and a corner joins +z to +x. The start is where the track
// comes onto the board: it runs on towards -z for as many cells as lie between any board's side and the screen's edge.
enum class TramPiece { Car, Straight, Corner, Start };
inline constexpr int kTrackCellsBeforeStart = 12;
inline constexpr float kTramRoofHeight = 2.5f;
// A line beyond those that have a look of their own is grey.
MeshPtr TramMesh(TramPiece piece, int group);

}  // namespace lark::gameplay::models
