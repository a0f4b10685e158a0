/*
 * Collects the rows of all template sources into one table, which PoolManager::Init registers.
 */
#include "gameplay/pool/pool_data.h"

#include "gameplay/elements/road_element_templates.h"
#include "gameplay/elements/special_vehicle_rows.h"
#include "gameplay/models/scenery.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {

PoolData LoadPoolData() {
  PoolData rows;
  // The order here becomes the order of the pools. A type added twice makes InitPool throw.
  AddRoadRows(rows);
  AddPropRows(rows);
  AddGroundRows(rows);
  AddSurvivorSceneryRows(rows);
  AddTrailRows(rows);
  AddEffectRows(rows);
  AddRoadElementTemplates(rows);
  AddVehicleTemplates(rows);
  AddSpecialVehicleRows(rows);
  return rows;
}

}  // namespace lark::gameplay
