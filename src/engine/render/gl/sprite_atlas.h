#pragma once

#include <future>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/bitmap.h"
#include "engine/render/gl/objects.h"
#include "engine/render/opaque_area.h"
#include "engine/render/shared_context.h"
#include "engine/render/sprite.h"

namespace lark::inline engine::gl {

// Holds the sprites' pixels, premultiplied and mip-mapped. Small sprites share pages, so that a screen takes few draw
// calls; their places are planned before there is a graphics context, tallest first, and other threads read them all
// from then on, while the game starts. Where another context is to be had, its thread makes the pages, which a
// software renderer fills with zeros, and copies each sprite in as it is read; else each frame's end takes in what has
// been read. A sprite drawn before its turn is read and taken in at once. All are kept, so a screen that shows after
// the start waits for none of its art, and the memory that they take does not grow in play. Large ones get a texture
// each when first drawn, which is freed when nothing has been drawn from it for a while; the readers read them first,
// since the first screens show them, and keep their pixels until they are drawn or the small ones are all in.
class SpriteAtlas {
 public:
  // A sprite's own uv maps to origin + uv * extent on the texture.
  struct Region {
    GLuint texture = 0;
    Vec2 origin{0}, extent{0};
    const OpaqueArea* opaque = nullptr;  // Where the sprite hides what is behind it, for as long as the frame lasts.
  };

  // The sprites, read on other threads from the moment it starts. That needs no graphics context, so it may begin
  // before there is one.
  struct Reading;
  static std::shared_ptr<Reading> StartReading();

  // Takes the `reading` over, or starts one.
  explicit SpriteAtlas(const OnSharedContext& elsewhere = {}, std::shared_ptr<Reading> reading = {});
  ~SpriteAtlas();

  // "None" gives a white region.
  Region Find(Sprite sprite);
  // Takes in the small sprites read or copied since, and frees the large ones that have not been drawn for a while.
  void EndFrame();

 private:
  struct Shelves {
    glm::ivec2 size;
    glm::ivec2 cursor{0};  // Where the open shelf goes on.
    int shelfHeight = 0;

    std::optional<glm::ivec2> Reserve(glm::ivec2 cell);
    int UsedHeight() const { return cursor.y + shelfHeight; }
  };
  struct Page {
    TextureName texture;
    Shelves shelves;
    bool isShared = true;
    int idleFrames = 0;
    bool isPlanned = false;  // Made with the atlas, maybe on another context.
  };
  struct Slot {
    Page* page;
    Region region;
    std::unique_ptr<const OpaqueArea> opaque;
  };

  struct Pixels;

  // Until the planned pages have been made.
  void AwaitPages();
  // Uploads the small sprite that the plan numbers so, if it was read, and answers whether it is in a slot now.
  bool TakeIn(std::size_t planned);
  Slot Load(Sprite sprite);
  Slot Upload(Pixels& pixels, Page& page, glm::ivec2 corner);
  void CopyInto(const Pixels& pixels, const Page& page, glm::ivec2 corner);
  static void CopyLevels(const Pixels& pixels, GLuint texture, glm::ivec2 corner);
  static Slot SlotOf(Page& page, glm::ivec2 corner, glm::ivec2 size, std::unique_ptr<const OpaqueArea> opaque);
  std::pair<Page*, glm::ivec2> Reserve(glm::ivec2 cell);

  std::list<Page> _pages;
  std::unordered_map<std::string, Slot> _slots;
  std::shared_ptr<Reading> _reading;
  std::function<void()> _makePages;  // What makes the planned pages, until it has run.
  std::future<void> _pagesMade;      // Once another context has made them.
  std::future<bool> _copying;        // That context, which then copies the small sprites in as they are read.
};

}  // namespace lark::inline engine::gl
