/*
 * Draws a badge as two stacked images and keeps the player's own up to date. Player and bots share
 * one sprite lookup; for the player, the indexes are first read from the profile. A tracker on the
 * badge's node listens for profile changes and repaints, at once or in the middle of a flip.
 */
#include "services/profile/avatar.h"

#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/profile/profile_helper.h"

namespace lark::services {

using enum AvatarElementType;

void AvatarView::SetUserVisuals() {
  SetBotVisuals(ProfileHelper::GetActiveProfileElementIndex(Icon), ProfileHelper::GetActiveProfileElementIndex(Frame));
}

void AvatarView::SetBotVisuals(int iconId, int frameId) {
  icon.SetSprite(ProfileHelper::GetProfileElementSpriteForIndex(Icon, iconId));
  frame.SetSprite(ProfileHelper::GetProfileElementSpriteForIndex(Frame, frameId));
}

AvatarView& Avatar(UiParent parent, const Place& place) {
  RectTransform& rect = AddRect(parent, "Avatar", kit::Sized(place, Vec2(128)));
  Image& icon = AddImage(rect, {}, Stretch());
  auto& avatar = rect.GetNode().Add<AvatarView>(icon, AddImage(rect, {}, Stretch()));
  avatar.SetUserVisuals();
  return avatar;
}

void AvatarTracker::OnCreate() {
  // The event tells only of changes, so the first picture has to be set here.
  GetNode().Get<AvatarView>().SetUserVisuals();
  ProfileHelper::OnAvatarUpdate().Subscribe(this, &AvatarTracker::OnAvatarUpdate);
}

void AvatarTracker::OnAvatarUpdate() {
  auto& avatar = GetNode().Get<AvatarView>();
  if (!animEnabled || !IsActiveAndEnabled()) return avatar.SetUserVisuals();
  // A second change during a flip starts it over, or two tweens would scale the badge at once.
  Tweens::Kill(this);
  const Tween flip = Tween(this).Unscaled().Scale(avatar, {0, 1.1f}, 0.1f).Ease(Ease::InQuad);
  // The pictures change when the badge has no width, after 0.1 s, and are read from the profile at
  // that moment.
  flip.Then([&avatar] { avatar.SetUserVisuals(); }).Scale(avatar, 1, 0.25f).Ease(Ease::OutBack);
}

void PlayerNameText::OnEnable() { GetNode().Get<Text>().SetText(ProfileHelper::GetPlayerName()); }

kit::ButtonView& ProfileButton(UiParent parent, const Place& place) {
  auto& button = kit::Tappable(parent, "Profile", [] { ScreenManager::ShowScreen(ScreenType::ProfileScreen); }, place);
  kit::Rounded(button.Face(), {.anchor = Anchor::Fill, .at = {0, -10}, .size = {-6, -6}}, kit::kInk.WithAlpha(0.22f),
               button.GetRect().Height() * 0.26f);
  Avatar(button.Face(), Stretch()).GetNode().Add<AvatarTracker>();
  return button;
}

}  // namespace lark::services
