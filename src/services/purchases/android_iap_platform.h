// The conversation with the billing service, and with it the promise that a purchase is granted exactly once.
//
// The store delivers a purchase until it is confirmed. Its transaction is noted in the preferences in the same frame as
// the grant, so the disk holds both or neither, and it is confirmed only when they are there. Killed before that, the
// app is given the purchase again; killed after, it finds the note and only confirms.
#pragma once

#include "services/purchases/base_iap_platform.h"

namespace lark::services {

class AndroidIAPPlatform : public BaseIAPPlatform {
 public:
  // Calls `done` when the store is ready, has failed, or has kept the player waiting too long; perhaps more than once.
  // A store that comes late still serves.
  void Initialize(const Action& done);

 private:
  void OnInitialized();
  void OnPurchased(const platform::Product& product);
};

}  // namespace lark::services
