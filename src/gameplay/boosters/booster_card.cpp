#include "gameplay/boosters/booster_card.h"

#include "engine/animation/animator.h"
#include "kit/kit.h"

namespace lark::gameplay {
namespace {

constexpr Vec2 kShown{0, -56};
constexpr Vec2 kHidden{0, 320};

}  // namespace

BoosterCard& BoosterCard::Add(UiParent parent, Sprite picture, std::string title, std::string sentence,
                              Action onClose) {
  auto& plate = kit::Plate(parent, kit::Tone::Purple, {.anchor = Anchor::TopEdge, .at = kHidden, .size = {-56, 272}},
                           {.radius = 70, .shadow = true});
  Image& paper = kit::Rounded(plate, {.anchor = Anchor::Left, .at = {26, 8}, .size = Vec2(204)}, kit::kPaper, 50);
  kit::Sway(AddImage(paper, picture, {.size = Vec2(172)}), 4);
  const TextStyle heading = kit::Outlined(72, kit::Tone::Purple);
  const TextStyle words = kit::Wrapped(kit::Outlined(54, kit::Tone::Purple));
  AddText(plate, std::move(title), kit::Aligned(heading, TextAlign::Left), Stretch({262, 32, 180, 140}));
  AddText(plate, std::move(sentence), kit::Aligned(words, TextAlign::Left), Stretch({262, 126, 180, 46}));
  kit::CloseButton(plate, std::move(onClose), {.anchor = Anchor::Right, .at = {-30, 6}});

  Node& node = plate.GetNode();
  auto& clips = node.Add<ClipPlayer>();
  clips.Add("BoosterPopupOpen").Slide(plate.GetRect(), {{0, kHidden}, {0.32f, kShown, Ease::OutBack}});
  clips.Add("BoosterPopupClose")
      .Slide(plate.GetRect(), {{0, kShown}, {0.18f, kHidden, Ease::InQuad}})
      .At(0.18f, [&node] { node.SetActive(false); });
  node.SetActive(false);
  return node.Add<BoosterCard>();
}

void BoosterCard::SetOpen(bool isOpen) {
  if (std::exchange(_isOpen, isOpen) == isOpen) return;
  GetNode().SetActive(true);
  GetNode().GetOrAdd<CanvasGroup>().interactable = isOpen;
  GetNode().Get<ClipPlayer>().Play(isOpen ? "BoosterPopupOpen" : "BoosterPopupClose");
}

}  // namespace lark::gameplay
