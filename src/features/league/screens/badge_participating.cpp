/*
 * Fills a box with badges while a counter and a bar climb to the number of players. PlayAnimation
 * lays all drops, the player's among them, on a single tween, and BadgePit moves each badge once
 * it is dropped. When the tween ends, the caption changes, stars burst and the caller's callback
 * runs. Disabling the component kills the tween and empties the pit.
 */
#include "features/league/screens/badge_participating.h"

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "features/league/screens/badge_movement.h"
#include "features/league/screens/badge_pit.h"
#include "kit/kit.h"
#include "services/profile/avatar.h"
#include "services/profile/profile_helper.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr int kBadgeCount = 26;
constexpr float kCooldown = 0.09f;
constexpr float kRadiusSpread = 0.12f;  // so that the pile is no honeycomb
constexpr float kPlayerSize = 1.5f;
constexpr float kPlayerGrowsAfter = 1;

// Returns the avatar, not the whole badge. The rim is its parent, and that is the node to drop,
// move and scale, hence the callers' Parent().
services::AvatarView& AddBadge(Node& parent, Tone tone) {
  constexpr float kSize = 2 * BadgeParticipating::kBadgeRadius;
  const kit::Palette& palette = kit::PaletteOf(tone);
  Image& rim = AddImage(parent, "shapes/circle", {.size = Vec2(kSize)}, palette.lip);
  AddImage(rim, "shapes/circle", Stretch(5)).SetGradient(palette.light, palette.base);
  return services::Avatar(rim, {.size = Vec2(kSize * 0.74f)});
}

Node& AddBotBadge(Node& parent) {
  static constexpr std::array kTones{Tone::Blue, Tone::Purple, Tone::Teal, Tone::Orange, Tone::Red};
  const auto pick = [](services::AvatarElementType type) {
    return CosmeticRandom().Range(0, services::ProfileHelper::GetElementCount(type));
  };
  services::AvatarView& avatar = AddBadge(parent, CosmeticRandom().Pick(kTones));
  // Drawn in a statement of its own, because C++ leaves the order of evaluating arguments open:
  // inside one call, icon and frame could swap their random numbers.
  const int icon = pick(services::AvatarElementType::Icon);
  avatar.SetBotVisuals(icon, pick(services::AvatarElementType::Frame));
  return *avatar.GetNode().Parent();
}

// The path is taken by value so that it lives in the coroutine across the waits; the caller's list
// is gone by then.
Task MovementRoutine(Ref<Node> badge, BadgeMovementData path) {
  for (const BadgePose& pose : path) {
    badge->SetLocalPosition(pose.position).SetLocalRotation(pose.rotation);
    co_await WaitFrames(kFramesPerBadgePose);
  }
}

}  // namespace

void BadgeParticipating::OnAttached() {
  UiComponent::OnAttached();
  _caption = &kit::Paragraph(*this, "", {.size = {kit::kBodyWidth, 80}});
  Image& box = kit::Rounded(*this, {.size = kBoxSize + 28.0f}, kit::kDarkPaper, 64);
  // Badges start above the pit, so the mask hides them until they fall into the box.
  box.GetNode().Add<Mask>();
  _pit = &AddRect(box, "Badges", {.size = kBoxSize}).GetNode().Add<BadgePit>();
  _bar = &kit::ProgressBar(*this, Tone::Green, {.size = {kit::kBodyWidth, 84}});
  _fillCompleteParticle = &AddRect(*_bar, "Stars")
                               .GetNode()
                               .Add<ParticleSystem>(ParticleSettings{
                                   .sprite = "particles/star",
                                   .colors = {kit::PaletteOf(Tone::Gold).base, kit::PaletteOf(Tone::Gold).light},
                                   .burst = 26,
                                   .playOnEnable = false,
                                   .area = {kit::kBodyWidth, 0, 0},
                                   .axes = {1, 1, 0},
                                   .speed = {300, 800},
                                   .drag = 3,
                                   .size = {40, 76},
                                   .spin = {-200, 200}});
}

void BadgeParticipating::OnDisable() {
  // Clearing the pit alone would leave the rest of the drops still scheduled.
  _drops.Kill();
  _pit->Clear();
}

void BadgeParticipating::PlayAnimation(Action onComplete, int playerCount) {
  _caption->SetText("Finding other players...");
  _bar->SetProgress(0, playerCount);
  // In whole numbers the bounds are 10 and 15 of 26, so the player drops near the middle of the
  // crowd.
  const int playerIndex = CosmeticRandom().Range(kBadgeCount * 40 / 100, kBadgeCount * 60 / 100);

  // Fill and drops are laid out evenly over 0.09 * 26 = 2.34 seconds. EaseWhole below bends the
  // time of both together, which keeps the bar in step with the counter.
  _drops = Tween(this).Fill(_bar, 1, kCooldown * kBadgeCount).Ease(Ease::Linear);
  for (int i = 0; i < kBadgeCount; ++i) {
    _drops.At(kCooldown * static_cast<float>(i), [=, this] {
      // Counting from i + 1 lets the last drop show the full number: of 100 players, the first
      // drop shows 3 and the last 100.
      _bar->label.SetText(fmt::format("{}/{}", playerCount * (i + 1) / kBadgeCount, playerCount));
      i == playerIndex ? DropPlayer() : DropBot();
    });
  }
  _drops.EaseWhole(Ease::InOutSine).OnComplete([this, onComplete = std::move(onComplete)] {
    _caption->SetText("All players are ready!");
    kit::Bump(_caption);
    _fillCompleteParticle->Play();
    Call(onComplete);
  });
}

// It slips in small, and then shoves the others aside.
void BadgeParticipating::DropPlayer() {
  // The picture has 1.5 times the plain size from the start, but its disc begins with a radius of
  // 37. After a second the disc grows to 74 * 1.5 = 111 and fits the picture.
  Node& badge = *AddBadge(_pit->GetNode(), Tone::Gold).GetNode().Parent();
  badge.SetLocalScale(kPlayerSize).name = "PlayerBadge";
  _pit->Drop(badge, kBadgeRadius / 2);
  Delay(badge, kPlayerGrowsAfter, [this, &badge] { _pit->SetRadius(badge, kBadgeRadius * kPlayerSize); });
}

void BadgeParticipating::DropBot() {
  Node& badge = AddBotBadge(_pit->GetNode());
  // A new child is the last of its siblings and would lie on top; a random earlier place lets it
  // fall behind some of the others.
  badge.SetSiblingIndex(CosmeticRandom().Range(0, badge.SiblingIndex()));
  _pit->Drop(badge, kBadgeRadius * CosmeticRandom().Range(1 - kRadiusSpread, 1 + kRadiusSpread));
}

// These badges hang under the pit, so Clear destroys them too, but they are not passed to Drop, so
// the pit's Update does not move them.
void BadgeParticipating::SimulateAnimationsFromJSON() {
  for (BadgeMovementData& path : ParseBadgeMovements(Assets::Read(kBadgeMovementAsset))) {
    Start(MovementRoutine(AddBotBadge(_pit->GetNode()), std::move(path)));
  }
}

}  // namespace lark::features
