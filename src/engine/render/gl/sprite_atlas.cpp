#include "engine/render/gl/sprite_atlas.h"

#include <algorithm>

#include "engine/render/bitmap.h"

namespace lark::inline engine::gl {
namespace {

constexpr int kPageSize = 2048;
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

Bitmap PremultipliedCell(const Bitmap& picture) {
  const auto padded = [](int size) { return (size + 2 * kGutter + kAlignment - 1) / kAlignment * kAlignment; };
  Bitmap cell(padded(picture.width), padded(picture.height));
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

SpriteAtlas::Region SpriteAtlas::Find(Sprite sprite) {
  auto found = _slots.find(sprite.Name());
  if (found == _slots.end()) found = _slots.emplace(sprite.Name(), Load(sprite)).first;
  found->second.page->idleFrames = 0;
  return found->second.region;
}

void SpriteAtlas::EndFrame() {
  _pages.remove_if([this](Page& page) {
    if (++page.idleFrames <= kIdleFramesKept) return false;
    std::erase_if(_slots, [&](const auto& slot) { return slot.second.page == &page; });
    return true;
  });
}

SpriteAtlas::Slot SpriteAtlas::Load(Sprite sprite) {
  const Bitmap picture = sprite ? Bitmap::LoadPng(sprite.File()) : White();
  Bitmap cell = PremultipliedCell(picture);
  const auto [page, corner] = Reserve({cell.width, cell.height});
  glBindTexture(GL_TEXTURE_2D, page->texture);
  for (int level = 0; level < kLevels; ++level) {
    if (level > 0) cell = Halved(cell);
    glTexSubImage2D(GL_TEXTURE_2D, level, corner.x >> level, corner.y >> level, cell.width, cell.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, cell.pixels.data());
  }
  // The picture's top row came first, so v runs backwards.
  const Vec2 pageSize(page->size);
  return {page,
          {page->texture, Vec2(corner.x + kGutter, corner.y + kGutter + picture.height) / pageSize,
           Vec2(picture.width, -picture.height) / pageSize}};
}

std::pair<SpriteAtlas::Page*, glm::ivec2> SpriteAtlas::Reserve(glm::ivec2 cell) {
  const bool shared = std::max(cell.x, cell.y) <= kLargestShared;
  if (shared) {
    for (Page& page : _pages) {
      if (const auto corner = page.Reserve(cell)) return {&page, *corner};
    }
  }
  const glm::ivec2 size = shared ? glm::ivec2(kPageSize) : cell;
  _pages.push_back({MakeTexture(GL_RGBA8, size.x, size.y, kLevels), size});
  return {&_pages.back(), *_pages.back().Reserve(cell)};
}

std::optional<glm::ivec2> SpriteAtlas::Page::Reserve(glm::ivec2 cell) {
  const bool newShelf = cursor.x + cell.x > size.x;
  const glm::ivec2 corner = newShelf ? glm::ivec2(0, cursor.y + shelfHeight) : cursor;
  if (corner.y + cell.y > size.y) return std::nullopt;
  shelfHeight = std::max(newShelf ? 0 : shelfHeight, cell.y);
  cursor = {corner.x + cell.x, corner.y};
  return corner;
}

}  // namespace lark::inline engine::gl
