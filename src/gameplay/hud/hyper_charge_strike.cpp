/*
 * Shows lightning striking a list of targets, with a short overlay on the HUD. Prepare runs two
 * independent timelines: the overlay fades and closes its screen, while a sequence on a node of
 * the scene launches bolts at one target after another. Strike calls the target's callback and
 * creates one bolt per colour; each bolt must be made by Create and then started by MoveTween,
 * which ends in Land. A separate component repeats a single bolt for viewing.
 */
#include "gameplay/hud/hyper_charge_strike.h"

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/palette.h"
#include "kit/kit.h"

namespace lark::gameplay {
namespace {

using features::HyperChargeInGameScreenParameters;
using features::HyperChargeTargetPositionItem;

// Bolts come down from the sky beyond the top of the screen.
constexpr float kStartSide = 16;
constexpr float kStartBeyondMin = 40, kStartBeyondMax = 56;
// Together with the ranges above, each bolt starts 34 units above its target, 40 to 56 further
// along z and up to 16 to either side.
constexpr float kStartHeight = 34;
constexpr float kLandingPause = 0.5f;
constexpr float kBoltLife = 2;  // after the last strike
constexpr std::array kBoltColors = {palette::kLilac, palette::kLemon};

constexpr float kFlashSize = 16;
constexpr float kFlashSeconds = 0.45f;

void AddTrail(Node& bolt, Color color, float width, float seconds) {
  // The trail narrows to three tenths of its width, 2.6 to 0.78 for a bolt, while its last colour
  // is fully transparent, so it has no hard end.
  bolt.AddChild("Trail").Add<TrailRenderer>(TrailSettings{.seconds = seconds,
                                                          .width = width,
                                                          .endWidth = width * 0.3f,
                                                          .colors = {kWhite, color, color.WithAlpha(0)},
                                                          .additive = 0.6f,
                                                          .spacing = 0.3f,
                                                          .sorting = {4, true}});
}

ParticleSettings Sparks(Color color) {
  return {.sprite = "particles/sparkle",
          .colors = {kWhite, color},
          .additive = 0.5f,
          .ratePerUnit = 1.5f,
          .duration = 2,
          .lifetime = {0.25f, 0.5f},
          .speed = {2, 6},
          .worldSpace = true,
          .size = {0.8f, 1.6f},
          .endSize = 0.2f,
          .sorting = {5, true}};
}

// Bolts of every colour from the sky onto the target.
void Strike(const HyperChargeTargetPositionItem& target, bool is2D, Node& bolts) {
  // Called as the bolts set out, not as they land: with the default values they still have 14 *
  // 0.05 = 0.7 seconds to fly.
  Call(target.callback);
  Rng& looks = CosmeticRandom();
  for (const Color color : kBoltColors) {
    const Vec3 start = target.targetPosition + Vec3(looks.Range(-kStartSide, kStartSide), kStartHeight,
                                                    looks.Range(kStartBeyondMin, kStartBeyondMax));
    Vec3 end = target.targetPosition;
    // In 2D the bolt keeps its starting height and travels only in x and z.
    if (is2D) end.y = start.y;
    DirectionalLightning::Create(bolts, color).MoveTween(start, end);
  }
}

}  // namespace

// ---- A bolt ----

DirectionalLightning& DirectionalLightning::Create(Node& parent, Color color) {
  Node& node = parent.AddChild("Lightning");
  auto& bolt = node.Add<DirectionalLightning>();
  AddTrail(node, color, 2.6f, 0.35f);
  node.Add<SpriteRenderer>("shapes/glow", Vec2(7)).color = color;
  node.Get<SpriteRenderer>().facesCamera = true;
  node.Get<SpriteRenderer>().sorting = {6, true};
  AddParticles(node, "Sparks", Sparks(color));

  // The flash hangs under the bolt and is prepared here but stays off, so that Land only has to
  // place it and switch it on.
  bolt._flash = &node.AddChild("Flash");
  auto& ring = bolt._flash->Add<SpriteRenderer>("particles/ring", Vec2(kFlashSize));
  ring.color = color;
  ring.additive = 0.7f;
  ring.sorting = {6, true};
  ParticleSettings shards = DebrisBurst("particles/bolt", {kWhite, color, palette::kLemon}, 1.6f, 12);
  shards.sorting = {6, true};
  AddParticles(*bolt._flash, "Shards", shards);
  AddParticles(*bolt._flash, "Puff", PuffBurst(color.WithAlpha(0.7f), 2.2f));
  bolt._flash->SetActive(false);
  // Switched off last, when all the parts are in place; MoveTween puts the node at its start
  // before showing it.
  node.SetActive(false);
  return bolt;
}

void DirectionalLightning::MoveTween(Vec3 start, Vec3 target, Action onComplete) {
  Node& node = GetNode();
  node.SetPosition(start);
  node.SetActive(true);
  Rng& looks = CosmeticRandom();
  Tween path(this);
  for (int piece = 1; piece <= pieceCount; ++piece) {
    // Points are spaced evenly on the straight line, the third of 14 at 3/14 of the way. The cast
    // is needed, since whole-number division would give 0 for every piece but the last.
    Vec3 point = start + (target - start) * (static_cast<float>(piece) / pieceCount);
    if (piece < pieceCount)
      point += Vec3(looks.Range(-xRandomRange, xRandomRange), 0, looks.Range(-yRandomRange, yRandomRange));
    // Each move is chained to the one before, so the total time is the number of pieces times
    // pieceDuration, whatever the distance.
    path = path.Move(node, point, pieceDuration).Ease(Ease::Linear).Then();
  }
  path.Then(Bind(&DirectionalLightning::Land)).Wait(kLandingPause).Then([onComplete] { Call(onComplete); });
}

void DirectionalLightning::Land() {
  // Only the glow is made transparent. Switching the node off would take the flash and the rest of
  // the trail with it.
  GetNode().Get<SpriteRenderer>().color = kWhite.WithAlpha(0);
  // Turned by 90 degrees about x to lie flat, and raised a little above the point of impact.
  _flash->SetPosition(GetNode().Position() + kUp * 0.3f).SetLocalEuler({90, 0, 0}).SetLocalScale(Vec3(0.2f));
  _flash->SetActive(true);
  SpriteRenderer& ring = _flash->Get<SpriteRenderer>();
  // A copy, because the tween below overwrites the ring's colour at each step while fading it.
  const Color color = ring.color;
  Tween(this)
      .Scale(*_flash, 1, kFlashSeconds)
      .Ease(Ease::OutCubic)
      .Value(1, 0, kFlashSeconds, [&ring, color](float alpha) { ring.color = color.WithAlpha(alpha); });
}

void DirectionalLightningTest::OnCreate() {
  Start([this] { return Strike(); });
}

Task DirectionalLightningTest::Strike() {
  constexpr float kPause = 1;
  for (;;) {
    DirectionalLightning& bolt = DirectionalLightning::Create(GetNode(), palette::kLilac);
    bool isOver = false;
    // The flag may be captured by reference: it lives in the coroutine's frame, which lasts across
    // the waits below.
    bolt.MoveTween(startPosition, targetPosition, [&isOver] { isOver = true; });
    while (!isOver) co_await NextFrame();
    co_await Wait(kPause);
    // Hidden first and destroyed a second later, which leaves a visible gap before the next
    // strike.
    bolt.GetNode().SetActive(false);
    co_await Wait(kPause);
    bolt.GetNode().Destroy();
  }
}

// ---- The screen ----

void HyperChargeInGameScreen::Build(Node& root) {
  _canvasGroup = &root.Add<CanvasGroup>();
  // The vignette covers the whole screen and must let touches through.
  AddImage(root, "shapes/vignette", Stretch(), palette::kPurple.WithAlpha(0.55f)).SetBlocksTouches(false);
  RectTransform& badge = AddRect(root, "Badge", {.anchor = Anchor::Top, .at = {0, -420}, .size = {760, 300}});
  kit::Glow(badge, {.size = {900, 420}}, palette::kLilac.WithAlpha(0.7f));
  AddImage(badge, "icons/hypercharge", {.at = {-250, 0}, .size = Vec2(230)});
  kit::Label(badge, "Hypercharge!", 120, {.at = {90, 0}, .size = {520, 160}});
  _badge = &badge.GetNode();
}

void HyperChargeInGameScreen::Prepare(const BaseScreenParameters& baseParameters) {
  const auto parameters = baseParameters.As<HyperChargeInGameScreenParameters>();
  AudioManager::PlayAudio(AudioType::HyperchargeInGameScreenOpen);
  // An earlier showing has left the group faded out.
  _canvasGroup->SetAlpha(1);
  kit::PopIn(*_badge);
  // Without targets no strike sequence will call the completion, so it is called after the usual
  // start delay instead. Whoever waits for it is released in both cases.
  if (parameters.targetPositionItems.empty()) DelayUnscaled(this, lightningStartDelay, parameters.onComplete);
  // With the default values the overlay is gone after 0.5 + 0.2 = 0.7 seconds, often before the
  // last bolt. The screen may have been closed by then, hence the test.
  Tween(this).Wait(hideScreenDelay).Fade(*_canvasGroup, 0, hideScreenDuration).Then(Bind([this] {
    if (IsScreenActive()) HideScreen();
  }));

  // The bolts belong to the scene: they outlive the screen, and go with the level.
  Node& bolts = Scene::Root().AddChild("HyperChargeStrike");
  // Each target waits one interval before its strike, so that interval is taken off the start: 0.5
  // - 0.35 = 0.15, which puts the first strike at 0.5 and the second at 0.85. An interval longer
  // than the delay gives no negative wait.
  Tween sequence = Tween(bolts).Wait(std::max(0.f, lightningStartDelay - lightningInterval));
  for (const HyperChargeTargetPositionItem& target : parameters.targetPositionItems) {
    // The target is copied, as the parameters are local to Prepare and gone when the strike runs.
    sequence = sequence.Wait(lightningInterval).Then([target, is2D = parameters.is2D, &bolts] {
      Strike(target, is2D, bolts);
    });
  }
  // Nothing will be struck, so the empty node is removed at once.
  if (parameters.targetPositionItems.empty()) return bolts.Destroy();
  sequence.Then([&bolts, onComplete = parameters.onComplete] {
    // Completion is reported as the last bolts set out, and their node is kept a little longer.
    // With the default values they need 0.7 seconds of flight and 0.45 of flash, which fits into
    // the 2 seconds.
    DelayUnscaled(bolts, kBoltLife, [&bolts] { bolts.Destroy(); });
    Call(onComplete);
  });
}

}  // namespace lark::gameplay
