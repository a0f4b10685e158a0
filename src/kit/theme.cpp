/*
 * Turns a tone into its three colours, and sizes and tones into text styles that the callers can
 * adjust further.
 */
#include "kit/theme.h"

#include <array>

namespace lark::kit {
namespace {

// In the order of Tone.
constexpr std::array kPalettes{
    Palette{Rgb(0x7be85a), Rgb(0x3fc23a), Rgb(0x238a2a)}, Palette{Rgb(0x62c4ff), Rgb(0x2b8ff0), Rgb(0x1a5fb8)},
    Palette{Rgb(0xffe066), Rgb(0xffb81f), Rgb(0xcf7c0a)}, Palette{Rgb(0xff8577), Rgb(0xf0483e), Rgb(0xb02a2a)},
    Palette{Rgb(0xc08cff), Rgb(0x8f55f0), Rgb(0x5f33b5)}, Palette{Rgb(0x6ff0dc), Rgb(0x1fc4b0), Rgb(0x128577)},
    Palette{Rgb(0xffb066), Rgb(0xff7f2a), Rgb(0xc2540f)}, Palette{Rgb(0xd5dbe8), Rgb(0xa3adc2), Rgb(0x74809c)},
    Palette{Rgb(0xffffff), Rgb(0xffffff), Rgb(0xe6d3a8)}, Palette{Rgb(0x3d4e86), Rgb(0x2a3968), Rgb(0x1a2549)},
};

}  // namespace

// The tone's number is the index, so a new tone needs its palette at the same position. A tone
// past the end throws std::out_of_range.
const Palette& PaletteOf(Tone tone) { return kPalettes.at(static_cast<std::size_t>(tone)); }

TextStyle Outlined(float size, Tone on) {
  // White's own lip is too pale to outline white letters.
  if (on == Tone::White) return Plain(size);
  return {.size = size, .outline = 0.1f, .outlineColor = PaletteOf(on).lip, .lip = 0.07f};
}

TextStyle Plain(float size, Color color, TextAlign align) { return {.size = size, .color = color, .align = align}; }

TextStyle Festive(float size, Tone tone) {
  const Palette& palette = PaletteOf(tone);
  // The letters start 35% of the way from `light` to white and shade down to `base`; the outline
  // is darker than the lip.
  return {.size = size,
          .color = palette.light + (kWhite - palette.light) * 0.35f,
          .bottomColor = palette.base,
          .outline = 0.12f,
          .outlineColor = palette.lip.Shaded(0.68f),
          .lip = 0.07f};
}

// Works on its own copy, as Wrapped does, so the calls can be nested and the caller's style stays
// as it was.
TextStyle Aligned(TextStyle style, TextAlign align) {
  style.align = align;
  return style;
}

TextStyle Wrapped(TextStyle style) {
  style.wrap = true;
  return style;
}

}  // namespace lark::kit
