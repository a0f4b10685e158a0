/*
 * Builds the three parts of a car jumper as small node trees, and gives each part a clip player
 * with its named clips. A clip moves, turns or scales one node, and whatever hangs from that node
 * goes along, so the parent chosen for a mesh decides which clips affect it. The bursts of
 * particles hang from the part's top node, outside the nodes that shrink, and are set off at set
 * times within the clips.
 */
#include "gameplay/models/car_jumper_parts.h"

#include "engine/render/mesh_renderer.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

using namespace palette;

constexpr Vec2 kPlateSize{4.5f, 8.6f};
constexpr float kBaseHeight = 0.7f;
constexpr float kCapHeight = 0.9f;

const Model kPit([](MeshBuilder& b) { b.Flat({0, 0.12f, 0}, RoundedRectOutline(kPlateSize - 0.3f, 0.7f), kTyre); });

const Model kPlate([](MeshBuilder& b) {
  b.Extrude({0, -0.2f, 0}, RoundedRectOutline(kPlateSize, 0.8f), 0.38f, kTeal.Shaded(0.8f), {.top = Unlit(kMint)});
  b.Flat({0, 0.2f, 0}, RoundedRectOutline(kPlateSize - 0.7f, 0.5f), kTeal.Shaded(0.7f));
});

// Hangs from the plate, and is under the road until that rises.
const Model kSpring([](MeshBuilder& b) {
  // The lowest coil is at -3.4, so a lift of 3.5 brings it to 0.1, just clear of the pit.
  for (int coil = 1; coil <= 4; ++coil) b.Cylinder({0, -0.85f * coil, 0}, 1.7f, 0.4f, Gloss(kSteel), 8);
});

// Runs from z = 0 to 1, so that scaling along z stretches it away from its node and leaves the
// near end in place.
const Model kCable([](MeshBuilder& b) {
  b.Rect({0, 0.105f, 0.5f}, {0.9f, 1}, kTeal.Shaded(0.55f));
  b.Rect({0, 0.115f, 0.5f}, {0.5f, 1}, Unlit(kMint));
});

const Model kBase([](MeshBuilder& b) {
  b.Cylinder(Vec3(0), 2.15f, kBaseHeight, Gloss(kPaper), 16, {.bevel = 0.2f});
  b.RoundShadow({0, 0.6f, 0}, 2.2f);
});

const Model kCap([](MeshBuilder& b) {
  b.Cylinder(Vec3(0), 1.75f, kCapHeight, kTeal.Shaded(0.8f), 16, {.bevel = 0.25f, .top = Gloss(kTeal)});
  const Outline arrow = {{0, 1.1f},     {-0.56f, 0.3f}, {-0.2f, 0.3f}, {-0.2f, -0.9f},
                         {0.2f, -0.9f}, {0.2f, 0.3f},   {0.56f, 0.3f}};
  // The half turn puts the second arrow at x = -0.52, pointing the other way.
  for (const float yaw : {0.f, 180.f}) {
    b.Place({.angles = {0, yaw, 0}}, [&] { b.Flat({0.52f, kCapHeight + 0.03f, 0.05f}, arrow, Unlit(kWhite)); });
  }
});

// The action keeps a reference to the particles, so it must not outlive `parent`. Here the clips
// that hold it are on that same node.
Action AddBurst(Node& parent, ParticleSettings settings, float height = 0) {
  settings.playOnEnable = false;
  return [&particles = AddParticles(parent, "Burst", std::move(settings), kUp * height)] { particles.Play(); };
}

ParticleSettings Sparks() { return DebrisBurst("particles/sparkle", {kWhite, kMint, kLemon}, 1.8f, 9); }

}  // namespace

Animator& AddJumperPlatform(Node& parent) {
  Node& platform = parent.AddChild("Platform");
  Node& pit = AddMesh(platform, "Pit", kPit.Get()).GetNode();
  Node& plate = AddMesh(pit, "Plate", kPlate.Get()).GetNode();
  AddMesh(plate, "Spring", kSpring.Get());
  const Action puff = AddBurst(platform, PuffBurst(kWhite, 2));
  const Vec3 top = kUp * kCarLiftHeight;

  auto& clips = platform.Add<ClipPlayer>();
  clips.Add("CarLiftUp").Move(plate, {{0, 0}, {kCarLiftSeconds, top, kCarLiftEase}}).At(0, puff);
  clips.Add("CarLiftDown")
      .Move(plate, {{0, top}, {kCarLiftSeconds, 0, kCarLandingEase}})
      .At(0, AddBurst(platform, Sparks(), kCarLiftHeight))
      .At(kCarLiftSeconds, puff);
  // Scaling the pit takes the plate and the spring with it. The puff starts at 0.3, before they
  // are gone at 0.4.
  clips.Add("CarLiftDisappear").Scale(pit, {{0.1f, 1}, {0.4f, {0, 1, 0}, Ease::InBack}}).At(0.3f, puff);
  return clips;
}

Animator& AddJumperCable(Node& parent) {
  Node& cable = parent.AddChild("Cable");
  MeshRenderer& wire = AddMesh(cable, "Wire", kCable.Get());
  auto& clips = cable.Add<ClipPlayer>();
  clips.Add("CableDisappear").Scale(wire, {{0, 1}, {0.25f, {1, 1, 0}}});
  return clips;
}

Animator& AddJumperButton(Node& parent) {
  Node& button = parent.AddChild("Button");
  Node& base = AddMesh(button, "Base", kBase.Get()).GetNode();
  Node& cap = AddMesh(base, "Cap", kCap.Get(), kUp * kBaseHeight).GetNode();
  const Vec3 pressed(0.9f, 0.35f, 0.9f);

  auto& clips = button.Add<ClipPlayer>();
  clips.Add("ChainElementAppear").Rotate(cap, {{0, {0, -360, 0}}, {0.9f, 0, Ease::OutCubic}});
  clips.Add("ChainElementPress").Layer(1).Scale(cap, {{0, 1}, {0.07f, pressed}});
  // Starts from the pressed scale, so it has to follow a press or the cap jumps.
  clips.Add("ChainElementRelease").Layer(1).Scale(cap, {{0, pressed}, {0.3f, 1, Ease::OutBack}});
  clips.Add("ChainElementDisappear")
      .Scale(base, {{0, 1}, {0.2f, 0, Ease::InBack}})
      .At(0.2f, AddBurst(button, Sparks(), 1));
  return clips;
}

}  // namespace lark::gameplay
