#pragma once

#include "engine/scene/component.h"
#include "features/energy/energy_types.h"

namespace lark::features {

// Marks its node's rectangle as one of the places that energy flies between. It bumps when energy lands on it.
class EnergyRectTransformLocator final : public Component {
 public:
  explicit EnergyRectTransformLocator(EnergyAnimationSource source) : source(source) {}

  // Of those on active nodes, the one shown last: a screen's own bar wins over the menu's behind it.
  static EnergyRectTransformLocator* Find(EnergyAnimationSource source);

  const EnergyAnimationSource source;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

class EnergyAnimation {
 public:
  // Flies a bolt with a trail of sparks, and calls back as it lands. A place that nothing marks is the middle of the
  // screen. Everything it makes belongs to the scene and ends with the flight.
  static void PlayAnimationFromTo(EnergyAnimationSource from, EnergyAnimationSource to, int amount, bool isCollect,
                                  Action onCompleted);
};

}  // namespace lark::features
