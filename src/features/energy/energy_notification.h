#pragma once

namespace lark::features {

// Calls back a player who left with the bar half empty, when it is full again.
class EnergyNotificationSchedulerHelper {
 public:
  // Start-up hook.
  static void Init();
};

}  // namespace lark::features
