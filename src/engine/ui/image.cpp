/*
 * Turns an image into vertices for a draw list. Draw gathers the colours, transform and drawn
 * rectangle in a Brush, then draws a fan of triangles for radial fills, nine cells for sliced
 * sprites, or a single cell. Cells are cropped to the filled part of the rectangle. What the
 * setters put in _look is read at each Draw.
 */
#include "engine/ui/image.h"

#include <array>
#include <cmath>

#include "engine/render/draw_list.h"

namespace lark::inline engine {
namespace {

// Turns points of an image into vertices.
struct Brush {
  DrawVertex Vertex(Vec2 point, Vec2 uv) const {
    // The colour follows the point's height in the whole drawn rectangle, so the cells of a sliced
    // or cropped image share one unbroken gradient.
    const Color color = Lerp(bottom, top, InverseLerp(bounds.min.y, bounds.max.y, point.y));
    return {Vec3(transform * Vec4(point, 0, 1)), uv, color};
  }

  DrawList& list;
  const Mat4& transform;
  Paint paint;
  Bounds bounds;
  Color top, bottom;
};

// An amount of 0.25 from the right keeps x from 0.75 to 1 of the width. Radial fills do not get
// here, as Draw handles them first.
Bounds FilledPart(const Bounds& bounds, FillFrom side, float amount) {
  switch (side) {
    case FillFrom::Right:
      return {bounds.At({1 - amount, 0}), bounds.max};
    case FillFrom::Bottom:
      return {bounds.min, bounds.At({1, amount})};
    case FillFrom::Top:
      return {bounds.At({0, 1 - amount}), bounds.max};
    default:
      return {bounds.min, bounds.At({amount, 1})};
  }
}

void DrawCell(const Brush& brush, const Bounds& cell, const Bounds& uv, const Bounds& crop) {
  const Bounds shown = cell.Intersection(crop);
  if (shown.IsEmpty()) return;
  const auto corner = [&](float x, float y) {
    // Measured against the uncropped cell: a cell 100 wide cropped to 40 ends at 0.4 of its uv
    // range. The crop thus cuts the picture and does not squeeze it.
    return brush.Vertex({x, y}, uv.At((Vec2(x, y) - cell.min) / cell.Size()));
  };
  brush.list.AddQuad(brush.paint, {corner(shown.min.x, shown.min.y), corner(shown.max.x, shown.min.y),
                                   corner(shown.max.x, shown.max.y), corner(shown.min.x, shown.max.y)});
}

void DrawSliced(const Brush& brush, float sliceScale, const Bounds& crop,
                const std::optional<std::pair<float, float>>& hidden) {
  const Sprite::Borders borders = brush.paint.sprite.Slice();
  const Vec2 low(borders.left, borders.bottom);
  const Vec2 high(borders.right, borders.top);
  // How often both borders fit into the rectangle. Borders of 30 and 30 in a width of 40 give
  // 0.67, which caps a sliceScale of 1, so each is drawn 20 wide and they do not overlap. The
  // 0.001 keeps a sprite without borders from dividing by zero.
  const Vec2 room = brush.bounds.Size() / glm::max(low + high, Vec2(0.001f));
  const float scale = std::min({sliceScale, room.x, room.y});

  const Vec2 size = brush.paint.sprite.Size();
  const std::array cuts{brush.bounds.min, brush.bounds.min + low * scale, brush.bounds.max - high * scale,
                        brush.bounds.max};
  // Uvs use the unscaled borders, so a corner shows the same part of the sprite at any scale.
  const std::array uvs{Vec2(0), low / size, 1.0f - high / size, Vec2(1)};
  const auto isHidden = [&](int x, int y) {
    // Only a cell of the middle column that lies wholly between the two limits is left out; one
    // that reaches past either is drawn in full.
    return x == 1 && hidden && cuts[y].y >= brush.bounds.min.y + hidden->first &&
           cuts[y + 1].y <= brush.bounds.max.y - hidden->second;
  };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (isHidden(x, y)) continue;
      DrawCell(brush, {{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}},
               {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, crop);
    }
  }
}

// A fan of eighths, each of which ends at a corner or in the middle of a side.
void DrawRadial(const Brush& brush, float amount, float direction) {
  constexpr float kEighth = 0.125f;
  constexpr std::array<std::uint32_t, 3> kTriangle{0, 1, 2};
  const auto vertexAt = [&](Vec2 uv) { return brush.Vertex(brush.bounds.At(uv), uv); };
  const auto onRim = [&](float turn) {
    const Vec2 ray(direction * std::sin(2 * kPi * turn), std::cos(2 * kPi * turn));
    // Stretches the ray to the edge of the unit square: a turn of 0.125 gives (0.71, 0.71), which
    // becomes (0.5, 0.5), a corner. Turn 0 points straight up, and a direction of -1 mirrors the
    // fan.
    return vertexAt(kCenterPivot + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
  };
  // An amount of 0.3 makes three triangles, the last cut short at 0.3; an amount of 0 makes none.
  for (int i = 0; i * kEighth < amount; ++i) {
    const std::array corners{vertexAt(kCenterPivot), onRim(i * kEighth), onRim(std::min((i + 1) * kEighth, amount))};
    brush.list.AddTriangles(brush.paint, corners, kTriangle);
  }
}

}  // namespace

Image::Image(Sprite sprite, Color color) {
  _look.sprite = sprite;
  SetColor(color);
}

Image& Image::SetSprite(Sprite sprite) {
  _look.sprite = sprite;
  return *this;
}

Image& Image::SetTexture(std::shared_ptr<const Texture> texture) {
  _look.texture = std::move(texture);
  return *this;
}

Image& Image::SetNativeSize() {
  GetRect().SetSize(_look.sprite.Size());
  return *this;
}

Image& Image::SetPreserveAspect(bool preserve) {
  _look.preserveAspect = preserve;
  return *this;
}

Image& Image::SetSliceScale(float scale) {
  _look.sliceScale = scale;
  return *this;
}

Image& Image::SetGradient(Color top, Color bottom) {
  _look.top = top;
  _look.bottom = bottom;
  return *this;
}

Image& Image::SetGrey(bool grey) {
  _look.grey = grey;
  return *this;
}

Image& Image::SetAdditive(bool additive) {
  _look.additive = additive;
  return *this;
}

Image& Image::SetBlocksTouches(bool blocks) {
  blocksTouches = blocks;
  return *this;
}

Image& Image::SetHiddenMiddle(float fromBottom, float fromTop) {
  _look.hiddenMiddle = {fromBottom, fromTop};
  return *this;
}

Image& Image::SetFillFrom(FillFrom side) {
  _look.fillFrom = side;
  return *this;
}

void Image::CloneTo(Node& copy) const {
  // An empty sprite will do here, because the next line copies the whole _look.
  Image& image = copy.Add<Image>(Sprite(), GetColor()).SetBlocksTouches(blocksTouches);
  image._look = _look;
  image.SetEnabled(IsEnabled());
}

Bounds Image::DrawnBounds() const {
  const Bounds& bounds = GetRect().LocalBounds();
  if (!_look.preserveAspect || !_look.sprite || _look.sprite.IsSliced()) return bounds;
  // The smaller ratio fits both ways: a 100 by 50 sprite in 300 by 100 has room 3 and 2, and is
  // drawn 200 by 100 in the middle.
  const Vec2 room = bounds.Size() / _look.sprite.Size();
  const Vec2 half = _look.sprite.Size() * std::min(room.x, room.y) / 2.0f;
  return {bounds.Center() - half, bounds.Center() + half};
}

void Image::Draw(DrawList& list, const Mat4& localToScreen, float alpha) const {
  const Color color = GetColor().WithAlpha(Alpha() * alpha);
  if (color.a <= 0 || GetRect().LocalBounds().IsEmpty()) return;
  const Paint paint{.sprite = _look.sprite,
                    .texture = _look.texture,
                    .additive = _look.additive ? 1.0f : 0.0f,
                    .grey = _look.grey ? 1.0f : 0.0f};
  const Brush brush{list, localToScreen, paint, DrawnBounds(), color * _look.top, color * _look.bottom};

  // Depends on the order of FillFrom: Clockwise and what follows it are radial.
  if (_look.fillFrom >= FillFrom::Clockwise) {
    DrawRadial(brush, _look.fillAmount, _look.fillFrom == FillFrom::Clockwise ? 1 : -1);
    return;
  }
  const Bounds crop = FilledPart(brush.bounds, _look.fillFrom, _look.fillAmount);
  if (_look.sprite.IsSliced()) {
    // What lies over it fades with it, and then hides nothing.
    DrawSliced(brush, _look.sliceScale, crop, alpha >= 1 ? _look.hiddenMiddle : std::nullopt);
  } else {
    DrawCell(brush, brush.bounds, {{0, 0}, {1, 1}}, crop);
  }
}

Image& AddImage(UiParent parent, Sprite sprite, const Place& place, Color color) {
  RectTransform& rect = AddRect(parent, "Image", place);
  const bool isStretched = rect.IsStretched(0) || rect.IsStretched(1);
  if (sprite) {
    // The larger ratio wins, so one side may be left at 0: a size of 200 by 0 for a 100 by 50
    // sprite gives scale 2 and a content size of 200 by 100. With both at 0, or in a stretched
    // rectangle, the sprite's own size is used.
    const Vec2 given = place.size / sprite.Size();
    const float scale = std::max(given.x, given.y);
    rect.FitContent(sprite.Size() * (scale > 0 && !isStretched ? scale : 1));
  }
  return rect.GetNode().Add<Image>(sprite, color).SetPreserveAspect(!isStretched);
}

}  // namespace lark::inline engine
