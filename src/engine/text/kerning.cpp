#include "engine/text/kerning.h"

#include <bit>
#include <optional>

namespace lark::inline engine {
namespace {

constexpr int kPairLookup = 2;
constexpr int kExtensionLookup = 9;
// A value record holds one word for each bit of its format, in the order of the bits.
constexpr unsigned kAdvanceBit = 0x4;

// A structure of the table. Every field that is read here is a big-endian word, so they are counted in words.
struct Words {
  const std::vector<std::uint8_t>& bytes;
  std::size_t start = 0;

  int operator[](int index) const { return bytes.at(start + 2 * index) << 8 | bytes.at(start + 2 * index + 1); }
  // The structure whose offset is in that field.
  Words Follow(int index) const { return {bytes, start + (*this)[index]}; }
};

// Coverages and class definitions share a form: a count, then ranges of {first glyph, last glyph, value}.
std::optional<int> FindRange(Words ranges, int glyph) {
  for (int at = 2; at < 2 + 3 * ranges[1]; at += 3) {
    if (glyph >= ranges[at] && glyph <= ranges[at + 1]) return at;
  }
  return std::nullopt;
}

std::optional<int> CoverageIndex(Words coverage, int glyph) {
  if (coverage[0] == 2) {
    const std::optional<int> range = FindRange(coverage, glyph);
    return range ? std::optional(coverage[*range + 2] + glyph - coverage[*range]) : std::nullopt;
  }
  for (int index = 0; index < coverage[1]; ++index) {
    if (coverage[2 + index] == glyph) return index;
  }
  return std::nullopt;
}

int ClassOf(Words classes, int glyph) {
  if (classes[0] == 2) {
    const std::optional<int> range = FindRange(classes, glyph);
    return range ? classes[*range + 2] : 0;
  }
  const int index = glyph - classes[1];
  return index >= 0 && index < classes[2] ? classes[3 + index] : 0;
}

// A subtable lists either single pairs or pairs of classes. Nothing when it leaves this pair to the next subtable.
std::optional<int> Adjustment(Words subtable, int left, int right) {
  const std::optional<int> covered = CoverageIndex(subtable.Follow(1), left);
  if (!covered) return std::nullopt;

  const unsigned leftFormat = subtable[2], rightFormat = subtable[3];
  const int valueWords = std::popcount(leftFormat) + std::popcount(rightFormat);
  const auto advance = [&](Words in, int values) -> int {
    if ((leftFormat & kAdvanceBit) == 0) return 0;
    return static_cast<std::int16_t>(in[values + std::popcount(leftFormat & (kAdvanceBit - 1))]);
  };

  if (subtable[0] == 2) {
    const int row = ClassOf(subtable.Follow(4), left), column = ClassOf(subtable.Follow(5), right);
    return advance(subtable, 8 + (row * subtable[7] + column) * valueWords);
  }
  const Words pairs = subtable.Follow(5 + *covered);
  for (int index = 0; index < pairs[0]; ++index) {
    const int at = 1 + index * (1 + valueWords);
    if (pairs[at] == right) return advance(pairs, at + 1);
  }
  return std::nullopt;
}

}  // namespace

KerningTable::KerningTable(std::vector<std::uint8_t> gpos) : _gpos(std::move(gpos)) {
  if (_gpos.empty()) return;
  const Words lookups = Words{_gpos}.Follow(4);
  for (int number = 0; number < lookups[0]; ++number) {
    const Words lookup = lookups.Follow(1 + number);
    std::vector<std::size_t>& subtables = _lookups.emplace_back();
    for (int index = 0; index < lookup[2]; ++index) {
      const Words subtable = lookup.Follow(3 + index);
      if (lookup[0] == kPairLookup) subtables.push_back(subtable.start);
      if (lookup[0] == kExtensionLookup && subtable[1] == kPairLookup) {
        subtables.push_back(subtable.start + (static_cast<std::size_t>(subtable[2]) << 16 | subtable[3]));
      }
    }
  }
}

int KerningTable::Between(int leftGlyph, int rightGlyph) const {
  int sum = 0;
  for (const std::vector<std::size_t>& subtables : _lookups) {
    for (const std::size_t start : subtables) {
      const std::optional<int> adjustment = Adjustment({_gpos, start}, leftGlyph, rightGlyph);
      sum += adjustment.value_or(0);
      if (adjustment) break;
    }
  }
  return sum;
}

}  // namespace lark::inline engine
