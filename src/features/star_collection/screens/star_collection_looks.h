// What the bar, the intro and the event screen share: a step's picture, and the strip that shows the stars gathered in
// the current step with its prize at the end.
#pragma once

#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "features/star_collection/star_collection_data.h"
#include "kit/views.h"

namespace lark::features {

// A single reward shows itself; a chest shows its size.
Sprite StepSprite(const StepData& step);

class StarProgressView final : public UiComponent {
 public:
  StarProgressView(Image& star, kit::BarView& bar, Image& prize, Text& amount)
      : star(star), bar(bar), prize(prize), amount(amount) {}

  void ShowStars(int done, int target);
  void ShowPrize(const StepData& step);
  // The last step of the event: the state after its stars and prize.
  void ShowCurrentStep(bool isBeforeAdd);

  Image& star;
  kit::BarView& bar;
  Image& prize;
  Text& amount;
};

StarProgressView& StarProgress(UiParent parent, const Place& place);

// Writes the event's time left now and then once a second, for as long as the routine's owner lets it run.
Task KeepTimeLeftShown(Ref<Text> text);

}  // namespace lark::features
