/*
 * Adds a "full again" notification when the scheduler collects its notifications, if the energy
 * rules run and the bar is at most half full. It appends to the list that the scheduler passes in.
 */
#include "features/energy/energy_notification.h"

#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "framework/config/config_keys.h"
#include "framework/notifications/notification_scheduler.h"

namespace lark::features {
namespace {

void ScheduleEnergyFullNotification(std::vector<NotificationContent>& notifications) {
  // Asking the manager first, since a pause on the splash comes before there is a configuration.
  if (!EnergyManager::IsRunning() || !ConfigSystem::GetBool(ConfigKeys::Energy_IsNotificationEnabled)) return;
  const int capacity = EnergyConfigHelper::BarCapacity();
  const int amount = EnergyManager::CurrentEnergy();
  // Doubling avoids the rounding of a halved capacity: with capacity 5, an amount of 2 passes (4)
  // and 3 does not (6).
  if (2 * amount > capacity) return;
  // One interval for each missing unit: 2 of 5 at 30 minutes gives 90 minutes.
  notifications.push_back({.title = "Energy Full! ⚡",
                           .description = "Come back to game and spend your energy!",
                           .delay = {EnergyConfigHelper::RefillInterval().ticks * (capacity - amount)}});
}

}  // namespace

void EnergyNotificationSchedulerHelper::Init() {
  NotificationScheduler::OnNotificationScheduleTriggered().Subscribe(&ScheduleEnergyFullNotification);
}

}  // namespace lark::features
