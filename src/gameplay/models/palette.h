// The colours of the toy town. Vehicles wear the strong ones; scenery keeps to the softer ones, so that what can be
// tapped stands out.
#pragma once

#include "engine/core/color.h"

namespace lark::gameplay::palette {

// Strong colours, in the same order as their softer partners in the next group: kRed goes with
// kCoral, kBlue with kSky.
inline constexpr Color kRed = Rgb(0xf0483e);
inline constexpr Color kOrange = Rgb(0xff7f2a);
inline constexpr Color kGold = Rgb(0xffb81f);
inline constexpr Color kGreen = Rgb(0x3fc23a);
inline constexpr Color kTeal = Rgb(0x1fc4b0);
inline constexpr Color kBlue = Rgb(0x2b8ff0);
inline constexpr Color kPurple = Rgb(0x8f55f0);
inline constexpr Color kPink = Rgb(0xff6fb5);

inline constexpr Color kCoral = Rgb(0xff8577);
inline constexpr Color kPeach = Rgb(0xffb066);
inline constexpr Color kLemon = Rgb(0xffe066);
inline constexpr Color kLime = Rgb(0x7be85a);
inline constexpr Color kMint = Rgb(0x6ff0dc);
inline constexpr Color kSky = Rgb(0x62c4ff);
inline constexpr Color kLilac = Rgb(0xc08cff);
inline constexpr Color kRose = Rgb(0xffb3d6);

inline constexpr Color kInk = Rgb(0x22305a);
inline constexpr Color kPaper = Rgb(0xfff6e3);
inline constexpr Color kSteel = Rgb(0xb9c3d9);
inline constexpr Color kSlate = Rgb(0x7d89a8);
inline constexpr Color kGlass = Rgb(0x2f4f94);
// Also the unlit mouth of the tunnel at a road's end, so a lighter value would make that hole look
// like a wall.
inline constexpr Color kTyre = Rgb(0x1d2440);

inline constexpr Color kGrass = Rgb(0x8fd96a);
inline constexpr Color kLawn = Rgb(0x74cb5c);
inline constexpr Color kLeaf = Rgb(0x3fb356);
inline constexpr Color kPine = Rgb(0x259660);
inline constexpr Color kWood = Rgb(0xb57a45);
inline constexpr Color kSand = Rgb(0xf4dfa8);
inline constexpr Color kWater = Rgb(0x55c2ff);
// The town road's surface; its manhole and drain are shades of it, so they follow a change here.
inline constexpr Color kAsphalt = Rgb(0x59637f);
// road_pieces.cpp writes this value out again as kMidLine, so a change here leaves the centre line
// behind.
inline constexpr Color kKerb = Rgb(0xf3eee2);

}  // namespace lark::gameplay::palette
