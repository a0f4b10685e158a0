#include "engine/render/gl/sprite_atlas.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>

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
constexpr unsigned kMostReaders = 4;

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

// A sprite's picture and its cell at every level.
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

// The sprites in the order of the plan, which other threads read from the first to the last.
struct SpriteAtlas::Reading {
  enum State : int { kWaiting, kReading, kRead, kFailed, kCopying, kCopied, kTakenIn };
  struct Planned {
    Sprite sprite;
    glm::ivec2 picture{0};
    // None for a large sprite, which gets a page of its own as it is taken in.
    std::optional<std::size_t> plannedPage;
    Page* page = nullptr;  // That page, once the atlas has made it.
    glm::ivec2 corner{0};
    std::unique_ptr<Pixels> pixels;
    std::atomic<int> state = kWaiting;
  };

  explicit Reading(std::size_t count) : planned(count) {}
  ~Reading() {
    stop = true;
    readers.clear();
  }

  void Start() {
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders);
    for (unsigned i = 0; i < count; ++i) {
      readers.emplace_back([this] {
        for (std::size_t next = 0; !stop && (next = _next++) < planned.size();) Read(next);
      });
    }
  }

  // Reads a sprite unless another thread has begun to. A sprite that cannot be read is left to be loaded where it is
  // drawn, which reports what is wrong with it.
  bool Read(std::size_t index) {
    Planned& sprite = planned[index];
    int waiting = kWaiting;
    if (!sprite.state.compare_exchange_strong(waiting, kReading)) return false;
    State outcome = kRead;
    try {
      sprite.pixels = std::make_unique<Pixels>(sprite.sprite, sprite.picture);
      sprite.pixels->Fill();
    } catch (const std::exception&) {
      outcome = kFailed;
    }
    {
      const std::lock_guard lock(_mutex);
      sprite.state = outcome;
    }
    _done.notify_all();
    return true;
  }

  // Until the sprite has been read, or has failed to be.
  void Await(std::size_t index) {
    if (Read(index)) return;
    std::unique_lock lock(_mutex);
    _done.wait(lock, [&] { return planned[index].state >= kRead; });
  }

  // Claims a sprite that has been read, to copy it into its page, unless another thread has.
  bool Claim(std::size_t index) {
    int read = kRead;
    return planned[index].state.compare_exchange_strong(read, kCopying);
  }

  // Until no other thread is copying the sprite.
  void AwaitCopy(std::size_t index) {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [&] { return planned[index].state != kCopying; });
  }

  // On a context of its own: copies the small sprites into their pages as they are read, and gives their pixels back.
  void CopyAsRead(const std::vector<GLuint>& pages) {
    for (std::size_t i = 0; i < planned.size() && !stop; ++i) {
      Planned& sprite = planned[i];
      if (!sprite.plannedPage) continue;
      Await(i);
      if (!Claim(i)) continue;
      CopyLevels(*sprite.pixels, pages[*sprite.plannedPage], sprite.corner);
      // Complete before the atlas's own context draws it.
      glFinish();
      sprite.pixels->levels.clear();
      sprite.pixels->picture = Bitmap(0, 0);
      {
        const std::lock_guard lock(_mutex);
        sprite.state = kCopied;
      }
      _done.notify_all();
    }
  }

  std::vector<Shelves> pages;
  std::vector<Planned> planned;
  std::unordered_map<std::string, std::size_t> byName;
  std::atomic<bool> stop = false;
  std::vector<std::jthread> readers;

 private:
  std::atomic<std::size_t> _next = 0;
  std::mutex _mutex;
  std::condition_variable _done;
};

