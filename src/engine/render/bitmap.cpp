/*
 * Loads and saves bitmaps through libpng's simplified API, with pixels exchanged as 8-bit RGBA.
 * Reading has two stages: the header gives the size, then the pixels go straight into storage that
 * the bitmap has already allocated, and failed libpng calls become exceptions through Check.
 */
#include "engine/render/bitmap.h"

#include <fmt/format.h>
#include <png.h>

#include <stdexcept>

namespace lark::inline engine {
namespace {

void Check(int succeeded, const png_image& image, const std::filesystem::path& file) {
  if (!succeeded) throw std::runtime_error(fmt::format("{}: {}", file.string(), image.message));
}

}  // namespace

// The file is opened twice, once for its size and once for its pixels. If its size changes in
// between, ReadPng throws.
Bitmap Bitmap::LoadPng(const std::filesystem::path& file) {
  const auto [width, height] = PngSize(file);
  Bitmap bitmap(width, height);
  bitmap.ReadPng(file);
  return bitmap;
}

void Bitmap::ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Check(png_image_begin_read_from_file(&image, file.c_str()), image, file);
  // The size must match before the pixels are read, because png_image_finish_read fills `pixels`
  // by the file's dimensions.
  if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
    // The begun read holds memory until it is finished or freed, so leaving early has to free it.
    png_image_free(&image);
    throw std::runtime_error(fmt::format("{}: it is not {} by {}", file.string(), width, height));
  }
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 means tightly packed rows, top first.
  Check(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), image, file);
}

std::array<int, 2> Bitmap::PngSize(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Check(png_image_begin_read_from_file(&image, file.c_str()), image, file);
  const std::array<int, 2> size = {static_cast<int>(image.width), static_cast<int>(image.height)};
  png_image_free(&image);
  return size;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  Check(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr), image, file);
}

}  // namespace lark::inline engine
