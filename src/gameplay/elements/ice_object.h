// The ice on a frozen vehicle. It holds from the moment the vehicle is chosen, and shows once the thrown block has
// landed. Each move chips one layer off a car.
#pragma once

#include "gameplay/pool/pool_object.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::gameplay {

class Vehicle;

class IceObjectBase : public PoolObject {
 public:
  void Build();

  void SetVehicle(Vehicle& vehicle);
  void EnableIces();
  // The block has landed.
  void OnIceReceive();
  bool CanClick() const { return iceCount == 0; }
  // Takes one layer.
  void OnClick();
  void OnClickWhileFrozen(Vec3 point);
  void ForceDissolveIce();

  int iceCount = 0;
  Action onDissolve;

 private:
  void Prepare() override;
  void LateUpdate() override;
  void PlayLayerAnimation();

  Ref<Node> _vehicle;
  Node* _iceObject = nullptr;
  Animator* _animator = nullptr;
};

// The template of the chips that fly when frozen ice is tapped or run into.
void BuildIceChips(Node& root, float amount);

}  // namespace lark::gameplay
