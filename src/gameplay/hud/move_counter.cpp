/*
 * Builds the plate with the level and its moves, along with the clips, label and particles that
 * show a penalty, and plays them on request. Add creates the nodes first and then gives the clips
 * their targets. After that, the play methods go through Play, which writes the deducted amount
 * and starts a clip by its name, so the names used there must match those in AddStates. While the
 * counter is inactive nothing plays, but SetMoves still writes the number.
 */
#include "gameplay/hud/move_counter.h"

#include "engine/animation/animator.h"
#include "kit/kit.h"

namespace lark::gameplay {
namespace {

constexpr Vec2 kSize{504, 232};
constexpr int kRedLightMoves = 2;
constexpr Color kAlarm = Rgb(0xff8577);

// Neither effect starts when its node is enabled: both wait until PlayBlast looks them up under
// the explosion node.
void AddExplosion(Node& node) {
  const ParticleSettings flash{.sprite = "particles/burst",
                               .colors = {Rgb(0xffb81f)},
                               .burst = 1,
                               .playOnEnable = false,
                               .lifetime = 0.28f,
                               .size = 440,
                               .growIn = 0.35f};
  ParticleSettings smoke{.sprite = "particles/puff",
                         .colors = {Rgb(0xff7f2a), Rgb(0xffe066), Rgb(0x7d89a8)},
                         .burst = 14,
                         .playOnEnable = false,
                         .lifetime = {0.4f, 0.7f},
                         .axes = {1, 0.7f, 0},
                         .speed = {700, 1700},
                         .drag = 5,
                         .size = {80, 150},
                         .fadeOut = 0.6f};
  AddParticles(node, "Smoke", smoke);
  AddParticles(node, "Flash", flash);
}

}  // namespace

MoveCounter& MoveCounter::Add(Node& hud, const std::string& level, const Place& place) {
  // The vignette hangs on the HUD, since as a child of the counter it would stretch over the plate
  // alone. Its alpha starts at zero, so it stays invisible until the red light's clip fades it in.
  Image& pressure = AddImage(hud, "shapes/vignette", Stretch(), Rgb(0xf0281e, 0)).SetBlocksTouches(false);
  auto& counter = AddRect(hud, "MoveCounter", kit::Sized(place, kSize)).GetNode().Add<MoveCounter>();

  auto& plate = kit::Plate(counter, kit::Tone::Blue, Stretch(), {.radius = 70, .lip = 14, .shadow = true});
  AddText(plate, level, kit::Outlined(kit::kBodySize, kit::Tone::Blue),
          {.anchor = Anchor::TopEdge, .at = {0, -10}, .size = {-80, 80}});
  Image& paper = kit::Rounded(plate, Stretch({22, 94, 22, 34}), kit::kPaper, 50);
  counter._movesLeftText = &AddText(paper, "", kit::Plain(74), Stretch({24, 0}));

  counter._explosion = &AddRect(counter, "Explosion").GetNode();
  AddExplosion(*counter._explosion);
  counter._moveDeductText = &AddText(counter, "", kit::Festive(130, kit::Tone::Red), {.at = {0, -170}});
  // Scale zero keeps the label out of sight between penalties; each penalty clip grows it and ends
  // at zero again.
  counter._moveDeductText->GetNode().SetLocalScale(0);
  // This must come after the label is created, because the clips take _moveDeductText as a target.
  counter.AddStates(plate.GetNode(), paper, pressure);
  return counter;
}

void MoveCounter::AddStates(Node& body, Image& paper, Image& pressure) {
  _animator = &GetNode().Add<Animator>();
  // The swing dies down within 0.38 seconds: a tilt of 4 runs 0, 4, -4, 2, 0. The paper keeps the
  // alarm colour for the first half of `seconds`, then returns to its own. In a 1.2-second clip
  // the label is at full size from 0.2 to 1.0.
  const auto addPenalty = [&](std::string name, float tilt, float seconds) -> Clip& {
    return _animator->Add(std::move(name))
        .Rotate(body, {{0, 0}, {0.06f, {0, 0, tilt}}, {0.16f, {0, 0, -tilt}}, {0.26f, {0, 0, tilt / 2}}, {0.38f, 0}})
        .Tint(paper, {{0, kAlarm}, {seconds / 2, kAlarm}, {seconds, kit::kPaper}})
        .Scale(_moveDeductText, {{0, 0}, {0.2f, 1, Ease::OutBack}, {seconds - 0.2f, 1}, {seconds, 0, Ease::InBack}})
        .Slide(_moveDeductText->GetRect(), {{0, {0, -120}}, {seconds, {0, -260}, Ease::OutCubic}});
  };
  // The screen flashes twice, at 0.12 and 0.6 seconds, dimming to 0.3 in between.
  addPenalty("Move_Deduct", 4, 1.2f).Fade(pressure, {{0, 0}, {0.12f, 0.9f}, {0.4f, 0.3f}, {0.6f, 0.8f}, {1.2f, 0}});
  addPenalty("BombTruckMoveDiscount", 9, 1.2f).Scale(body, {{0, 0.8f}, {0.45f, 1, Ease::OutBack}});
  addPenalty("RocketMoveDiscount", 6, 0.8f).Scale(body, {{0, 0.88f}, {0.3f, 1, Ease::OutBack}});
  _animator->Add("Move_count").Scale(body, {{0, 1}, {0.1f, 1.14f}, {0.35f, 1, Ease::OutBack}});
}

void MoveCounter::SetMoves(int moves) {
  std::string text = fmt::format("moves: {}", moves);
  // The comparison has to precede the move of `text` below. An unchanged number gives no bump.
  if (text != _movesLeftText->GetText() && IsActiveAndEnabled()) kit::Bump(_movesLeftText);
  _movesLeftText->SetText(std::move(text));
}

void MoveCounter::PlayRedLight() { Play("Move_Deduct", kRedLightMoves); }

void MoveCounter::PlayBlast(int moves, bool forRocket) {
  // Play makes the same check, but the particles are started here directly and need their own.
  if (!IsActiveAndEnabled()) return;
  Play(forRocket ? "RocketMoveDiscount" : "BombTruckMoveDiscount", moves);
  for (ParticleSystem* particles : _explosion->FindAllInChildren<ParticleSystem>()) particles->Play();
}

void MoveCounter::PlayCount() { Play("Move_count", 1); }

void MoveCounter::Play(std::string_view state, int deducted) {
  if (!IsActiveAndEnabled()) return;
  _moveDeductText->SetText(fmt::format("-{}", deducted));
  _animator->Play(state);
}

}  // namespace lark::gameplay
