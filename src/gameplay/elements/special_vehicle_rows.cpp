/*
 * Appends the rows that tell the pool how to build each special vehicle and its companions. A row
 * pairs a type with a builder that fills an empty root node when it is called, so nothing is built
 * while the table is being filled. Rows from the first group keep the default pooling, while those
 * added through the local helper opt out of it.
 */
#include "gameplay/elements/special_vehicle_rows.h"

#include "gameplay/elements/bomb_truck.h"
#include "gameplay/elements/bulldozer.h"
#include "gameplay/elements/charge_car.h"
#include "gameplay/elements/charger.h"
#include "gameplay/elements/ice_object.h"
#include "gameplay/elements/ice_truck.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/elements/rocket_truck.h"
#include "gameplay/elements/stunt_cars.h"
#include "gameplay/elements/tram_car.h"
#include "gameplay/elements/transporter.h"
#include "gameplay/elements/transporter_car.h"

namespace lark::gameplay {
namespace {

// Captures the arguments by value, because the builder outlives this call and runs later on
// whichever root it is given. T has to offer a Build that accepts exactly these arguments.
template <class T, class... Args>
NodeBuilder Template(Args... args) {
  return [=](Node& root) { root.Add<T>().Build(args...); };
}

}  // namespace

void AddSpecialVehicleRows(PoolData& rows) {
  using Type = PoolObjectType;
  rows.push_back({Type::Bulldozer, Template<Bulldozer>()});
  rows.push_back({Type::ChargeCar, Template<ChargeCar>()});
  rows.push_back({Type::Charger, Template<Charger>()});
  rows.push_back({Type::IceTruck, Template<IceTruck>()});
  rows.push_back({Type::Ices, Template<IceObjectBase>()});
  rows.push_back({Type::IceFrozenVFX, [](Node& root) { BuildIceChips(root, 1); }});
  rows.push_back({Type::IceFrozenCrashVFX, [](Node& root) { BuildIceChips(root, 2); }});
  rows.push_back({Type::TramCar, Template<TramCar>()});
  rows.push_back({Type::RailRoad, Template<RailRoad>()});
  rows.push_back({Type::ThreeTurnCar, Template<ThreeTurnCar>()});
  rows.push_back({Type::ZigZagCar, Template<ZigZagCar>()});

  // These lose parts or change parents in play, so every level builds its own.
  const auto addUnpooled = [&](Type type, NodeBuilder build) {
    // Turning isPoolObject off is the only difference from the rows above.
    rows.push_back({.poolObjectType = type, .build = std::move(build), .isPoolObject = false});
  };
  addUnpooled(Type::BombTruck, Template<BombTruck>());
  addUnpooled(Type::RocketTruck, Template<RocketTruck>());
  addUnpooled(Type::PostTruck, Template<PostTruck>());
  // One class serves two pool types here, and the argument tells its Build which of the two is
  // wanted.
  addUnpooled(Type::Transporter, Template<Transporter>(0));
  addUnpooled(Type::Transporter2, Template<Transporter>(1));
  addUnpooled(Type::TransporterCar, Template<TransporterCar>(0));
  addUnpooled(Type::TransporterCar2, Template<TransporterCar>(1));
}

}  // namespace lark::gameplay