SpriteAtlas::SpriteAtlas(const OnSharedContext& elsewhere, std::shared_ptr<Reading> reading)
    : _reading(reading ? std::move(reading) : StartReading()) {
  // Only the names are made here; the texture behind each may be made on another context.
  std::vector<Page*> pages;
  std::vector<std::pair<GLuint, glm::ivec2>> made;
  for (const Shelves& shelves : _reading->pages) {
    _pages.push_back({.texture = TextureName(), .shelves = shelves, .isPlanned = true});
    pages.push_back(&_pages.back());
    made.emplace_back(_pages.back().texture, shelves.size);
  }
  for (Reading::Planned& planned : _reading->planned) {
    if (planned.plannedPage) planned.page = pages[*planned.plannedPage];
  }
  _makePages = [made] {
    for (const auto& [texture, size] : made) MakeTexture(texture, GL_RGBA8, size.x, size.y, kLevels);
  };
  if (!elsewhere) return;
  // Where the work does not run, its promise is broken, and the pages are made here.
  auto pagesMade = std::make_shared<std::promise<void>>();
  _pagesMade = pagesMade->get_future();
  std::vector<GLuint> textures;
  for (const auto& [texture, size] : made) textures.push_back(texture);
  _copying = elsewhere([makePages = _makePages, pagesMade, reading = _reading, textures] {
    makePages();
    glFinish();
    pagesMade->set_value();
    reading->CopyAsRead(textures);
  });
}

SpriteAtlas::~SpriteAtlas() {
  if (!_copying.valid()) return;
  if (_reading) _reading->stop = true;
  _copying.wait();
}

void SpriteAtlas::AwaitPages() {
  if (!_makePages) return;
  bool made = false;
  try {
    if (_pagesMade.valid()) _pagesMade.get(), made = true;
  } catch (const std::future_error&) {
  }
  if (!made) _makePages();
  _makePages = nullptr;
}

SpriteAtlas::Region SpriteAtlas::Find(Sprite sprite) {
  auto found = _slots.find(sprite.Name());
  if (found == _slots.end() && _reading) {
    if (const auto planned = _reading->byName.find(sprite.Name()); planned != _reading->byName.end()) {
      _reading->Await(planned->second);
      if (TakeIn(planned->second)) found = _slots.find(sprite.Name());
    }
  }
  if (found == _slots.end()) found = _slots.emplace(sprite.Name(), Load(sprite)).first;
  found->second.page->idleFrames = 0;
  return found->second.region;
}

void SpriteAtlas::EndFrame() {
  if (_reading) {
    // Where another context copies what is read, this one only takes in what it has copied.
    const bool copiedElsewhere =
        _copying.valid() && _copying.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    bool allIn = true;
    for (std::size_t i = 0; i < _reading->planned.size(); ++i) {
      // A large sprite waits for its first drawing, and is loaded then if the reading is over.
      if (!_reading->planned[i].page) continue;
      const int state = _reading->planned[i].state;
      if (state == Reading::kTakenIn || state == Reading::kFailed) continue;
      if ((!copiedElsewhere || state == Reading::kCopied) && TakeIn(i)) continue;
      allIn = false;
    }
    if (allIn) {
      _reading.reset();
#ifdef __GLIBC__
      // Each thread that read sprites kept a heap of its own, whose freed pixels would stay with the process.
      malloc_trim(0);
#endif
    }
  }
  _pages.remove_if([this](Page& page) {
    if (page.isShared || ++page.idleFrames <= kIdleFramesKept) return false;
    std::erase_if(_slots, [&](const auto& slot) { return slot.second.page == &page; });
    return true;
  });
}

bool SpriteAtlas::TakeIn(std::size_t index) {
  Reading::Planned& planned = _reading->planned[index];
  const bool copying = _reading->Claim(index);
  if (!copying) {
    _reading->AwaitCopy(index);
    if (planned.state != Reading::kCopied) return planned.state == Reading::kTakenIn;
  }
  const auto [page, corner] =
      planned.page ? std::pair(planned.page, planned.corner) : Reserve(CellSize(planned.picture));
  if (copying) CopyInto(*planned.pixels, *page, corner);
  _slots.emplace(planned.sprite.Name(), SlotOf(*page, corner, planned.picture, std::move(planned.pixels->opaque)));
  planned.pixels.reset();
  planned.state = Reading::kTakenIn;
  return true;
}

