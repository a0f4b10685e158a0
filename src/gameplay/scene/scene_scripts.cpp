/*
 * Four independent behaviours that each act from their own Update: turning a camera by dragging,
 * following the pointer, facing a target and wrecking a touched vehicle. They share no state.
 */
#include "gameplay/scene/scene_scripts.h"

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/viewport.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"

namespace lark::gameplay {
namespace {

constexpr float kFollowMouseDepth = 65;
constexpr float kCrusherRayLength = 1000;

}  // namespace

void AppControls::LoadNextScene() const { Scene::Load(sceneName); }

void AppControls::Update() {
  if (const auto touch = Input::TouchBegan()) {
    // Decided once, as the touch begins, so a drag that starts on the UI never turns the camera,
    // even after leaving it.
    _isDragging = !Pointer::IsOverUi(*touch);
    _lastPointer = *touch;
  }
  if (!cameraControl || !_isDragging || !Input::IsTouching()) return;
  const Vec2 pointer = Input::PointerPosition();
  // The exchange returns the last pointer and stores the new one, so each frame turns by its own
  // movement only.
  const Vec2 radians = glm::radians((pointer - std::exchange(_lastPointer, pointer)) / Viewport::Size());
  camera->SetRotation(glm::angleAxis(-radians.x, GetNode().Up()) * camera->Rotation());
  // The pitch uses the camera's right axis as it stands after the turn above.
  camera->SetRotation(glm::angleAxis(radians.y, camera->Right()) * camera->Rotation());
}

void FollowMouse::Update() {
  if (const Camera* camera = Camera::Main()) {
    GetNode().SetPosition(camera->ScreenToWorldPoint({Input::PointerPosition(), kFollowMouseDepth}));
  }
}

void LookAt::Update() {
  if (target) GetNode().LookAt(target->Position());
}

void VehicleCrusher::Update() {
  const auto touch = Input::TouchBegan();
  if (!touch || !Camera::Main()) return;
  const Camera::Ray ray = Camera::Main()->ScreenPointToRay(*touch);
  const auto hit = Physics::Raycast(ray.origin, ray.direction, kCrusherRayLength, 1u << kLayer);
  // Each crusher casts its own ray, so one answers only when its own collider is hit.
  if (hit && &hit->collider->GetNode() == &GetNode()) Crush();
}

// `hitForce` must not be zero, as it divides `torque`. With the defaults the push lands 5 / 10 =
// 0.5 to the right of the node's position.
void VehicleCrusher::Crush() {
  baseVehicle->SetActive(false);
  const Ref<Node> shown = CosmeticRandom().Pick(crushedVehicles);
  for (const Ref<Node>& wreck : crushedVehicles) wreck->SetActive(wreck == shown);
  // An upward push off the centre gives the spin too.
  GetNode().Get<RigidBody>().AddImpulse(kUp * hitForce, GetNode().Position() + GetNode().Right() * (torque / hitForce));
  for (const Ref<Node>& effect : particles) effect->SetActive(true);
}

}  // namespace lark::gameplay
