/*
 * Builds a strip below the screen's bottom edge, lifts it by the banner's height and publishes
 * that height as covered space. Lift runs when the strip is enabled and when the viewport changes
 * size, and disabling the strip sets the covered height back to 0.
 */
#include "services/ads/no_ad_banner_container.h"

#include "engine/input/viewport.h"
#include "engine/ui/widgets.h"
#include "kit/banner_space.h"
#include "kit/theme.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::services {

void NoAdBannerContainer::Build(Node& root) {
  constexpr float kStripHeight = 800;  // more than any banner and safe area together
  root.Add<Canvas>(SortingLayer::Overlay, kSortingOrder);
  // The pivot is the strip's top edge, so at 0 it is just out of view and an offset of 120
  // uncovers 120 units.
  const Place below{.anchor = Anchor::BottomEdge, .size = {0, kStripHeight}, .pivot = Vec2(0.5f, 1)};
  Image& strip = AddImage(root, {}, below, kBannerBackground);
  AddImage(strip, {}, {.anchor = Anchor::TopEdge, .size = {0, 6}}, kit::kInk);
  AddImage(strip, "logo", {.anchor = Anchor::Top, .at = {0, -26}, .size = {0, 108}});
  root.Add<NoAdBannerContainer>(strip.GetRect());
}

void NoAdBannerContainer::OnCreate() {
  AdManagerAdapter::OnNoAdSuccess().Subscribe(this, &NoAdBannerContainer::NoAdsSuccess);
  Viewport::OnResized().Subscribe(this, &NoAdBannerContainer::Lift);
}

void NoAdBannerContainer::OnStart() {
  if (AdManagerAdapter::IsNoAd()) NoAdsSuccess();
}

void NoAdBannerContainer::OnDisable() { kit::BannerSpaceAdapter::Get().coveredHeight = 0; }

void NoAdBannerContainer::Lift() {
  // Resizes still reach a disabled strip, which must not bring back the height that OnDisable
  // cleared.
  if (!IsActiveAndEnabled()) return;
  const float offset = AdManagerAdapter::GetBannerAdOffset();
  _rectTransform.SetAnchoredPosition({0, offset});
  kit::BannerSpaceAdapter::Get().coveredHeight = offset;
}

}  // namespace lark::services
