#include "engine/render/gl/sprite_atlas.h"

#include <algorithm>

#include "engine/render/bitmap.h"

namespace lark::inline engine::gl {
namespace {

constexpr int kPageSize = 2048;
// The small sprites loaded up front share as few pages as this allows, so that a screen's pictures are one draw call.
constexpr int kTallestPage = 8192;
constexpr int kLargestShared = 400;
constexpr int kLevels = 4;
// Cells start on whole pixels of the smallest level, and repeat their edge for half of such a pixel, so no level
// bleeds a neighbour into a sprite.
constexpr int kAlignment = 1 << (kLevels - 1);
constexpr int kGutter = kAlignment / 2;
constexpr int kIdleFramesKept = 600;

Bitmap White() {
  Bitmap white(1, 1);
  white.At(0, 0) = {255, 255, 255, 255};
  return white;
}

Bitmap PictureOf(Sprite sprite) { return sprite ? Bitmap::LoadPng(sprite.File()) : White(); }

int Padded(int size) { return (size + 2 * kGutter + kAlignment - 1) / kAlignment * kAlignment; }

glm::ivec2 CellSize(glm::ivec2 picture) { return {Padded(picture.x), Padded(picture.y)}; }

bool IsShared(glm::ivec2 cell) { return std::max(cell.x, cell.y) <= kLargestShared; }

Bitmap PremultipliedCell(const Bitmap& picture) {
  Bitmap cell(Padded(picture.width), Padded(picture.height));
  for (int y = 0; y < cell.height; ++y) {
    const std::uint8_t* row = picture.At(0, std::clamp(y - kGutter, 0, picture.height - 1)).data();
    std::uint8_t* out = cell.At(0, y).data();
    for (int x = 0; x < cell.width; ++x, out += 4) {
      const std::uint8_t* in = row + 4 * std::clamp(x - kGutter, 0, picture.width - 1);
      for (int channel = 0; channel < 3; ++channel) out[channel] = (in[channel] * in[3] + 127) / 255;
      out[3] = in[3];
    }
  }
  return cell;
}

Bitmap Halved(const Bitmap& picture) {
  Bitmap half(picture.width / 2, picture.height / 2);
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* upper = picture.At(0, 2 * y).data();
    const std::uint8_t* lower = picture.At(0, 2 * y + 1).data();
    std::uint8_t* out = half.At(0, y).data();
    for (int x = 0; x < half.width; ++x, upper += 8, lower += 8, out += 4) {
      for (int c = 0; c < 4; ++c) out[c] = (upper[c] + upper[c + 4] + lower[c] + lower[c + 4] + 2) / 4;
    }
  }
  return half;
}

}  // namespace

SpriteAtlas::SpriteAtlas() { LoadSmallSprites(); }

SpriteAtlas::Region SpriteAtlas::Find(Sprite sprite) {
  auto found = _slots.find(sprite.Name());
  if (found == _slots.end()) found = _slots.emplace(sprite.Name(), Load(sprite)).first;
  found->second.page->idleFrames = 0;
  return found->second.region;
}

void SpriteAtlas::EndFrame() {
  _pages.remove_if([this](Page& page) {
    if (page.isShared || ++page.idleFrames <= kIdleFramesKept) return false;
    std::erase_if(_slots, [&](const auto& slot) { return slot.second.page == &page; });
    return true;
  });
}

void SpriteAtlas::LoadSmallSprites() {
  struct Small {
    Sprite sprite;
    glm::ivec2 cell;
  };
  std::vector<Small> small = {{Sprite(), CellSize({1, 1})}};
  for (const Sprite& sprite : Sprite::All()) {
    try {
      const auto [width, height] = Bitmap::PngSize(sprite.File());
      if (const glm::ivec2 cell = CellSize({width, height}); IsShared(cell)) small.push_back({sprite, cell});
    } catch (const std::exception&) {
      // Left to be loaded where it is drawn, which reports what is wrong with it.
    }
  }
  // Tallest first leaves little space unused on the shelves, and the last page is only as tall as it has to be.
  std::ranges::stable_sort(small, std::greater{}, [](const Small& s) { return std::pair(s.cell.y, s.cell.x); });
  // Placed as Reserve will place them.
  std::vector<Shelves> plan;
  for (const Small& s : small) {
    if (std::ranges::none_of(plan, [&](Shelves& page) { return page.Reserve(s.cell).has_value(); })) {
      plan.push_back({{kPageSize, kTallestPage}});
      plan.back().Reserve(s.cell);
    }
  }
  for (const Shelves& page : plan) {
    const glm::ivec2 size(kPageSize, &page == &plan.back() ? page.UsedHeight() : kTallestPage);
    _pages.push_back({MakeTexture(GL_RGBA8, size.x, size.y, kLevels), {size}});
  }
  for (const Small& s : small) {
    try {
      _slots.emplace(s.sprite.Name(), Upload(PictureOf(s.sprite)));
    } catch (const std::exception&) {
      // As above.
    }
  }
}

SpriteAtlas::Slot SpriteAtlas::Load(Sprite sprite) { return Upload(PictureOf(sprite)); }

SpriteAtlas::Slot SpriteAtlas::Upload(const Bitmap& picture) {
  Bitmap cell = PremultipliedCell(picture);
  const auto [page, corner] = Reserve({cell.width, cell.height});
  glBindTexture(GL_TEXTURE_2D, page->texture);
  for (int level = 0; level < kLevels; ++level) {
    if (level > 0) cell = Halved(cell);
    glTexSubImage2D(GL_TEXTURE_2D, level, corner.x >> level, corner.y >> level, cell.width, cell.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, cell.pixels.data());
  }
  // The picture's top row came first, so v runs backwards.
  const Vec2 pageSize(page->shelves.size);
  return {page,
          {page->texture, Vec2(corner.x + kGutter, corner.y + kGutter + picture.height) / pageSize,
           Vec2(picture.width, -picture.height) / pageSize}};
}

std::pair<SpriteAtlas::Page*, glm::ivec2> SpriteAtlas::Reserve(glm::ivec2 cell) {
  const bool shared = IsShared(cell);
  if (shared) {
    for (Page& page : _pages) {
      if (!page.isShared) continue;
      if (const auto corner = page.shelves.Reserve(cell)) return {&page, *corner};
    }
  }
  const glm::ivec2 size = shared ? glm::ivec2(kPageSize) : cell;
  _pages.push_back({MakeTexture(GL_RGBA8, size.x, size.y, kLevels), {size}, shared});
  return {&_pages.back(), *_pages.back().shelves.Reserve(cell)};
}

std::optional<glm::ivec2> SpriteAtlas::Shelves::Reserve(glm::ivec2 cell) {
  const bool newShelf = cursor.x + cell.x > size.x;
  const glm::ivec2 corner = newShelf ? glm::ivec2(0, cursor.y + shelfHeight) : cursor;
  if (corner.y + cell.y > size.y) return std::nullopt;
  shelfHeight = std::max(newShelf ? 0 : shelfHeight, cell.y);
  cursor = {corner.x + cell.x, corner.y};
  return corner;
}

}  // namespace lark::inline engine::gl
