#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lark::inline engine {

// A drawing from assets/art, known by its path there without the extension ("icons/coin").
//
// The build rasterises every SVG (tools/art). One SVG unit is one canvas unit, and an attribute
// data-slice="left top right bottom" on the root element gives the borders that a sliced image keeps unstretched.
// A Sprite is a small value that holds measurements only, so layout works without a graphics context; the renderer
// loads the pixels of the small ones as it starts, and of the large ones when they are first drawn. A default Sprite is
// "none", which draws as plain colour.
class Sprite {
 public:
  struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  Sprite() = default;
  // Throws when there is no such drawing. Implicit, so that a name stands wherever a sprite is asked for.
  Sprite(std::string_view name);
  Sprite(const std::string& name) : Sprite(std::string_view(name)) {}
  Sprite(const char* name) : Sprite(std::string_view(name)) {}

  static bool Exists(std::string_view name);
  // Every drawing there is, in the order of their names.
  static std::vector<Sprite> All();

  explicit operator bool() const { return _entry != nullptr; }
  bool operator==(const Sprite&) const = default;

  // Empty and zero for "none".
  const std::string& Name() const;
  Vec2 Size() const;
  Borders Slice() const;
  bool IsSliced() const;

  // The rasterised PNG.
  std::filesystem::path File() const;

  struct Entry;

 private:
  const Entry* _entry = nullptr;
};

}  // namespace lark::inline engine
