// The loop in which a stuck vehicle shows what blocks it.
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/stop_manager.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "gameplay/vehicles/vehicle_movement.h"

namespace lark::gameplay {
namespace {

constexpr float kOpeningPause = 0.3f;
constexpr float kClosingPause = 1.5f;
constexpr float kPretendImpactForwardOffset = 2.5f;
constexpr float kPretendImpactHeightOffset = 2;
constexpr int kApproachPoints = 8;

Vec3 Flat(Vec3 vector) { return {vector.x, 0, vector.z}; }

// The direction along the ground, or the fallback when there is hardly any.
Vec3 Heading(Vec3 vector, Vec3 fallback) {
  // A vector this short has no usable direction, and normalizing a zero one would divide by zero.
  return glm::length(Flat(vector)) < 0.01f ? fallback : Normalized(Flat(vector));
}

void SpawnPretendImpact(Vec3 origin, Vec3 forward) {
  SpawnCrashEffect(origin + forward * kPretendImpactForwardOffset + kUp * kPretendImpactHeightOffset,
                   LookRotation(forward));
}

void PlayPretendHitOnVehicle(Vehicle& target, float duration, Vec3 direction) {
  Node& node = target.GetNode();
  // The node is pushed back and returns here, while the punch acts on the visual, so the two do
  // not write the same position. With a duration of 0.12 it is furthest back at 0.042 seconds and
  // home at 0.096.
  const Vec3 home = node.Position();
  Tween(target)
      .Punch(Channel::Position(*target.parts.visual), direction * 0.7f, duration, {.vibrato = 10, .elasticity = 0.6f})
      .Shake(Channel::Rotation(node), {0, 12, 9}, duration, {.vibrato = 16, .randomness = 85, .fadeOut = false})
      .Move(node, home - node.Forward() * 1.5f, 0.35f * duration)
      .Ease(Ease::Linear)
      .At(0.35f * duration)
      .Move(node, home, 0.45f * duration)
      .Ease(Ease::Linear);
}

// Writes one pass of the loop.
class PretendCrash {
 public:
  PretendCrash(Vehicle& vehicle, Tween loop, float tintLeadTime)
      : _vehicle(vehicle), _node(vehicle.GetNode()), _loop(std::move(loop)), _tintLeadTime(tintLeadTime) {
    const PathHit hit = Oracle::GetPathUntilFirstHit(vehicle).hit;
    _hitVehicle = hit.vehicle;
    // An obstacle is run into a little deeper than a vehicle, and the recoil from it is longer.
    _overshoot = hit.type == TileType::Obstacle ? 0.55f : 0.45f;
    _backOff = hit.type == TileType::Obstacle ? 0.45f : 0.35f;
  }

  // Only lays the steps out on the loop; the effects and resets are callbacks that run as it
  // plays. An empty path means there is no cell to drive through before the hit.
  void Write(float perNodeDuration, float maxLoopDuration) {
    const Pose start{_node.Position(), _node.Rotation()};
    _loop.Then([&vehicle = _vehicle] { vehicle.ShowStopTrail(true); }).Wait(kOpeningPause);
    const std::vector<Vec3> path = Oracle::GetWorldPathUntilFirstHit(_vehicle);
    const float collideDuration = path.empty() ? Lunge() : DriveUp(path, perNodeDuration, maxLoopDuration);
    // Each pass ends by putting back the pose that was read when the loop was written. Without
    // that the next pass would start from the recoil.
    _loop.Wait(0.08f * collideDuration + kClosingPause).Then([&vehicle = _vehicle, start, hit = _hitVehicle] {
      vehicle.ShowStopTrail(false);
      vehicle.GetNode().SetPosition(start.position).SetRotation(start.rotation);
      StopStuckColorAnimation::ResetToOriginalColors(vehicle);
      if (hit) StopStuckColorAnimation::ResetToOriginalColors(*hit);
    });
  }

 private:
  // Both answer the time base of their collision.
  float DriveUp(const std::vector<Vec3>& path, float perNodeDuration, float maxLoopDuration) {
    // Shortens a long approach and never stretches a short one. With 5 points, 0.2 seconds each
    // and a limit of 0.7, the estimate is 1.4, so scale is 0.5, collideDuration 0.2 and stepTime
    // 0.1.
    const float scale = std::min(1.f, maxLoopDuration / (static_cast<float>(path.size()) * perNodeDuration + 0.4f));
    const float collideDuration = std::max(0.12f, 0.4f * scale);
    const float stepTime = std::max(0.015f, scale * perNodeDuration);

    Vec3 previous = _node.Position();
    Vec3 facing = _node.Forward();
    // Leaves out the last point, which the curve below takes over. A path of one point skips the
    // loop, and the curve starts at the vehicle itself.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      const Vec3 heading = Heading(path[i] - previous, facing);
      facing = glm::dot(heading, facing) < 0 ? -heading : heading;  // It backs along a path that doubles back.
      Glide(path[i], stepTime).Rotate(_node, LookRotation(facing), 0.6f * stepTime).Ease(Ease::Linear);
      previous = path[i];
    }
    Tint(kOpeningPause);

