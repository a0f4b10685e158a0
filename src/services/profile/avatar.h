// Player badges: an avatar in its frame, and the player's name.
//
//   auto& badge = services::Avatar(row, {.anchor = Anchor::Left, .size = {120, 120}});
//   badge.SetBotVisuals(bot.iconId, bot.frameId);
#pragma once

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::services {

class AvatarView : public UiComponent {
 public:
  AvatarView(Image& icon, Image& frame) : icon(icon), frame(frame) {}

  // What the player has equipped now; add an AvatarTracker to follow changes.
  void SetUserVisuals();
  void SetBotVisuals(int iconId, int frameId);

  Image& icon;
  Image& frame;
};

// Shows the player until told otherwise.
AvatarView& Avatar(UiParent parent, const Place& place = {});

// Keeps the AvatarView on its node showing the player.
class AvatarTracker : public Component {
 public:
  // A change flips the badge over, rather than just swapping its pictures.
  bool animEnabled = true;

 private:
  void OnCreate() override;
  void OnAvatarUpdate();
};

// Writes the player's name into the Text on its node whenever it is enabled.
class PlayerNameText : public Component {
  void OnEnable() override;
};

// The player's badge as the button "Profile", which opens the profile screen.
kit::ButtonView& ProfileButton(UiParent parent, const Place& place);

}  // namespace lark::services
