#include "framework/persistence/unsaved_notice.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "kit/kit.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

constexpr int kSortingOrder = 200;  // above the overlay's short warnings
constexpr float kTopMargin = 40;

}  // namespace

void UnsavedNotice::Init() {
  Canvas& canvas = AddCanvas(Scene::Root(), "UnsavedNoticeCanvas", SortingLayer::Overlay, kSortingOrder);
  Scene::KeepAcrossLoads(canvas.GetNode());
  auto& notice = canvas.GetNode().Add<UnsavedNotice>();

  auto& card = kit::Card(canvas, kit::Tone::Red, {.anchor = Anchor::Top, .at = {0, -kTopMargin}, .size = {1000, 0}});
  card.GetNode().Add<CanvasGroup>().blocksTouches = false;
  kit::Label(card, "Progress is not being saved", kit::kBodySize);
  notice._reason =
      &AddText(card, "", kit::Wrapped(kit::Outlined(kit::kSmallSize, kit::Tone::Red)), {.anchor = Anchor::FillWidth});
  notice._card = &card.GetNode();
  notice._card->SetActive(false);
}

void UnsavedNotice::Update() {
  std::string trouble = platform::Prefs().SaveTrouble();
  if (trouble == _shown) return;
  _card->SetActive(!trouble.empty());
  _reason->SetText(
      fmt::format("The save cannot be written ({}). The game keeps trying; a quit before it can loses "
                  "what you have won since.",
                  trouble));
  _shown = std::move(trouble);
}

}  // namespace lark::inline framework
