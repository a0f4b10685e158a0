// A scene sets up its shots as virtual cameras and switches between them by enabling them or changing their
// priorities. A CameraRig beside the real Camera makes it take the live shot, blending when that changes.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace lark::inline engine {

// A shot: its node's pose and a field of view. Of those enabled, the highest priority is live, and among equals the
// one enabled last.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 40;
  // How long the rig takes to come to this shot from another.
  float blendSeconds = 1;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

class CameraRig : public Component {
 public:
  // Called by the frame loop, after the late updates.
  static void StepAll();
  // Whether any rig would move its camera in the next frame.
  static bool AnyMoving();

  VirtualCamera* Live() const { return _live.Get(); }
  bool IsBlending() const { return _blend < 1; }
  // Takes the live shot now, with no blend.
  void Snap();

 private:
  struct Shot {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Step();
  void Apply();
  bool IsMoving() const;

  Ref<VirtualCamera> _live;
  Shot _from;
  float _blend = 1;
};

}  // namespace lark::inline engine
