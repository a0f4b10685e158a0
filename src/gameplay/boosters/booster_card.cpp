/*
 * Slides an instruction card in from above the screen and back out. Add leaves an inactive node
 * that holds only the words; the first SetOpen(true) has Build turn them into views and clips, and
 * from then on SetOpen just plays one clip or the other.
 */
#include "gameplay/boosters/booster_card.h"

#include "engine/animation/animator.h"
#include "kit/kit.h"

namespace lark::gameplay {
namespace {

constexpr Vec2 kShown{0, -56};
// More than the card's height of 272, so the whole card is above the screen's edge.
constexpr Vec2 kHidden{0, 320};
constexpr Place kPlace{.anchor = Anchor::TopEdge, .at = kHidden, .size = {-56, 272}};

}  // namespace

BoosterCard& BoosterCard::Add(UiParent parent, Sprite picture, std::string title, std::string sentence,
                              Action onClose) {
  Node& node = AddRect(parent, "Plate", kPlace).GetNode();
  node.SetActive(false);
  return node.Add<BoosterCard>(Words{std::move(picture), std::move(title), std::move(sentence), std::move(onClose)});
}

// Most levels never arm a booster, so a card is made only as it first opens. Until then it is a switched-off node in
// its place among the HUD's parts.
void BoosterCard::Build() {
  Node& node = GetNode();
  node.Add<kit::PlateView>(kit::Tone::Purple, kit::PlateStyle{.radius = 70, .shadow = true});
  Image& paper = kit::Rounded(node, {.anchor = Anchor::Left, .at = {26, 8}, .size = Vec2(204)}, kit::kPaper, 50);
  kit::Sway(AddImage(paper, _words->picture, {.size = Vec2(172)}), 4);
  const TextStyle heading = kit::Outlined(72, kit::Tone::Purple);
  const TextStyle words = kit::Wrapped(kit::Outlined(54, kit::Tone::Purple));
  AddText(node, std::move(_words->title), kit::Aligned(heading, TextAlign::Left), Stretch({262, 32, 180, 140}));
  AddText(node, std::move(_words->sentence), kit::Aligned(words, TextAlign::Left), Stretch({262, 126, 180, 46}));
  kit::CloseButton(node, std::move(_words->onClose), {.anchor = Anchor::Right, .at = {-30, 6}});
  // The words have been moved into the views. The empty optional also tells SetOpen that the card
  // is built, so Build runs once.
  _words.reset();

  auto& clips = node.Add<ClipPlayer>();
  RectTransform& rect = node.Get<RectTransform>();
  clips.Add("BoosterPopupOpen").Slide(rect, {{0, kHidden}, {0.32f, kShown, Ease::OutBack}});
  // The node is switched off at 0.18 s, just as the slide ends, so the card does not vanish in
  // sight.
  clips.Add("BoosterPopupClose").Slide(rect, {{0, kShown}, {0.18f, kHidden, Ease::InQuad}}).At(0.18f, [&node] {
    node.SetActive(false);
  });
}

void BoosterCard::SetOpen(bool isOpen) {
  // Closing a card that was never opened ends here and builds nothing.
  if (std::exchange(_isOpen, isOpen) == isOpen) return;
  if (_words) Build();
  GetNode().SetActive(true);
  // While the card slides out, its close button takes no more taps.
  GetNode().GetOrAdd<CanvasGroup>().interactable = isOpen;
  GetNode().Get<ClipPlayer>().Play(isOpen ? "BoosterPopupOpen" : "BoosterPopupClose");
}

}  // namespace lark::gameplay
