/*
 * Puts an animated ticket on a rewarded-ad button and swaps it with the ad icon according to how
 * many tickets the player has. While the component is enabled, an inventory tracker drives
 * ShowCount. A tap detaches the tracker, plays the tear and attaches it again afterwards. The
 * clips write one value, from which SkipTicketMaterialAnimator sets the fill of the ticket's two
 * halves.
 */
#include "services/ads/skip_ad_tracker.h"

#include "engine/animation/animator.h"
#include "engine/ui/widgets.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "services/ads/skip_ad_ticket_adapter.h"

namespace lark::services {
namespace {

constexpr const char* kIdleClip = "Idle";
constexpr const char* kTearClip = "SkipAdTicketDissapear";
constexpr float kTearTime = 0.35f;
// The drawing leaves more margin than a glyph does.
constexpr float kTicketOverGlyph = 1.35f;

Image& AddHalf(Node& ticket, FillFrom side) {
  // Both halves draw the same picture over the same area, filled from opposite sides, so they look
  // like one ticket until they move apart.
  Image& half = AddImage(ticket, "icons/ticket", Stretch()).SetPreserveAspect(true).SetFillFrom(side);
  half.SetBlocksTouches(false).SetFillAmount(0.5f);
  return half;
}

// The ticket hops clear of the label, rips down the middle, and its halves drift apart and crumble.
void BuildTicket(Node& ticket, Animator& animator) {
  Image& left = AddHalf(ticket, FillFrom::Left);
  Image& right = AddHalf(ticket, FillFrom::Right);
  auto& material = ticket.Add<SkipTicketMaterialAnimator>(std::vector{&left, &right});
  const auto setLocation = [&material](float value) { material.locationValue = value; };
  // Playing this clip after a tear brings the value back from 1 to 0, which fills the halves
  // again.
  animator.AddDefault(kIdleClip).Value(setLocation, {{0, 0}});

  constexpr float kEnd = kSkipAdAnimDuration;
  Clip& tear = animator.Add(kTearClip);
  tear.Move(ticket, {{0, 0}, {0.25f, {-20, 110, 0}, Ease::OutCubic}}).Relative();
  // The hop ends at 0.25, the halves part from 0.35 and crumble from 0.65, and it all ends at
  // 1.16, when the ticket's request is due its answer.
  tear.Scale(ticket, {{0, 1}, {0.25f, 1.7f, Ease::OutBack}}).Value(setLocation, {{0.65f, 0}, {kEnd, 1}});
  tear.At(kTearTime, [&ticket] {
    // OnClick plays the clip without looking at the count. With no ticket the node is inactive,
    // and the tear must not be heard.
    if (ticket.IsActive()) AudioManager::PlayAudio(AudioType::SkipAdTicketTear);
  });
  for (const auto& [half, side] : {std::pair{&left, -1.0f}, {&right, 1.0f}}) {
    // The sign mirrors the halves: the left one drifts by -30 and turns by 24, the right one by 30
    // and -24.
    tear.Move(half, {{kTearTime, 0}, {kEnd, {side * 30, -10, 0}, Ease::OutCubic}}).Relative();
    tear.Rotate(half, {{kTearTime, 0}, {kEnd, {0, 0, -side * 24}, Ease::OutCubic}});
  }
}

}  // namespace

SkipAdTracker& SkipAdTracker::Add(UiParent parent, const Place& place, Button& button, Node* adIcon) {
  const NodeBuilder build = [&](Node& node) {
    node.Add<RectTransform>(place);
    Node& ticket = AddRect(node, "Ticket").GetNode();
    auto& animator = node.Add<Animator>();
    BuildTicket(ticket, animator);
    node.Add<SkipAdTracker>(button, adIcon, ticket, animator);
  };
  return parent.node.AddChild("SkipAd", build).Get<SkipAdTracker>();
}

void SkipAdTracker::OnStart() { _button.onClick.Subscribe(this, &SkipAdTracker::OnClick); }

void SkipAdTracker::OnEnable() {
  // OnClick's delayed step also calls OnEnable, and by then a disable and enable during the tear
  // may have registered the tracker already. Removing it first keeps a single registration.
  InventoryHelper::RemoveTracker(this, type);
  InventoryHelper::RegisterTracker(this, type, [this](int amount) { ShowCount(amount); });
}

void SkipAdTracker::OnDisable() { InventoryHelper::RemoveTracker(this, type); }

void SkipAdTracker::ShowCount(int amount) {
  _ticket.SetActive(amount > 0);
  if (_adIcon) _adIcon->SetActive(amount <= 0);
}

void SkipAdTracker::OnClick() {
  // Taps during a tear are ignored, so the clip is not restarted and its delayed ending is not
  // queued twice.
  if (_isAnimating || !IsActiveAndEnabled()) return;
  _isAnimating = true;
  // The last ticket must stay in view while it tears.
  InventoryHelper::RemoveTracker(this, type);
  _skipAdAnimator.Play(kTearClip);
  DelayUnscaled(this, kSkipAdAnimDuration, [this] {
    _isAnimating = false;
    // On a button that is disabled by now, the tracker stays off until the next OnEnable attaches
    // it.
    if (!IsActiveAndEnabled()) return;
    _skipAdAnimator.Play(kIdleClip);
    OnEnable();
  });
}

void SkipTicketMaterialAnimator::LateUpdate() {
  // A value of 0 fills each half to 0.5, 0.5 to 0.25, and 1 leaves nothing.
  for (Image* half : _halves) half->SetFillAmount((1 - locationValue) / 2);
}

kit::ButtonView& RewardedAdButton(UiParent parent, std::string label, Action onTap, kit::ButtonOptions options) {
  kit::ButtonView& button = kit::AdButton(parent, std::move(label), std::move(onTap), std::move(options));
  // The icon and the ticket share one slot of the button's row, so the label stays put when they swap.
  Node& icon = button.GetIcon().GetNode();
  // Read before the icon changes parent, since the slot and the icon's new place both take this
  // size.
  const Vec2 size = button.GetIcon().GetRect().Size();
  Node& slot = AddRect(*icon.Parent(), "AdIcon", {.size = size}).GetNode();
  slot.SetAsFirstSibling();
  icon.SetParent(slot);
  icon.Get<RectTransform>().SetPlace({.size = size});
  SkipAdTracker::Add(slot, {.size = size * kTicketOverGlyph}, button, &icon);
  return button;
}

}  // namespace lark::services
