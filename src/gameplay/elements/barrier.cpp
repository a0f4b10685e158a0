/*
 * Builds the gate with its solid box and plays its three clips. Opening runs through the clip:
 * OpenTheRoad starts it, and its event at 0.4 seconds frees the way and calls back. IsOpen
 * therefore answers true a little before the collider is off.
 */
#include "gameplay/elements/barrier.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

using namespace palette;

// Just ahead of the truck's nose, and still inside its cell.
constexpr Box kSolid{{0, 1.25f, 0.3f}, {2.5f, 2.5f, 0.6f}};
constexpr Vec3 kGatePosition{0, 0, 0.55f};
// The far post is as high as the hinge, so the boom rests on it. Six stripes of 0.92 make 5.52,
// which takes the boom from x = -2.6 to 2.92, over the post at 2.6.
constexpr Vec3 kHinge{-2.6f, 1.6f, 0};
constexpr Vec3 kRaised{0, 0, 85};

const Model kPosts([](MeshBuilder& b) {
  b.Box({kHinge.x, 0, 0}, {1.4f, 2.4f, 1.5f}, Gloss(kGold), {.round = 0.35f, .steps = 1, .bevel = 0.2f});
  b.Dome({kHinge.x, 2.4f, 0}, {0.8f, 0.5f, 0.8f}, Unlit(kRed), 6);
  b.Box({-kHinge.x, 0, 0}, {0.8f, kHinge.y, 1.2f}, kGold);
  b.Shadow({0, 1, 0}, {6, 1});
});

const Model kBoom([](MeshBuilder& b) {
  constexpr float kStripe = 0.92f;
  for (int i = 0; i < 6; ++i) b.Box({(i + 0.5f) * kStripe, 0, 0}, {kStripe, 0.5f, 0.8f}, i % 2 ? kRed : kWhite);
});

}  // namespace

void Barrier::Build(Node& root) {
  root.tag = "Barrier";
  Barrier& barrier = root.Add<Barrier>();
  root.Add<Collider>(kSolid);
  Node& visuals = root.AddChild("Visuals").SetLocalPosition(kGatePosition);
  Node& gate = AddMesh(visuals, "Gate", kPosts.Get()).GetNode();
  Node& boom = AddMesh(gate, "Boom", kBoom.Get(), kHinge).GetNode();
  // Hidden until the appear clip shows it.
  gate.SetActive(false);

  auto& clips = root.Add<ClipPlayer>();
  clips.Add("BarrierAppear")
      .Show(gate, {{0, true}})
      .Scale(gate, {{0, 0}, {0.3f, 1, Ease::OutBack}})
      .Rotate(boom, {{0.2f, kRaised}, {0.75f, 0, Ease::OutBounce}});
  // The way is free at 0.4 seconds, before the gate starts to shrink at 0.5.
  clips.Add("BarrierClose")
      .Rotate(boom, {{0, 0}, {0.4f, kRaised, Ease::OutBack}})
      .At(0.4f, [&barrier] { barrier.OnOpenComplete(); })
      .Scale(gate, {{0.5f, 1}, {0.75f, 0, Ease::InBack}})
      .Show(gate, {{0, true}, {0.75f, false}});
  // Scales the parent of the gate, so it can play over the other clips without touching the scale
  // they set. The collider is on the root and keeps its size.
  clips.Add("BarrierHit").Layer(1).Scale(visuals, {{0, 1}, {0.08f, 1.3f}, {0.2f, 0.92f}, {0.35f, 1}});
}

void Barrier::Prepare() {
  _isOpen = false;
  _onComplete = {};
}

void Barrier::Init() {
  if (!_isOpen) GetNode().Get<ClipPlayer>().Play("BarrierAppear");
}

void Barrier::OpenTheRoad(Action onComplete) {
  if (std::exchange(_isOpen, true)) return;
  AudioManager::PlayAudio(AudioType::SurvivorStageComplete);
  _onComplete = std::move(onComplete);
  GetNode().Get<ClipPlayer>().Play("BarrierClose");
}

void Barrier::OnOpenComplete() {
  GetNode().Get<Collider>().SetEnabled(false);
  // The member is emptied before the call, so the callback runs once and may itself open or shut
  // the barrier.
  Call(std::exchange(_onComplete, {}));
}

void Barrier::HandleTrafficLightScenerio() {
  if (!std::exchange(_isOpen, false)) return;
  GetNode().Get<Collider>().SetEnabled(true);
  // Init plays only for a shut barrier, so the flag had to be cleared first.
  Init();
}

void Barrier::PlayHitAnim() {
  AudioManager::PlayAudio(AudioType::BarrierCrash);
  GetNode().Get<ClipPlayer>().Play("BarrierHit");
}

}  // namespace lark::gameplay
