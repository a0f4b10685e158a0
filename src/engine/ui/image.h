#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace lark::inline engine {

struct Texture;

// The side from which a partly filled image grows; the radial ones start at twelve o'clock.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, CounterClockwise };

// A sprite tinted by the graphic's colour, or with no sprite the plain colour. A sprite with borders is sliced: its
// corners keep their size, and shrink together only when the rectangle is too small for them.
class Image final : public Graphic {
 public:
  explicit Image(Sprite sprite = {}, Color color = kWhite);

  Sprite GetSprite() const { return _look.sprite; }
  Image& SetSprite(Sprite sprite);
  // Shows what a camera draws, in place of a sprite.
  Image& SetTexture(std::shared_ptr<const Texture> texture);
  // Gives the rectangle the sprite's own size.
  Image& SetNativeSize();

  // On unless turned off: a sprite without borders is fitted into the rectangle rather than stretched over it.
  Image& SetPreserveAspect(bool preserve);
  // Scales the borders, so that one rounded plate serves every corner radius.
  float SliceScale() const { return _look.sliceScale; }
  Image& SetSliceScale(float scale);
  // Multiplies the colour, from top to bottom.
  Image& SetGradient(Color top, Color bottom);
  Image& SetGrey(bool grey);
  Image& SetAdditive(bool additive);
  Image& SetBlocksTouches(bool blocks);

  // Something opaque drawn over a sliced image, as a plate's face over its lip, may hide the middle column of its
  // cells from `fromBottom` above its bottom edge to `fromTop` below its top edge (negative reaches past the edge).
  // The cells that lie wholly there are left out unless the image's group fades, for they would cost
  // their pixels and show none of them.
  Image& SetHiddenMiddle(float fromBottom, float fromTop);

  Image& SetFillFrom(FillFrom side);
  float FillAmount() const { return _look.fillAmount; }
  void SetFillAmount(float amount) { _look.fillAmount = Clamp01(amount); }

  void Draw(DrawList& list, const Mat4& localToScreen, float alpha) const override;

 private:
  struct Look {
    Sprite sprite;
    std::shared_ptr<const Texture> texture;
    Color top = kWhite, bottom = kWhite;
    FillFrom fillFrom = FillFrom::Left;
    float fillAmount = 1, sliceScale = 1;
    // The band of the middle column that something over it hides; none by default.
    std::optional<std::pair<float, float>> hiddenMiddle;
    bool preserveAspect = true, grey = false, additive = false;
  };

  void CloneTo(Node& copy) const override;
  Bounds DrawnBounds() const;

  Look _look;
};

// A side placed with size 0 comes from the sprite: its own size, or its proportions when the other side is given. An
// image that is placed with a stretching anchor covers its rectangle, whatever the sprite's proportions.
Image& AddImage(UiParent parent, Sprite sprite, const Place& place = {}, Color color = kWhite);

}  // namespace lark::inline engine
