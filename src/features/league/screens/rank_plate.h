#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::services {
class AvatarView;
}

namespace lark::features {

// The left end of a standings row, shared by every kind of standings: the rank as a medal or a number, the avatar and
// the name, on a plate that turns green for the player. What a row adds on the right goes on Plate().
class RankPlateView : public UiComponent {
 public:
  static constexpr float kLip = 9;
  static constexpr float kMiddle = kLip / 2;  // of the plate's face
  static constexpr float kNameLeft = 246;

  // A bot's name is shown as it is; the player's row shows the player's own name and avatar.
  void ShowPlayer(float nameSize = 50);
  void ShowBot(const std::string& name, int icon, int frame, float nameSize = 50);
  // From 1; the first three get medals.
  void ShowRank(int rank);

  bool IsUsers() const;
  kit::PlateView& Plate() const { return *_plate; }
  // A white veil over the face, clear until a clip fades it in.
  Image& Flash() const { return *_flash; }
  Text& Name() const { return *_name; }

  // Where the name runs by default, as insets from the plate's edges: room is left on the right.
  static constexpr Insets kNameInsets{kNameLeft, 16, 366, 16 + kLip};

 private:
  friend RankPlateView& AddRankPlate(UiParent parent, const Place& place, const Insets& nameInsets);

  void Build(const Insets& nameInsets);
  void SetNameStyle(bool isUser, float size);

  kit::PlateView* _plate = nullptr;
  Image *_flash = nullptr, *_medal = nullptr;
  services::AvatarView* _avatar = nullptr;
  Text *_number = nullptr, *_name = nullptr;
};

// The medal of a rank from 1, or no sprite below the first three.
Sprite RankMedal(int rank);

// Lays out from the left; place others from the right with Place{Anchor::Right, {-x, RankPlateView::kMiddle}, ...}.
RankPlateView& AddRankPlate(UiParent parent, const Place& place = Stretch(),
                            const Insets& nameInsets = RankPlateView::kNameInsets);

}  // namespace lark::features
