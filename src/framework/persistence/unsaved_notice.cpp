#include "framework/persistence/unsaved_notice.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "kit/kit.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

constexpr int kSortingOrder = 200;  // above the overlay's short warnings
// Below the top row of the menu and of the level's HUD, which hold the counters, and between the columns that hang
// down the sides beneath it: the menu's buttons, and a survivor run's moves and clock, which leave this much room on
// the narrowest screen.
constexpr Place kPlace{.anchor = Anchor::Top, .at = {0, -300}, .size = {480, 0}};

}  // namespace

void UnsavedNotice::Init() {
  Canvas& canvas = AddCanvas(Scene::Root(), "UnsavedNoticeCanvas", SortingLayer::Overlay, kSortingOrder);
  Scene::KeepAcrossLoads(canvas.GetNode());
  auto& notice = canvas.GetNode().Add<UnsavedNotice>();
  // The trouble changes only as the preferences store, which the platform steps a frame for.
  notice.WatchOnly();

  auto& card = kit::Card(canvas, kit::Tone::Red, kPlace);
  card.GetNode().Add<CanvasGroup>().blocksTouches = false;
  // Narrow as it is, the heading wraps rather than shrinks, and it is no taller than it must be over the board.
  AddText(card, "Progress is not being saved", kit::Wrapped(kit::Outlined(kit::kSmallSize, kit::Tone::Red)),
          {.anchor = Anchor::FillWidth});
  notice._reason =
      &AddText(card, "", kit::Wrapped(kit::Outlined(kit::kSmallSize, kit::Tone::Red)), {.anchor = Anchor::FillWidth});
  notice._card = &card.GetNode();
  notice._card->SetActive(false);
}

void UnsavedNotice::Update() {
  std::string trouble = platform::Prefs().SaveTrouble();
  if (trouble == _shown) return;
  _card->SetActive(!trouble.empty());
  _reason->SetText(fmt::format("The disk says: {}. A quit now loses what you win.", trouble));
  _shown = std::move(trouble);
}

}  // namespace lark::inline framework
