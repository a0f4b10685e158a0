/*
 * Builds and updates the strip of star, bar and prize that the menu bar and both screens use.
 * StarProgress lays the parts out and passes them to a StarProgressView, whose ShowCurrentStep
 * reads the helper and fills them through ShowStars and ShowPrize. KeepTimeLeftShown is separate:
 * a caller starts it as a routine on its own text.
 */
#include "features/star_collection/screens/star_collection_looks.h"

#include "engine/ui/text.h"
#include "features/star_collection/star_collection_helper.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr SpriteType kChests[] = {SpriteType::StarCollectionChestSmall, SpriteType::StarCollectionChestMedium,
                                  SpriteType::StarCollectionChestBig};

}  // namespace

Sprite StepSprite(const StepData& step) {
  Require(step.chestType >= 0 && step.chestType <= 3, "Unknown chest type {}", step.chestType);
  // Chest types 1 to 3 take entries 0 to 2. IsChest has to be false for type 0, or the index would
  // be -1.
  if (step.IsChest()) return SpriteLibraryHelper::GetSprite(kChests[step.chestType - 1]);
  Require(!step.reward.empty(), "A step with no reward");
  return SpriteLibraryHelper::GetSprite(step.reward.front().type, SpriteStyle::Ribbon);
}

void StarProgressView::ShowStars(int done, int target) { bar.SetProgress(done, target); }

void StarProgressView::ShowPrize(const StepData& step) {
  prize.SetSprite(StepSprite(step));
  amount.SetText(step.GetAmount());
  kit::Holder(amount).SetActive(!step.GetAmount().empty());
}

void StarProgressView::ShowCurrentStep(bool isBeforeAdd) {
  using Stars = StarCollectionHelper;
  // With 10 steps all complete the index is 10, which is brought back to 9, the last step. An
  // empty collection gives -1, and the strip is left as it was.
  const int index = std::min(Stars::GetStepDataIndex(isBeforeAdd), Stars::GetCollectionLength() - 1);
  if (index < 0) return;
  // Once every step is full the last one stands, complete.
  const int done = std::min(Stars::GetProgressInStep(index, isBeforeAdd), Stars::GetStepTarget(index));
  ShowStars(done, Stars::GetStepTarget(index));
  ShowPrize(Stars::GetStepData(index));
}

StarProgressView& StarProgress(UiParent parent, const Place& place) {
  RectTransform& strip = AddRect(parent, "StarProgress", kit::Sized(place, {760, 170}));
  const float height = strip.Height();
  const float width = strip.Width();
  const float barHeight = height * 0.46f;
  const float prizeSize = height * 0.92f;
  // In a strip of 820 by 150 the bar starts at 60, under the star, and is 820 - 60 - 75.9 = 684.1
  // wide, so it ends beneath the 138-wide prize holder with no gap.
  kit::BarView& bar = kit::ProgressBar(strip, kit::Tone::Gold,
                                       {.anchor = Anchor::Left,
                                        .at = {height * 0.4f, 0},
                                        .size = {width - height * 0.4f - prizeSize * 0.55f, barHeight}});
  bar.label.SetStyle(kit::Outlined(barHeight * 0.62f));
  Image& star = AddImage(strip, "icons/star", {.anchor = Anchor::Left, .size = Vec2(height)});
  RectTransform& holder = AddRect(strip, "Prize", {.anchor = Anchor::Right, .size = Vec2(prizeSize)});
  AddImage(holder, "star_collection/track_cap", Stretch());
  Image& prize = AddImage(holder, "icons/coin", {.size = Vec2(prizeSize * 0.72f)});
  Text& amount =
      kit::Pill(holder, "", kit::Tone::Ink,
                {.anchor = Anchor::Bottom, .at = {0, -prizeSize * 0.14f}, .size = {prizeSize, prizeSize * 0.34f}});
  return strip.GetNode().Add<StarProgressView>(star, bar, prize, amount);
}

// The Ref is taken by value, so the coroutine holds its own copy across the waits.
Task KeepTimeLeftShown(Ref<Text> text) {
  for (;;) {
    text->SetText(StarCollectionHelper::GetRemainingTimeString());
    co_await Wait(1);
  }
}

}  // namespace lark::features
