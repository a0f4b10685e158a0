/*
 * Maps points between world, viewport and screen space from the node's position and rotation, its
 * scale playing no part. HalfView supplies the perspective for the point and ray conversions,
 * while WorldToClip builds the matching projection matrix. Enabled cameras join a shared roster,
 * which Main searches.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/viewport.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {

Camera* Camera::Main() {
  const std::vector<Camera*>& all = AllEnabled();
  // Searches from the back, so that the camera enabled last wins.
  const auto found = std::find_if(all.rbegin(), all.rend(), [](const Camera* camera) { return !camera->target; });
  return found == all.rend() ? nullptr : *found;
}

const std::vector<Camera*>& Camera::AllEnabled() { return Roster<Camera>::All(); }

Vec2 Camera::PixelSize() const { return target ? Vec2(target->width, target->height) : Viewport::Size(); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 local = glm::inverse(GetNode().Rotation()) * (world - GetNode().Position());
  // A point level with the camera has no projection, and dividing by its depth would give
  // infinities or NaN.
  if (local.z == 0) return Vec3(0);
  // With a 90 degree view and aspect 1, HalfView is (1, 1), so local (1, 0, 2) becomes (0.75, 0.5,
  // 2).
  return {(Vec2(local) / (HalfView() * local.z) + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToViewportPoint(world) * Vec3(PixelSize(), 1); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  // Undoes WorldToViewportPoint: (0.75, 0.5, 2) gives local (1, 0, 2). At depth 0 every point
  // lands on the camera itself.
  const Vec3 local = Vec3((Vec2(viewport) * 2.0f - 1.0f) * HalfView(), 1) * viewport.z;
  return GetNode().Position() + GetNode().Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(screen / Vec3(PixelSize(), 1)); }

Camera::Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec3 towards = GetNode().Rotation() * Vec3((screen / PixelSize() * 2.0f - 1.0f) * HalfView(), 1);
  // `towards` has depth 1 until it is normalized, so scaling it by nearClip starts the ray on the
  // near plane, even towards the corners.
  return {GetNode().Position() + towards * nearClip, glm::normalize(towards)};
}

Mat4 Camera::WorldToClip() const {
  // Moves the world by the negated position first, then turns it by the inverse rotation. The
  // projection is left-handed, matching a view along +z, with depth from -1 to 1.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip) *
         glm::translate(glm::mat4_cast(glm::inverse(GetNode().Rotation())), -GetNode().Position());
}

void Camera::OnEnable() { Roster<Camera>::Join(*this); }

void Camera::OnDisable() { Roster<Camera>::Leave(*this); }

Vec2 Camera::HalfView() const { return Vec2(Aspect(), 1) * std::tan(glm::radians(fieldOfView) / 2); }

}  // namespace lark::inline engine
