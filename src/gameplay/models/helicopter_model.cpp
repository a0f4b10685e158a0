/*
 * Describes the helicopter as four meshes and, in BuildHelicopterModel, hangs them on a root node:
 * magnet and body straight on the root, the rotor on the body and the blur on the rotor. The
 * animator added last tilts and dips the body, which carries the rotor with it, while the magnet
 * stays upright below.
 */
#include "gameplay/models/helicopter_model.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

using namespace palette;

constexpr float kBodyHeight = 4.5f;
// Measured from the root: 2.4 - 5 = -2.6, which is 2.4 above where the carried vehicle stands.
constexpr float kMagnetHeight = 2.4f - kHelicopterHoverHeight;
constexpr float kRotorRadius = 6.2f;

void Tail(MeshBuilder& b) {
  // The lathe profile runs upwards, so -90 about x lays it towards -z; its tip ends at -1.6 - 6.2
  // = -7.8.
  b.Place({.position = {0, 0.4f, -1.6f}, .angles = {-90, 0, 0}},
          [&] { b.Lathe(Vec3(0), {{1.15f, 0}, {0.6f, 2.2f}, {0.36f, 6}, {0, 6.2f}}, Gloss(kRed), 8); });
  b.Box({0, 0.5f, -6.3f}, {3.6f, 0.22f, 1}, Gloss(kPaper), {.round = 0.4f});
  b.Box({0, 0.4f, -7.4f}, {0.3f, 2, 1.2f}, Gloss(kGold), {.taper = {1, 0.55f}, .lean = {0, -0.6f}});
}

const Model kBody([](MeshBuilder& b) {
  b.Place({.scale = {1, 0.85f, 1.5f}}, [&] { b.Sphere(Vec3(0), 2.2f, Gloss(kRed), 14); });
  b.Place({.position = {0, 0.42f, 1.45f}, .scale = {1, 0.82f, 1.15f}},
          [&] { b.Sphere(Vec3(0), 1.72f, Gloss(kSky), 12); });
  b.Box({0, 1.3f, -0.8f}, {1.7f, 0.9f, 2.8f}, Gloss(kPaper), {.round = 0.7f, .bevel = 0.3f});
  b.Cylinder({0, 2.1f, -0.2f}, 0.25f, 0.7f, kInk, 6);
  Tail(b);
  b.Mirrored([&] {
    b.Rod({2.6f, -2, -2.2f}, {2.6f, -2, 2.6f}, 0.2f, kInk);
    for (const float z : {-1.1f, 1.3f}) b.Rod({1.4f, -1, z}, {2.6f, -2, z}, 0.14f, kSteel);
  });
  b.Shadow({0, 0, -1}, {3.6f, 9});
});

const Model kRotor([](MeshBuilder& b) {
  for (const float yaw : {0.0f, 90.0f}) {
    b.Place({.angles = {0, yaw, 0}}, [&] {
      b.Box(Vec3(0), {0.55f, 0.1f, 2 * kRotorRadius - 1.8f}, kInk);
      for (const float end : {-1.0f, 1.0f}) b.Box({0, 0, end * (kRotorRadius - 0.45f)}, {0.55f, 0.1f, 0.9f}, kGold);
    });
  }
  b.Dome({0, 0.1f, 0}, {1.2f, 0.5f, 1.2f}, Gloss(kGold));
});

const Model kRotorBlur([](MeshBuilder& b) {
  constexpr float kWidth = 1.6f;
  // The stroke lies half to each side of its path: 5.4 + 0.8 = 6.2, level with the blade tips.
  b.Stroke(Vec3(0), EllipseOutline(Vec2(2 * kRotorRadius - kWidth), 28), kWidth, Unlit(kWhite), true);
});

const Model kMagnet([](MeshBuilder& b) {
  b.Cylinder({0, kMagnetHeight, 0}, 1.2f, 0.5f, Gloss(kGold), 12, {.bevel = 0.2f});
  b.Rod({0, kMagnetHeight, 0}, {0, kBodyHeight, 0}, 0.12f, kInk);
});

}  // namespace

void BuildHelicopterModel(Node& root) {
  AddMesh(root, "Magnet", kMagnet.Get());
  Node& body = AddMesh(root, "Body", kBody.Get(), kUp * kBodyHeight).GetNode();
  Node& rotor = AddMesh(body, "Rotor", kRotor.Get(), {0, 2.8f, -0.2f}).GetNode();
  AddMesh(rotor, "Blur", kRotorBlur.Get(), -kUp * 0.05f).tint = kWhite.WithAlpha(0.3f);

  auto& animator = root.Add<Animator>();
  // Linear from 0 to 360, so that one turn runs into the next without a hitch. The layer keeps it
  // going beside the body's states.
  animator.AddDefault("Rotors").Layer(1).Rotate(rotor, {{0, 0}, {0.37f, {0, 360, 0}, Ease::Linear}}).Loop();
  // Nose down in flight, and a flare as it brakes.
  for (const auto& [side, yaw] : {std::pair{"left", -70.0f}, std::pair{"right", 70.0f}}) {
    animator.Add(fmt::format("heli_arriving_from_{}", side))
        .Rotate(body, {{0, {22, yaw, 0}}, {0.45f, {14, yaw, 0}}, {0.8f, {-18, yaw * 0.7f, 0}}});
    animator.Add(fmt::format("heli_leaving_from_{}", side))
        .Rotate(body, {{0, {8, -yaw * 0.6f, 0}}, {0.5f, {26, -yaw * 1.5f, yaw * 0.15f}}});
  }
  // Dips from 4.5 to 3.6 and back, ending where the other states, which turn the body but do not
  // move it, expect to find it. The single rotation key levels it after the flare.
  animator.Add("heli_staying_on_vehicle")
      .Move(body, {{0, kUp * kBodyHeight}, {0.2f, kUp * (kBodyHeight - 0.9f)}, {0.5f, kUp * kBodyHeight}})
      .Rotate(body, {{0, 0}});
}

}  // namespace lark::gameplay
