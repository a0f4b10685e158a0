// The game's colours, type and measures, in canvas units. The canvas is 2688 high and from 1152 to 2016 wide.
#pragma once

#include "engine/core/color.h"
#include "engine/text/text_style.h"

namespace lark::kit {

enum class Tone {
  Green,   // the main action
  Blue,    // frames, other actions
  Gold,    // coins, prizes
  Red,     // close, danger, lives
  Purple,  // events, hard levels
  Teal,    // energy
  Orange,  // gifts, offers
  Grey,    // locked, disabled
  White,   // cards and rows on paper
  Ink,     // labels over scenery
};

// A surface shades from `light` down to `base`, and stands on `lip`, which also outlines its lettering.
struct Palette {
  Color light, base, lip;
};
const Palette& PaletteOf(Tone tone);

inline constexpr Color kInk = Rgb(0x22305a);
inline constexpr Color kSoftInk = Rgb(0x6b7699);
inline constexpr Color kPaper = Rgb(0xfff6e3);
inline constexpr Color kDarkPaper = Rgb(0xf3e2bd);
inline constexpr Color kGrass = Rgb(0x8fd96a);
inline constexpr Color kAsphalt = Rgb(0x59637f);
inline constexpr Color kKerb = Rgb(0xf3eee2);
inline constexpr Color kDim = Rgb(0x121a38, 0.78f);

inline constexpr float kHeadlineSize = 160;
inline constexpr float kTitleSize = 92;
inline constexpr float kButtonTextSize = 78;
inline constexpr float kBodySize = 58;
inline constexpr float kSmallSize = 44;

inline constexpr float kGap = 36;
inline constexpr float kMargin = 48;
// What fits the narrowest canvas inside its margins, and what fits the body of a pop-up.
inline constexpr float kContentWidth = 1056;
inline constexpr float kBodyWidth = 888;

// White letters with a chunky outline, for use on that tone; the default reads on anything. On White they
// are plain and dark.
TextStyle Outlined(float size, Tone on = Tone::Ink);
// Dark letters for paper.
TextStyle Plain(float size = kBodySize, Color color = kInk, TextAlign align = TextAlign::Center);
// Letters in the tone itself with a deep outline, for celebrations.
TextStyle Festive(float size = kHeadlineSize, Tone tone = Tone::Gold);
TextStyle Aligned(TextStyle style, TextAlign align);
TextStyle Wrapped(TextStyle style);

}  // namespace lark::kit
