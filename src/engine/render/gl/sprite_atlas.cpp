#include "engine/render/gl/sprite_atlas.h"

#include <algorithm>
#include <future>
#include <thread>

#include "engine/render/bitmap.h"

namespace lark::inline engine::gl {
namespace {

constexpr int kPageSize = 2048;
// The small sprites loaded up front share as few pages as this allows, so that a screen's pictures are one draw call.
constexpr int kTallestPage = 8192;
// Up to the size of a screen's centrepiece, such as the fortune wheel, whose first picture would otherwise wait for it.
constexpr int kLargestShared = 512;
constexpr int kLevels = 4;
// Cells start on whole pixels of the smallest level, and repeat their edge for half of such a pixel, so no level
// bleeds a neighbour into a sprite.
constexpr int kAlignment = 1 << (kLevels - 1);
constexpr int kGutter = kAlignment / 2;
constexpr int kIdleFramesKept = 600;
constexpr std::size_t kSpritesAtATime = 32;
constexpr unsigned kMostWorkers = 4;

int Padded(int size) { return (size + 2 * kGutter + kAlignment - 1) / kAlignment * kAlignment; }

glm::ivec2 CellSize(glm::ivec2 picture) { return {Padded(picture.x), Padded(picture.y)}; }

bool IsShared(glm::ivec2 cell) { return std::max(cell.x, cell.y) <= kLargestShared; }

void Premultiply(const Bitmap& picture, Bitmap& cell) {
  for (int y = 0; y < cell.height; ++y) {
    const std::uint8_t* row = picture.At(0, std::clamp(y - kGutter, 0, picture.height - 1)).data();
    std::uint8_t* out = cell.At(0, y).data();
    for (int x = 0; x < cell.width; ++x, out += 4) {
      const std::uint8_t* in = row + 4 * std::clamp(x - kGutter, 0, picture.width - 1);
      for (int channel = 0; channel < 3; ++channel) out[channel] = (in[channel] * in[3] + 127) / 255;
      out[3] = in[3];
    }
  }
}

void Halve(const Bitmap& picture, Bitmap& half) {
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* upper = picture.At(0, 2 * y).data();
    const std::uint8_t* lower = picture.At(0, 2 * y + 1).data();
    std::uint8_t* out = half.At(0, y).data();
    for (int x = 0; x < half.width; ++x, upper += 8, lower += 8, out += 4) {
      for (int c = 0; c < 4; ++c) out[c] = (upper[c] + upper[c + 4] + lower[c] + lower[c + 4] + 2) / 4;
    }
  }
}

}  // namespace

// A sprite's picture and its cell at every level. All is allocated up front, so that another thread may fill it.
struct SpriteAtlas::Pixels {
  Pixels(Sprite sprite, glm::ivec2 size) : sprite(sprite), picture(size.x, size.y) {
    glm::ivec2 cell = CellSize(size);
    for (int level = 0; level < kLevels; ++level, cell /= 2) levels.emplace_back(cell.x, cell.y);
  }

  // "None" is white.
  void Fill() {
    if (sprite) {
      picture.ReadPng(sprite.File());
    } else {
      picture.At(0, 0) = {255, 255, 255, 255};
    }
    Premultiply(picture, levels[0]);
    for (int level = 1; level < kLevels; ++level) Halve(levels[level - 1], levels[level]);
    opaque = std::make_unique<OpaqueArea>(picture);
  }

  static glm::ivec2 SizeOf(Sprite sprite) {
    if (!sprite) return {1, 1};
    const auto [width, height] = Bitmap::PngSize(sprite.File());
    return {width, height};
  }

  Sprite sprite;
  Bitmap picture;
  std::vector<Bitmap> levels;
  std::unique_ptr<const OpaqueArea> opaque;
};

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
    glm::ivec2 picture, cell;
  };
  std::vector<Small> small = {{Sprite(), {1, 1}, CellSize({1, 1})}};
  for (const Sprite& sprite : Sprite::All()) {
    try {
      const glm::ivec2 picture = Pixels::SizeOf(sprite);
      if (const glm::ivec2 cell = CellSize(picture); IsShared(cell)) small.push_back({sprite, picture, cell});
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

  // The pixels are made a few at a time on several threads, and uploaded here, in order.
  const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers));
  for (std::size_t first = 0; first < small.size(); first += kSpritesAtATime) {
    std::vector<Pixels> batch;
    batch.reserve(kSpritesAtATime);
    for (std::size_t i = first; i < std::min(first + kSpritesAtATime, small.size()); ++i) {
      batch.emplace_back(small[i].sprite, small[i].picture);
    }
    std::vector<char> filled(batch.size(), 0);
    std::vector<std::future<void>> jobs;
    for (int worker = 0; worker < workers; ++worker) {
      jobs.push_back(std::async(std::launch::async, [&, worker] {
        for (std::size_t i = worker; i < batch.size(); i += workers) {
          try {
            batch[i].Fill();
            filled[i] = 1;
          } catch (const std::exception&) {
            // As above.
          }
        }
      }));
    }
    for (std::future<void>& job : jobs) job.get();
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (filled[i]) _slots.emplace(batch[i].sprite.Name(), Upload(batch[i]));
    }
  }
}

SpriteAtlas::Slot SpriteAtlas::Load(Sprite sprite) {
  Pixels pixels(sprite, Pixels::SizeOf(sprite));
  pixels.Fill();
  return Upload(pixels);
}

SpriteAtlas::Slot SpriteAtlas::Upload(Pixels& pixels) {
  const Bitmap& cell = pixels.levels.front();
  const auto [page, corner] = Reserve({cell.width, cell.height});
  glBindTexture(GL_TEXTURE_2D, page->texture);
  for (int level = 0; level < kLevels; ++level) {
    const Bitmap& half = pixels.levels[level];
    glTexSubImage2D(GL_TEXTURE_2D, level, corner.x >> level, corner.y >> level, half.width, half.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, half.pixels.data());
  }
  // The picture's top row came first, so v runs backwards.
  const Vec2 pageSize(page->shelves.size), picture(pixels.picture.width, pixels.picture.height);
  const OpaqueArea* opaque = pixels.opaque.get();
  return {page,
          {page->texture, Vec2(corner.x + kGutter, corner.y + kGutter + picture.y) / pageSize,
           Vec2(picture.x, -picture.y) / pageSize, opaque},
          std::move(pixels.opaque)};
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
