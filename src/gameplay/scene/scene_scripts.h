// Small behaviours for showcase and test scenes. The game's own scenes use none of them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace lark::gameplay {

// Lets a drag that starts off the UI turn a camera.
class AppControls : public Component {
 public:
  Ref<Node> camera;
  bool cameraControl = false;
  std::string sceneName;

  void LoadNextScene() const;

 private:
  void Update() override;

  Vec2 _lastPointer{0};
  bool _isDragging = false;
};

class FollowMouse : public Component {
  void Update() override;
};

class LookAt : public Component {
 public:
  Ref<Node> target;

 private:
  void Update() override;
};

// A touch on its collider swaps a vehicle's model for one of its wrecks, and knocks its body about.
class VehicleCrusher : public Component {
 public:
  static constexpr int kLayer = 12;

  Ref<Node> baseVehicle;
  std::vector<Ref<Node>> crushedVehicles;
  std::vector<Ref<Node>> particles;
  float hitForce = 10;
  float torque = 5;

 private:
  void Update() override;
  void Crush();
};

}  // namespace lark::gameplay
