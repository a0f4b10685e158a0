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
  static LeagueLeaderboardCargoGiftBox& Create(UiParent parent);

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

  RectTransform *_firstPosition = nullptr, *_defaultPosition = nullptr;
  Image *_image = nullptr, *_trophy = nullptr;
  Animator* _animator = nullptr;
};

}  // namespace lark::features
