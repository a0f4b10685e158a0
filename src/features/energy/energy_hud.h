// What a scene shows of energy. Both widgets hide themselves while energy is off, and both are places for it to fly.
#pragma once

#include "engine/ui/rect_transform.h"
#include "features/energy/energy_animation.h"
#include "kit/views.h"

namespace lark::features {

// The counter "Energy": the amount over the capacity, with the time to the next refill below it. Its icon is the place
// EnergyBar. With `sellsEnergy` it has a plus, and a tap opens the refill screen or the shop.
kit::CounterView& AddEnergyBar(UiParent parent, const Place& place = {}, bool sellsEnergy = true);

// What a level costs, for the button that starts it; it is the place PlayButtonEnergyContainer. With `hideCostOfOne`
// it shows only a higher cost.
Node& AddEnergyCostBadge(UiParent button, bool hideCostOfOne = false,
                         const Place& place = {.anchor = Anchor::TopRight, .at = {-70, -4}, .pivot = kCenterPivot});

// The cost badge, and the place PlayButton, to which a cost of one flies.
void AddEnergyToPlayButton(Node& face);

}  // namespace lark::features
