#include "gameplay/pool/pool_data.h"

namespace lark::gameplay {

PoolData LoadPoolData() {
  PoolData rows;
  return rows;
}

}  // namespace lark::gameplay
