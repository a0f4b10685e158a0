#include "gameplay/pool/pool_data.h"

#include "gameplay/models/scenery.h"

namespace lark::gameplay {

PoolData LoadPoolData() {
  PoolData rows;
  AddRoadRows(rows);
  AddPropRows(rows);
  AddGroundRows(rows);
  AddSurvivorSceneryRows(rows);
  AddTrailRows(rows);
  AddEffectRows(rows);
  return rows;
}

}  // namespace lark::gameplay
