/*
 * Builds the road works from three meshes and pops up their sign with a nudging arrow. Build makes
 * the parts and the clip once with the sign hidden; Init turns the whole area towards the detour
 * and starts the clip after a random delay.
 */
#include "gameplay/elements/construction_area.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

using namespace palette;

constexpr float kLongestAppearDelay = 0.5f;
constexpr float kSignHeight = 2.2f;

// The detour is towards +z, so the traffic comes along x and meets a fence from either side.
const Model kSite([](MeshBuilder& b) {
  b.Flat({0, 0.05f, 0}, RoundedRectOutline(Vec2(4.2f), 0.6f), Rgb(0xc9955c));
  b.Flat({0, 0.07f, 0}, EllipseOutline({2.6f, 3.4f}, 8), Rgb(0x8a5c34));
  b.Mirrored([&] {
    // Five blocks at z -1.6 to 1.6, each 0.8 long, so they meet without gaps. Odd steps are white,
    // including -1, whose remainder is -1 and not zero.
    for (int i = -2; i <= 2; ++i) b.Box({1.8f, 0.3f, 0.8f * i}, {0.6f, 1, 0.8f}, i % 2 ? kWhite : kOrange);
    b.Shadow({1.8f, 0.7f, 0}, {0.7f, 4});
  });
});

const Model kSign([](MeshBuilder& b) {
  b.Cylinder(Vec3(0), 0.18f, kSignHeight, kSteel, 5);
  b.Disc(kUp * kSignHeight, 1.5f, kWhite, 14);
  b.Disc(kUp * (kSignHeight + 0.02f), 1.3f, kBlue, 14);
  b.RoundShadow(kUp * kSignHeight / 2.f, 1.3f);
});

const Model kArrow([](MeshBuilder& b) {
  // Lies just above the upper disc, 0.05 against 0.02, so that the disc does not cover it.
  b.Flat(kUp * (kSignHeight + 0.05f),
         {{0, 1}, {-0.8f, 0.05f}, {-0.28f, 0.05f}, {-0.28f, -0.9f}, {0.28f, -0.9f}, {0.28f, 0.05f}, {0.8f, 0.05f}},
         Unlit(kWhite));
});

}  // namespace

void ConstructionArea::Build(Node& root) {
  root.Add<ConstructionArea>();
  root.Add<MeshRenderer>(kSite.Get());
  Node& sign = AddMesh(root, "RoadSign", kSign.Get()).GetNode();
  Node& arrow = AddMesh(sign, "Arrow", kArrow.Get()).GetNode();
  // Hidden until the clip shows it, otherwise it would stand at full size during the delay.
  sign.SetActive(false);
  root.Add<ClipPlayer>()
      .Add("ConstructionAppear")
      .Show(sign, {{0, true}})
      .Scale(sign, {{0, 0}, {0.35f, 1, Ease::OutBack}})
      .Move(arrow, {{0.3f, 0}, {0.5f, {0, 0, 0.3f}}, {0.7f, {0, 0, -0.15f}}, {0.9f, {0, 0, 0.3f}}, {1.1f, 0}});
}

void ConstructionArea::Init(VehicleAlignment direction) {
  GetNode().SetRotation(FromYaw(YawOf(direction)));
  // Up to half a second, so several areas do not pop up together.
  DelayUnscaled(this, CosmeticRandom().Value() * kLongestAppearDelay, [this] { GetNode().Get<ClipPlayer>().Play(); });
}

}  // namespace lark::gameplay
