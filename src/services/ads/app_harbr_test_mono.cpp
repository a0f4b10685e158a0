/*
 * Draws one button that outlives scene changes and opens the ad-quality dashboard.
 */
#include "services/ads/app_harbr_test_mono.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "kit/buttons.h"
#include "services/ads/app_harbr.h"

namespace lark::services {

void AppHarbrTestMono::OnCreate() {
  Scene::KeepAcrossLoads(GetNode());
  // Place and size are given in screen pixels: at 2 pixels per unit the 150 by 100 button becomes
  // 75 by 50 units.
  const float pixel = 1 / Canvas::PixelsPerUnit();
  const Place corner{.anchor = Anchor::TopLeft, .at = Vec2(40, -40) * pixel, .size = Vec2(150, 100) * pixel};
  kit::Button(AddCanvas(*this, "AppHarbrTest", SortingLayer::Overlay), "IntegrationDash", kit::Tone::Blue,
              &AppHarbrManager::LaunchIntegrationDashboard, {.place = corner});
}

}  // namespace lark::services
