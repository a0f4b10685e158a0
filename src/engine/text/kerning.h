#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lark::inline engine {

// The pair adjustments of a font's glyph positioning table ("GPOS"), which FreeType loads but does not read. That is
// all the shaping that the game's Latin texts need.
class KerningTable {
 public:
  KerningTable() = default;
  // Reading past the end of a damaged table throws.
  explicit KerningTable(std::vector<std::uint8_t> gpos);

  // What to add to the left glyph's advance, in font units.
  int Between(int leftGlyph, int rightGlyph) const;

 private:
  std::vector<std::uint8_t> _gpos;
  // Of each pair lookup, where its subtables begin.
  std::vector<std::vector<std::size_t>> _lookups;
};

}  // namespace lark::inline engine
