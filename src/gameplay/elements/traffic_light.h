// A light beside the road that changes between red and green for ever, counting each phase down. A vehicle that passes
// on red costs moves, once for each light and drive.
#pragma once

#include "engine/physics/collider.h"
#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::inline engine {
class MeshRenderer;
class TextRenderer;
}  // namespace lark::inline engine

namespace lark::gameplay {

class TrafficLight : public PoolObject, public ContactListener {
 public:
  static constexpr float kRedTime = 3;
  static constexpr float kGreenTime = 4;

  static void Build(Node& root);
  // The sign that pops up over a vehicle that has passed on red.
  static void BuildRedLightAlert(Node& root);

  // `direction` is the side on which its road lies; it covers one lane or two. It starts red.
  void Init(VehicleAlignment direction, int lanes);
  bool IsRed() const { return _isRed; }
  // The countdown is hidden while the level is over; the light goes on.
  void SetTextEnabled(bool isEnabled);

 private:
  void OnTriggerEnter(Collider& other) override;
  void Update() override;
  void SetRed(bool isRed);

  MeshRenderer* _lamps = nullptr;
  MeshRenderer* _stopLine = nullptr;
  Node* _glow = nullptr;
  TextRenderer* _timeLeftText = nullptr;
  bool _isRed = true;
  float _phaseTime = 0;
};

}  // namespace lark::gameplay
