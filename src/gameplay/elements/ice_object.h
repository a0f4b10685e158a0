// The ice on a frozen car. Each move chips off one layer.
#pragma once

#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Vehicle;

class IceObjectBase : public PoolObject {
 public:
  void SetVehicle(Vehicle& /*vehicle*/) {}
  void EnableIces() {}
  void OnIceReceive() {}
  bool CanClick() const { return iceCount == 0; }
  void OnClick() {}
  void OnClickWhileFrozen(Vec3 /*point*/) {}
  void ForceDissolveIce() {}

  int iceCount = 0;
  Action onDissolve;
};

}  // namespace lark::gameplay
