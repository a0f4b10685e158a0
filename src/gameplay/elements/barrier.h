// Keeps the post truck in until every other vehicle has left. Its collider is solid and tagged "Barrier".
#pragma once

#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Barrier : public PoolObject {
 public:
  static void Build(Node& root);

  // It is unseen until this makes it appear, unless it is open by then.
  void Init();
  bool IsOpen() const { return _isOpen; }
  // Calls back once the way is free. An open barrier does nothing, and keeps its earlier callback.
  void OpenTheRoad(Action onComplete);
  // Shuts it again, for a revive that brings a vehicle back.
  void HandleTrafficLightScenerio();
  void PlayHitAnim();

 protected:
  void Prepare() override;

 private:
  void OnOpenComplete();

  bool _isOpen = false;
  Action _onComplete;
};

}  // namespace lark::gameplay
