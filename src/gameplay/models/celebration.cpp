/*
 * Fits an upright area to the main camera's view and fills it with looping balloons and fireworks.
 * The root is placed, turned and scaled first, so that everything under it can be laid out in
 * fixed units, with the screen's top and bottom edges at 20 and -20. Only the width varies, with
 * the camera's aspect. The view is measured once, so the camera has to be in its final place
 * before the call.
 */
#include "gameplay/models/celebration.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

using namespace palette;

// The area stands upright in front of the camera, and is scaled so that the screen reaches this far up and down.
constexpr float kHalfHeight = 20;
// Distance in front of the camera. The scale is measured at this depth, so changing it leaves the
// apparent size as it was.
constexpr float kDepth = 40;
// Two of each of the seven colours. The sides alternate and seven is odd, so a colour's two
// balloons rise on opposite sides.
constexpr int kBalloonCount = 14;
constexpr std::array kColors = {kCoral, kLemon, kSky, kLime, kLilac, kRose, kPeach};

// White, to be tinted.
const Model kBalloon([](MeshBuilder& b) {
  const Outline profile = {{0.22f, -1.95f}, {0.08f, -1.65f}, {0.75f, -1.1f}, {1.25f, -0.2f},
                           {1.3f, 0.4f},    {1.05f, 1},      {0.55f, 1.4f},  {0, 1.52f}};
  b.Lathe(Vec3(0), profile, Gloss(kWhite), 14);
  b.Rod({0, -1.9f, 0}, {0.2f, -5, 0}, 0.04f, kWhite, 3);
});

void AddBalloon(Node& root, int index, float halfWidth) {
  Rng& rng = CosmeticRandom();
  // They keep to the sides, clear of the level-won screen's words.
  const float x = (index % 2 == 0 ? -halfWidth : halfWidth) * rng.Range(0.55f, 0.95f);
  // Starts at -24 with its top at about -22.5, below the edge of the screen. It ends at 29 with
  // the string's end at 24, above the edge, so the jump back at each loop is out of sight.
  MeshRenderer& balloon = AddMesh(root, "Balloon", kBalloon.Get(), {x, -kHalfHeight - 4, rng.Range(-3.0f, 3.0f)});
  balloon.tint = kColors[index % kColors.size()];
  const Channel height = Channel::LocalPosition(balloon).Axis(1);
  Tween(root).StartAfter(0.35f * index).To(height, kHalfHeight + 9, rng.Range(4.0f, 6.0f)).Ease(Ease::Linear).Loop();
  // Begins at one end of the swing, so that the yoyo sways evenly about upright.
  balloon.GetNode().SetLocalEuler({0, 0, -9});
  Tween(root).RotateLocal(balloon, {0, 0, 9}, rng.Range(0.9f, 1.4f)).Ease(Ease::InOutSine).Yoyo();
}

void AddFirework(Node& root, Vec3 position, Color color, float period) {
  AddParticles(root, "Firework",
               {.sprite = "particles/sparkle",
                .colors = {color, kWhite},
                .burst = 28,
                .duration = period,
                .loop = true,
                .lifetime = {0.8f, 1.2f},
                .axes = {1, 1, 0},
                .speed = {12, 20},
                .gravity = {0, -5, 0},
                .drag = 3.5f,
                .size = {0.8f, 1.5f},
                .endSize = 0.3f},
               position);
}

}  // namespace

void BuildCelebrationArea(Node& root) {
  const Camera& camera = *Camera::Main();
  const Vec3 centre = camera.ViewportToWorldPoint({0.5f, 0.5f, kDepth});
  // From the middle of the view to its top edge. If that is 10 world units, the scale is 0.5 and a
  // local height of 20 lands on the edge.
  const float halfHeight = glm::distance(centre, camera.ViewportToWorldPoint({0.5f, 1, kDepth}));
  root.SetPosition(centre).SetRotation(camera.GetNode().Rotation()).SetLocalScale(halfHeight / kHalfHeight);

  const float halfWidth = kHalfHeight * camera.Aspect();
  for (int index = 0; index < kBalloonCount; ++index) AddBalloon(root, index, halfWidth);
  // The three periods differ, so the fireworks do not keep bursting together. Each is longer than
  // the 1.2 seconds a spark can last.
  AddFirework(root, {-0.5f * halfWidth, 14, 0}, kLemon, 1.5f);
  AddFirework(root, {0.55f * halfWidth, 10, 0}, kRose, 1.9f);
  AddFirework(root, {0, -14, 0}, kMint, 2.3f);
}

}  // namespace lark::gameplay
