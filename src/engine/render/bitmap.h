#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lark::inline engine {

// An RGBA picture in memory, top row first.
struct Bitmap {
  using Pixel = std::array<std::uint8_t, 4>;

  Bitmap(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

  // All four throw, naming the file.
  static Bitmap LoadPng(const std::filesystem::path& file);
  // Into this bitmap, which must have the picture's size.
  void ReadPng(const std::filesystem::path& file);
  // Reads no more than the header.
  static std::array<int, 2> PngSize(const std::filesystem::path& file);
  void SavePng(const std::filesystem::path& file) const;

  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  int width;
  int height;
  std::vector<Pixel> pixels;
};

}  // namespace lark::inline engine
