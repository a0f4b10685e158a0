/*
 * Reads the names, sizes and borders of the drawings from art/index.txt once, at first use, and
 * answers from them what is asked about sprites. A sprite holds just a pointer to its entry there,
 * so sprites made from the same name compare equal. The entries do not change after reading.
 */
#include "engine/render/sprite.h"

#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/error.h"

namespace lark::inline engine {

struct Sprite::Entry {
  std::string name;
  Vec2 size{0};
  Borders slice;
};

namespace {

const Sprite::Entry kNone;

// By name, in order; and the same entries by name for lookups, which every image of a screen being built makes.
struct Entries {
  Entries() {
    std::istringstream lines(Assets::Read("art/index.txt"));
    for (Sprite::Entry e;
         lines >> e.name >> e.size.x >> e.size.y >> e.slice.left >> e.slice.top >> e.slice.right >> e.slice.bottom;) {
      // A name listed twice keeps the measurements of its last line.
      byName[e.name] = e;
    }
    // Done after the reading, when each name has its final entry. Map nodes stay where they are,
    // so the views and pointers hold.
    for (const auto& [name, entry] : byName) lookup.emplace(name, &entry);
  }
  // A copy's `lookup` would still point into the first one's `byName`.
  Entries(const Entries&) = delete;

  std::map<std::string, Sprite::Entry, std::less<>> byName;
  std::unordered_map<std::string_view, const Sprite::Entry*> lookup;  // into byName
};

const Entries& Index() {
  static const Entries index;
  return index;
}

}  // namespace

Sprite::Sprite(std::string_view name) {
  const auto& lookup = Index().lookup;
  const auto found = lookup.find(name);
  Require(found != lookup.end(), "Missing sprite {}", name);
  _entry = found->second;
}

bool Sprite::Exists(std::string_view name) { return Index().lookup.contains(name); }

std::vector<Sprite> Sprite::All() {
  std::vector<Sprite> all;
  for (const auto& [name, entry] : Index().byName) all.emplace_back(name);
  return all;
}

const std::string& Sprite::Name() const { return (_entry ? *_entry : kNone).name; }

Vec2 Sprite::Size() const { return (_entry ? *_entry : kNone).size; }

Sprite::Borders Sprite::Slice() const { return (_entry ? *_entry : kNone).slice; }

bool Sprite::IsSliced() const {
  const Borders slice = Slice();
  return slice.left + slice.top + slice.right + slice.bottom > 0;
}

std::filesystem::path Sprite::File() const { return Assets::Path("art/" + Name() + ".png"); }

}  // namespace lark::inline engine
