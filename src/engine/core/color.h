#pragma once

#include <cstdint>

namespace lark::inline engine {

// An sRGB colour with straight alpha, each part from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Darker below 1, brighter above; alpha stays.
  constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  constexpr bool operator==(const Color&) const = default;
};

// Rgb(0x22305a)
constexpr Color Rgb(std::uint32_t hex, float alpha = 1) {
  const auto part = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xff) / 255; };
  return {part(16), part(8), part(0), alpha};
}

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace lark::inline engine