    const Vec3 last = path.back();
    const Vec3 approach = Heading(last - previous, _node.Forward());
    // The push goes towards the blocker's own position, which can lie to one side of the way the
    // vehicle came.
    const Vec3 direction = _hitVehicle ? Heading(_hitVehicle->GetNode().Position() - last, approach) : approach;
    std::vector<Vec3> curve;
    for (int i = 0; i < kApproachPoints; ++i) {
      // The last cell is only the control point, so the vehicle bends towards the blocker without
      // passing through the cell. The eight points run from t = 0 to t = 1, and the final one lies
      // _overshoot beyond the cell.
      curve.push_back(QuadraticBezier(previous, last, last + direction * _overshoot,
                                      static_cast<float>(i) / (kApproachPoints - 1)));
    }
    const float curveTime = 1.35f * perNodeDuration;
    _loop.Then().MoveAlong(_node, curve, curveTime).Ease(Ease::Linear);
    _loop.Rotate(_node, glm::slerp(LookRotation(approach), LookRotation(direction), 0.7f), 0.6f * curveTime)
        .Ease(Ease::Linear);

    Impact(last, direction, collideDuration);
    _loop.Wait(0.05f);
    Glide(last - direction * _backOff, 0.28f * collideDuration);
    Shake({0, 10, 5}, collideDuration);
    return collideDuration;
  }

  // The blocker stands right ahead.
  float Lunge() {
    constexpr float kCollideDuration = 0.2f;
    const Vec3 start = _node.Position();
    const Vec3 direction =
        _hitVehicle ? Heading(_hitVehicle->GetNode().Position() - start, _node.Forward()) : _node.Forward();
    // The impact comes 3 units ahead. Against a vehicle the body then presses on to 3.45 and falls
    // back to 2.65.
    const Vec3 end = start + direction * 3.f;
    _loop.Wait(kOpeningPause);
    Glide(end, kCollideDuration).Rotate(_node, LookRotation(direction), 0.2f * kCollideDuration).Ease(Ease::Linear);
    // Write has already waited one opening pause and this method a second, so the lunge starts at
    // 0.6 seconds. The loop is now 0.8 long: a lead of 0.5 would put the tint at 0.3, and the
    // bound moves it to 0.6.
    Tint(2 * kOpeningPause);
    Impact(end, direction, kCollideDuration);
    Glide(end + direction * _overshoot, 0.22f * kCollideDuration);
    // The closing Then makes the shake wait for the recoil. DriveUp has none, so there the two run
    // together.
    Glide(end - direction * _backOff, 0.28f * kCollideDuration).Then();
    Shake({0, 14, 8}, kCollideDuration);
    return kCollideDuration;
  }

  Tween Glide(Vec3 to, float seconds) const { return _loop.Then().Move(_node, to, seconds).Ease(Ease::Linear); }

  void Shake(Vec3 degrees, float collideDuration) const {
    _loop.Shake(Channel::Rotation(_node), degrees, 0.5f * collideDuration,
                {.vibrato = 18, .randomness = 85, .fadeOut = false});
  }

  // From a callback, so that every pass captures the colours and tints afresh.
  void Tint(float earliest) const {
    // Counts back from the loop's length at the time of this call, so moving the call among the
    // other steps changes when the tint starts.
    _loop.At(std::max(earliest, _loop.Duration() - _tintLeadTime), [&vehicle = _vehicle, hit = _hitVehicle] {
      StopStuckColorAnimation::PlayCrashTintLerpOnly(vehicle, hit.Get());
    });
  }

  void Impact(Vec3 at, Vec3 direction, float collideDuration) const {
    // The PretendCrash object is gone by the time the loop plays, so the callback captures the
    // vehicle and the hit themselves and must not use a member.
    _loop.Then([=, &vehicle = _vehicle, hit = _hitVehicle] {
      SpawnPretendImpact(at, direction);
      StopManager::Instance()->FlashScreen();
      if (hit) PlayPretendHitOnVehicle(*hit, 0.3f * collideDuration, direction);
      const Channel width = Channel::Scale(*vehicle.parts.visual).Axis(0);
      Tween(vehicle).To(width, 1.2f, 0.05f).Ease(Ease::OutBack).Then().To(width, 1, 0.08f).Ease(Ease::InBack);
    });
  }

  Vehicle& _vehicle;
  Node& _node;
  Tween _loop;
  float _tintLeadTime;
  Ref<Vehicle> _hitVehicle;
  float _overshoot;
  float _backOff;
};

}  // namespace

void VehicleMovement::PretendStuckCrashAnimation(float tintLeadTime, float perNodeDuration, float maxLoopDuration) {
  // The flag is shared through StopStuckController, so while it is set, a call for any vehicle
  // does nothing. Nothing in this method clears it.
  if (std::exchange(StopStuckController::Get().isPretendCrashAnimationPlayed, true)) return;
  // Finished first, because Write takes the present pose as the one to return to, and a snap under
  // way would give it a halfway pose.
  GetVehicle().stopSnapSequence.Complete();
  _pretendCrashSeq.Kill();
  _pretendCrashSeq = Tween(this).Loop();
  PretendCrash(GetVehicle(), _pretendCrashSeq, tintLeadTime).Write(perNodeDuration, maxLoopDuration);
}

void VehicleMovement::TriggerPretendImpactNow() const { SpawnPretendImpact(GetNode().Position(), GetNode().Forward()); }

void VehicleMovement::StopPretendStuckCrashAnimation() {
  std::exchange(_pretendCrashSeq, {}).Kill();
  // A killed loop does not reach its closing callback, which resets the colours, so the colour
  // animations are ended separately.
  StopStuckColorAnimation::CompleteAndFinishAll();
}

}  // namespace lark::gameplay
