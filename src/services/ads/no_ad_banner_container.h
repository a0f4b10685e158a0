// The strip that fills the banner's place, behind the banner itself.
#pragma once

#include "engine/core/color.h"
#include "engine/ui/rect_transform.h"

namespace lark::services {

inline constexpr Color kBannerBackground{0.25f, 0.35f, 0.63f, 1};

class NoAdBannerContainer : public Component {
 public:
  static constexpr int kSortingOrder = 700;

  // The template "BannerCanvas".
  static void Build(Node& root);

  // The strip hangs below the screen's edge, to be lifted by the banner's height.
  explicit NoAdBannerContainer(RectTransform& strip) : _rectTransform(strip) {}

  void SetActive(bool active) { GetNode().SetActive(active); }
  void NoAdsSuccess() { SetActive(false); }

 private:
  void OnCreate() override;
  void OnEnable() override { Lift(); }
  void OnStart() override;
  void OnDisable() override;
  void Lift();

  RectTransform& _rectTransform;
};

}  // namespace lark::services
