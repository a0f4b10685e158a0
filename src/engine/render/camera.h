#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace lark::inline engine {

struct Texture;

// Fades meshes into a colour between two depths.
struct Fog {
  float start = 100;
  float end = 400;
  Color color = Rgb(0xcfeaff);

  bool operator==(const Fog&) const = default;
};

// Looks along its node's +z. None of this needs a graphics context.
//
// A viewport point runs from (0, 0) at the bottom left to (1, 1) at the top right; a screen point is the same in
// pixels. The z of either is the depth in front of the camera in world units, negative behind it.
class Camera : public Component {
 public:
  struct Ray {
    Vec3 origin;
    Vec3 direction;  // Of length 1.
  };

  float fieldOfView = 60;  // Degrees from the bottom edge to the top.
  float nearClip = 1;
  float farClip = 1000;
  std::uint32_t cullingMask = ~0u;  // One bit for each node layer that it sees.
  Color background = Rgb(0x22305a);
  std::optional<Fog> fog;
  // When set, the camera fills this render texture instead of the screen.
  std::shared_ptr<Texture> target;

  // The camera that fills the screen: the one without a target that was enabled last. Null when there is none.
  static Camera* Main();
  static const std::vector<Camera*>& AllEnabled();

  bool Sees(int layer) const { return (cullingMask >> layer & 1) != 0; }
  Vec2 PixelSize() const;
  float Aspect() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Ray ScreenPointToRay(Vec2 screen) const;
  Mat4 WorldToClip() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  // Half of what the camera sees at depth 1.
  Vec2 HalfView() const;
};

}  // namespace lark::inline engine
