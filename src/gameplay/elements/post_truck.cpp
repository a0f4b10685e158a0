#include "gameplay/elements/post_truck.h"

#include "gameplay/board/level_handler.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/vehicle_movement.h"

namespace lark::gameplay {

void PostTruck::StartDrive(const Route& route) {
  const bool endsInAdBreak = isRoadOpen && SurvivorAdapter::Get().ShouldShowAd();
  if (endsInAdBreak) Board().CreateBreakArea();
  Movement().StartMove(route, {.isCrashPredicted = crashPredicted,
                               .onComplete = Bind(&Vehicle::OnDestinationOver),
                               .seperatedEnd = endsInAdBreak});
}

}  // namespace lark::gameplay
