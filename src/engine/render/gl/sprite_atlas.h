#pragma once

#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/gl/objects.h"
#include "engine/render/sprite.h"

namespace lark::inline engine::gl {

// Loads sprites when they are first drawn. Small ones share pages, so that a screen takes few draw calls; large ones
// get a texture each. Pixels are premultiplied and mip-mapped.
class SpriteAtlas {
 public:
  // A sprite's own uv maps to origin + uv * extent on the texture.
  struct Region {
    GLuint texture = 0;
    Vec2 origin{0}, extent{0};
  };

  // "None" gives a white region.
  Region Find(Sprite sprite);
  // Frees the pages that nothing has been drawn from for a while.
  void EndFrame();

 private:
  struct Page {
    TextureName texture;
    glm::ivec2 size;
    glm::ivec2 cursor{0};  // Where the open shelf goes on.
    int shelfHeight = 0;
    int idleFrames = 0;

    std::optional<glm::ivec2> Reserve(glm::ivec2 cell);
  };
  struct Slot {
    Page* page;
    Region region;
  };

  Slot Load(Sprite sprite);
  std::pair<Page*, glm::ivec2> Reserve(glm::ivec2 cell);

  std::list<Page> _pages;
  std::unordered_map<std::string, Slot> _slots;
};

}  // namespace lark::inline engine::gl
