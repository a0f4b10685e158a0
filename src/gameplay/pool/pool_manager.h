// Hands out every object that the board shows, by PoolObjectType. Copies live outside any scene and are reused from
// level to level: PoolObjectBase::Disable returns one, and the end of the game scene returns them all.
//
//   PoolManager::GetPoolObject(PoolObjectType::Crosswalk, position, FromYaw(90));
//   Press& press = PoolManager::GetPoolObject(PoolObjectType::Press).Get<Press>();
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gameplay/pool/pool_data.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class PoolManager {
 public:
  // Start-up hook.
  static void Init();
  // Registers the rows and makes their copies ahead. Throws for a type that has a row already.
  static void InitPool(PoolData rows);

  // These throw for a type without a row. The pose or parent is applied after Prepare.
  static Node& GetPoolObject(PoolObjectType type);
  static Node& GetPoolObject(PoolObjectType type, Vec3 position, Quat rotation = FromYaw(0));
  static Node& GetPoolObject(PoolObjectType type, Node& parent);

  static void ResetPools();
  static void ResetSurvivorPools();
  // Destroys every copy of the type; later requests build new ones. Copies in use stay until ResetPools.
  static void DestroyPoolCache(PoolObjectType type);

  // For diagnosis: logs the copies that were destroyed behind the pool's back, and lists the size of each pool.
  static void ControlPool();
  static std::vector<std::pair<std::string, std::string>> GetPoolCountText();

 private:
  friend class PoolObjectBase;

  static Node& Root();
  static PoolObjectBase& MakeCopy(const PoolContainer& row);
  static void RemoveObject(PoolObjectBase& object);
  static void OnReturned(PoolObjectBase& object);
};

}  // namespace lark::gameplay
