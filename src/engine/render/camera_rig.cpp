/*
 * Moves each rig's camera towards the foremost enabled virtual camera. Step picks the shot, starts
 * a blend when it differs from the live one and advances it, then Apply writes position, rotation
 * and field of view. AnyMoving asks the same question without changing anything.
 */
#include "engine/render/camera_rig.h"

#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {
namespace {

VirtualCamera* Foremost() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* shot : Roster<VirtualCamera>::All()) {
    // The >= lets a later entry win a tie: priorities 10, 20, 20 give the third.
    if (!best || shot->priority >= best->priority) best = shot;
  }
  return best;
}

}  // namespace

void VirtualCamera::OnEnable() { Roster<VirtualCamera>::Join(*this); }

void VirtualCamera::OnDisable() { Roster<VirtualCamera>::Leave(*this); }

void CameraRig::StepAll() {
  for (CameraRig* rig : Roster<CameraRig>::All()) Guard([rig] { rig->Step(); });
}

bool CameraRig::AnyMoving() { return std::ranges::any_of(Roster<CameraRig>::All(), &CameraRig::IsMoving); }

bool CameraRig::IsMoving() const {
  const VirtualCamera* wanted = Foremost();
  if (!wanted) return false;
  if (_live != wanted || IsBlending()) return true;
  const Node& shot = wanted->GetNode();
  // Exact comparison also catches a shot that moves after its blend has ended.
  return GetNode().Position() != shot.Position() || GetNode().Rotation() != shot.Rotation() ||
         GetNode().Get<Camera>().fieldOfView != wanted->fieldOfView;
}

void CameraRig::Snap() {
  _live = Foremost();
  // With the blend complete, `_from` has no weight in Apply, so its old contents do no harm.
  _blend = 1;
  if (_live) Apply();
}

void CameraRig::OnEnable() { Roster<CameraRig>::Join(*this); }

void CameraRig::OnDisable() { Roster<CameraRig>::Leave(*this); }

void CameraRig::Step() {
  VirtualCamera* wanted = Foremost();
  // Without a shot, the camera stays where it is.
  if (!wanted) return;
  if (_live != wanted) {
    // Blends start from the camera's present pose, not the old shot's, so interrupting one causes
    // no jump.
    _from = {GetNode().Position(), GetNode().Rotation(), GetNode().Get<Camera>().fieldOfView};
    // The first shot has nothing to blend from and is taken at once.
    _blend = _live ? 0 : 1;
    _live = wanted;
  }
  _blend = wanted->blendSeconds > 0 ? Clamp01(_blend + Time::Delta() / wanted->blendSeconds) : 1;
  Apply();
}

void CameraRig::Apply() {
  const Node& shot = _live->GetNode();
  // The weight left to the old pose. A blend of 0.25 smooths to about 0.16, leaving about 0.84; at
  // 1 nothing is left.
  const float behind = 1 - glm::smoothstep(0.0f, 1.0f, _blend);
  GetNode().SetPosition(Lerp(shot.Position(), _from.position, behind));
  // Once blending ends, the shot's rotation is used directly, without slerp's rounding, since
  // IsMoving compares with !=.
  GetNode().SetRotation(IsBlending() ? glm::slerp(shot.Rotation(), _from.rotation, behind) : shot.Rotation());
  GetNode().Get<Camera>().fieldOfView = Lerp(_live->fieldOfView, _from.fieldOfView, behind);
}

}  // namespace lark::inline engine
