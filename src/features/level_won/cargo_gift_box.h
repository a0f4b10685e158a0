#pragma once

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::features {

// The crate that a survivor level's trophies come out of. The survivor event's own screen flies the crate here, shows
// it and opens it; the level-won screen empties it and sends it away.
class LeagueLeaderboardCargoGiftBox final : public UiComponent {
 public:
  // It first appears in the middle of `parent` and comes to rest at `rest` in `restParent`, clear of the rows.
  static LeagueLeaderboardCargoGiftBox& Create(UiParent parent, UiParent restParent, const Place& rest);
  LeagueLeaderboardCargoGiftBox(Node& restParent, Place rest) : _restParent(restParent), _rest(rest) {}
  static constexpr Vec2 kBoxSize{240};  // beside two slots on the plate

  // Where the crate first appears, and where it comes to rest.
  RectTransform& FirstPosition() const { return *_firstPosition; }
  RectTransform& DefaultPosition() const { return *_defaultPosition; }
  RectTransform& GetImageRectTransform() const;
  void SetCargoGiftBoxEnabled(bool enabled);

  void ResetAnimationFlags();
  void PlayOpenedAnim();
  void PlayDisappearAnim();
  void PlayTrophyFlyAnimation(RectTransform& target, Action onCompleted);

 private:
  void OnAttached() override;
  void OnEnable() override { ResetAnimationFlags(); }

  Node& _restParent;
  Place _rest;
  RectTransform *_firstPosition = nullptr, *_defaultPosition = nullptr;
  Image *_image = nullptr, *_trophy = nullptr;
  Animator* _animator = nullptr;
};

}  // namespace lark::features
