/*
 * Flies pooled objects one by one from a point high behind the board to the places where they
 * already stand. FlyIn reads the final pose when called, so objects must be placed beforehand.
 * Input stays blocked until the last one lands.
 */
#include "gameplay/stage/level_appear_animation.h"

#include "engine/render/camera_rig.h"
#include "engine/tween/tween.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/stage/initer.h"

namespace lark::gameplay {
namespace {

constexpr float kAnimationDuration = 0.7f;
constexpr float kAwaitDuration = 0.2f;
constexpr float kStartHeight = 30;
constexpr float kStartDepth = -30;
constexpr Vec3 kParkingPlace{0, 0, -1000};

Tween FlyIn(Component& owner, PoolObjectBase& object, Vec3 start) {
  Node& node = object.GetNode();
  const Vec3 position = node.Position();
  const Vec3 scale = node.LocalScale();
  const Quat rotation = node.Rotation();
  // Starts at 1.6 times the final size, dips to 0.9 at 85% of the flight and settles at 1.
  const Curve growth = Curve::Smooth({{0, 1.6f}, {0.85f, 0.9f}, {1, 1}});
  // Waits far out of the way until its delayed flight starts; the real position has to be read
  // before this.
  node.SetPosition(kParkingPlace);
  return Tween(owner)
      .Then(object.Bind([&object] { object.PlayAppearAnimation(); }))
      .Value(0.f, 1.f, kAnimationDuration, node.Bind([=, &node](float t) {
        // Each axis has its own easing, which bends the path into an arc.
        const Vec3 progress(Evaluate(Ease::OutCubic, t), Evaluate(Ease::InQuad, t), Evaluate(Ease::OutQuad, t));
        node.SetPosition(glm::mix(start, position, progress)).SetLocalScale(scale * growth.Evaluate(t));
        node.SetRotation(glm::slerp(FromYaw(0), rotation, progress.z));
      }))
      .Ease(Ease::Linear);
}

}  // namespace

Tween PlayAppearAnimations(Component& owner, const std::vector<Ref<PoolObjectBase>>& objects) {
  const Vec3 start(Initer::Get().GetVirtualCamera().GetNode().Position().x, kStartHeight, kStartDepth);
  Tween flight;
  float delay = 0;
  for (const Ref<PoolObjectBase>& object : objects) {
    // A vehicle that is tapped, or crashed into, in mid-air would miss its contacts.
    InputController::Get().IncreaseBlockers();
    // Blockers are all added up front and removed one per landing.
    flight =
        FlyIn(owner, *object, start).StartAfter(delay).OnComplete([] { InputController::Get().DecreaseBlockers(); });
    // Flights overlap: the third starts at 0.4 s and lands at 1.1 s.
    delay += kAwaitDuration;
  }
  // The last flight is also the last to land, as all take equally long. An empty list gives an
  // empty tween.
  return flight;
}

}  // namespace lark::gameplay
