// Moves its node, or a camera's, smoothly after a target.
#pragma once

#include "engine/scene/node.h"

namespace lark::gameplay {

class CameraTargetFollower : public Component {
 public:
  enum class OffsetFrame { World, Target };

  Ref<Node> target;
  Ref<Node> followerCamera;  // Moved in place of this node when set.
  Vec3 offset{0, 5, -8};
  OffsetFrame offsetFrame = OffsetFrame::Target;
  glm::bvec3 follow{true};  // By axis.
  float positionDamping = 0.15f;
  float rotationFollowSpeed = 0;  // Degrees a second; 0 keeps the rotation.
  bool limitMaxSpeed = false;
  float maxSpeed = 30;
  float lookAheadStrength = 0;
  float lookAheadDamping = 0.25f;

  void SnapToTarget(bool keepRotation);

 private:
  void OnStart() override;
  void LateUpdate() override;
  Node& Driven() const { return followerCamera ? *followerCamera : GetNode(); }
  Vec3 Goal(Vec3 lookAhead) const;
  Vec3 Damp(Vec3 from, Vec3 to, float seconds);
  void Turn(float seconds) const;

  Vec3 _velocity{0};
  Vec3 _lastTargetPos{0};
  Vec3 _smoothedTargetVel{0};
};

}  // namespace lark::gameplay