std::shared_ptr<SpriteAtlas::Reading> SpriteAtlas::StartReading() {
  struct Small {
    Sprite sprite;
    glm::ivec2 picture, cell;
  };
  std::vector<Small> small = {{Sprite(), {1, 1}, CellSize({1, 1})}}, large;
  for (const Sprite& sprite : Sprite::All()) {
    try {
      const glm::ivec2 picture = Pixels::SizeOf(sprite), cell = CellSize(picture);
      (IsShared(cell) ? small : large).push_back({sprite, picture, cell});
    } catch (const std::exception&) {
      // Left to be loaded where it is drawn, as above.
    }
  }
  // Tallest first leaves little space unused on the shelves, and the last page is only as tall as it has to be.
  std::ranges::stable_sort(small, std::greater{}, [](const Small& s) { return std::pair(s.cell.y, s.cell.x); });
  std::vector<Shelves> plan;
  std::vector<std::pair<std::size_t, glm::ivec2>> places;
  for (const Small& s : small) {
    std::size_t page = 0;
    std::optional<glm::ivec2> corner;
    while (page < plan.size() && !(corner = plan[page].Reserve(s.cell))) ++page;
    if (!corner) {
      plan.push_back({{kPageSize, kTallestPage}});
      corner = plan.back().Reserve(s.cell);
    }
    places.emplace_back(page, *corner);
  }
  if (!plan.empty()) plan.back().size.y = plan.back().UsedHeight();

  // The large ones are read first, since the first screens show them; each gets a page when it is first drawn.
  auto reading = std::make_shared<Reading>(large.size() + small.size());
  reading->pages = std::move(plan);
  for (std::size_t i = 0; i < reading->planned.size(); ++i) {
    const bool isLarge = i < large.size();
    const Small& sprite = isLarge ? large[i] : small[i - large.size()];
    Reading::Planned& planned = reading->planned[i];
    planned.sprite = sprite.sprite;
    planned.picture = sprite.picture;
    if (!isLarge) std::tie(planned.plannedPage, planned.corner) = places[i - large.size()];
    reading->byName.emplace(sprite.sprite.Name(), i);
  }
  reading->Start();
  return reading;
}

SpriteAtlas::Slot SpriteAtlas::Load(Sprite sprite) {
  Pixels pixels(sprite, Pixels::SizeOf(sprite));
  pixels.Fill();
  const Bitmap& cell = pixels.levels.front();
  const auto [page, corner] = Reserve({cell.width, cell.height});
  return Upload(pixels, *page, corner);
}

SpriteAtlas::Slot SpriteAtlas::Upload(Pixels& pixels, Page& page, glm::ivec2 corner) {
  CopyInto(pixels, page, corner);
  return SlotOf(page, corner, {pixels.picture.width, pixels.picture.height}, std::move(pixels.opaque));
}

void SpriteAtlas::CopyInto(const Pixels& pixels, const Page& page, glm::ivec2 corner) {
  if (page.isPlanned) AwaitPages();
  CopyLevels(pixels, page.texture, corner);
}

void SpriteAtlas::CopyLevels(const Pixels& pixels, GLuint texture, glm::ivec2 corner) {
  glBindTexture(GL_TEXTURE_2D, texture);
  for (int level = 0; level < kLevels; ++level) {
    const Bitmap& half = pixels.levels[level];
    glTexSubImage2D(GL_TEXTURE_2D, level, corner.x >> level, corner.y >> level, half.width, half.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, half.pixels.data());
  }
}

SpriteAtlas::Slot SpriteAtlas::SlotOf(Page& page, glm::ivec2 corner, glm::ivec2 size,
                                      std::unique_ptr<const OpaqueArea> opaque) {
  // The picture's top row came first, so v runs backwards.
  const Vec2 pageSize(page.shelves.size), picture(size);
  const OpaqueArea* area = opaque.get();
  return {&page,
          {page.texture, Vec2(corner.x + kGutter, corner.y + kGutter + picture.y) / pageSize,
           Vec2(picture.x, -picture.y) / pageSize, area},
          std::move(opaque)};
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
