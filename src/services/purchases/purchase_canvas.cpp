/*
 * Builds the purchase overlay on a canvas of its own and hands that canvas to the platform
 * container.
 */
#include "services/purchases/purchase_canvas.h"

#include "kit/kit.h"
#include "services/purchases/base_iap_platform.h"

namespace lark::services {
namespace {

constexpr int kSortingOrder = 800;

}  // namespace

void BuildIAPManager(Node& root) {
  Node& canvas = AddCanvas(root, "PurchaseCanvas", SortingLayer::Overlay, kSortingOrder).GetNode();
  kit::Dimmer(canvas);
  kit::Spinner(canvas, {.at = {0, 200}});
  canvas.Add<kit::FrameMotion>();
  // Starts hidden. The container sits on the root, outside the node that is switched off.
  canvas.SetActive(false);
  root.Add<IAPPlatformContainer>(canvas);
}

}  // namespace lark::services
