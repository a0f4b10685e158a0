// gridlark-art SOURCE_DIR OUTPUT_DIR
//
// Rasterises every SVG under the source folder that is newer than its PNG, and writes the index that
// engine/render/sprite.cpp reads: one line a drawing, "name width height left top right bottom" in canvas units.

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lark::tools {
namespace {

namespace fs = std::filesystem;

// Pixels to a canvas unit: a little over what a window 1170 pixels high shows.
constexpr double kScale = 0.5;

// Sizes and slice borders are in canvas units, not pixels. The borders stay 0 for a drawing that
// is not sliced.
struct Measurements {
  double width = 0, height = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Returns the root tag without its closing bracket. Line breaks become blanks and single quotes
// become double ones, so that Numbers has one spelling of an attribute to look for.
std::string RootTag(const fs::path& file) {
  std::ostringstream stream;
  stream << std::ifstream(file).rdbuf();
  const std::string text = stream.str();
  const std::size_t start = text.find("<svg");
  if (start == std::string::npos) throw std::runtime_error("no <svg> element");
  std::string tag = text.substr(start, text.find('>', start) - start);
  std::ranges::replace(tag, '\n', ' ');
  std::ranges::replace(tag, '\'', '"');
  return tag;
}

// Empty when the tag has no such attribute.
std::vector<double> Numbers(const std::string& tag, const std::string& attribute) {
  // The leading blank keeps "width" from matching inside "stroke-width".
  const std::string key = " " + attribute + "=\"";
  const std::size_t start = tag.find(key);
  std::vector<double> numbers;
  if (start == std::string::npos) return numbers;
  std::istringstream value(tag.substr(start + key.size()));
  // Reading stops at the first thing that is not a number, at the latest the closing quote. The
  // numbers must be parted by blanks: "0 0 100 50" gives four, but a comma would end the reading.
  for (double number = 0; value >> number;) numbers.push_back(number);
  return numbers;
}

Measurements Measure(const fs::path& file) {
  const std::string tag = RootTag(file);
  const auto width = Numbers(tag, "width"), height = Numbers(tag, "height"), box = Numbers(tag, "viewBox");
  Measurements size;
  // A width and height win over the viewBox, whose third and fourth numbers are its size.
  if (!width.empty() && !height.empty()) {
    size = {width[0], height[0]};
  } else if (box.size() == 4) {
    size = {box[2], box[3]};
  }
  // The size is still 0 when neither form was found, so this also catches a root without any size.
  if (size.width <= 0 || size.height <= 0) throw std::runtime_error("the root needs a viewBox, or a width and height");

  const auto slice = Numbers(tag, "data-slice");
  if (slice.empty()) return size;
  // Opposite borders may meet but not overlap: on a drawing 100 wide, 30 and 40 fit, 60 and 50 do
  // not.
  if (slice.size() != 4 || slice[0] + slice[2] > size.width || slice[1] + slice[3] > size.height) {
    throw std::runtime_error("data-slice needs four borders (left top right bottom) that fit the drawing");
  }
  return {size.width, size.height, slice[0], slice[1], slice[2], slice[3]};
}

void Rasterise(const fs::path& source, const fs::path& target, const Measurements& size) {
  GError* error = nullptr;
  const auto fail = [&] {
    // The exception copies the message before the owner frees the GError on the way out.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw std::runtime_error(error->message);
  };
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(rsvg_handle_new_from_file(source.c_str(), &error),
                                                                   g_object_unref);
  if (!svg) fail();

  // Rounding up keeps the last partial pixel: 101 units at 0.5 are 50.5, so the picture is 51
  // pixels wide.
  const int width = static_cast<int>(std::ceil(size.width * kScale));
  const int height = static_cast<int>(std::ceil(size.height * kScale));
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
  // Scales by the rounded size instead of kScale, so that the drawing fills the picture to its
  // edges; in the example, 51 / 101 to a unit.
  cairo_scale(cairo.get(), width / size.width, height / size.height);
  const RsvgRectangle viewport{0, 0, size.width, size.height};
  if (!rsvg_handle_render_document(svg.get(), cairo.get(), &viewport, &error)) fail();

  fs::create_directories(target.parent_path());
  if (cairo_surface_write_to_png(surface.get(), target.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + target.string());
  }
}

bool BuildArt(const fs::path& sources, const fs::path& output) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  }
  // Folders are walked in no fixed order; sorting keeps the index the same from one run to the
  // next.
  std::ranges::sort(files);

  std::string index;
  bool sound = true;
  for (const fs::path& file : files) {
    // The path below the source folder without its extension: "icons/coin.svg" becomes
    // "icons/coin".
    const std::string name = file.lexically_relative(sources).replace_extension().generic_string();
    const fs::path picture = output / (name + ".png");
    try {
      // The index parts its fields with blanks, so a blank in a name would shift all that follow.
      if (name.find(' ') != std::string::npos) throw std::runtime_error("a name may not contain a blank");
      const Measurements size = Measure(file);
      // The test for existence comes first because last_write_time throws for a missing file.
      // Measure runs even for a picture that is up to date, since the index is written whole each
      // time.
      if (!fs::exists(picture) || fs::last_write_time(picture) < fs::last_write_time(file)) {
        Rasterise(file, picture, size);
      }
      index += fmt::format("{} {} {} {} {} {} {}\n", name, size.width, size.height, size.left, size.top, size.right,
                           size.bottom);
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}: error: {}\n", file.string(), error.what());
      // A bad drawing is reported and the others are still built, so one run shows all the errors.
      sound = false;
    }
  }
  fs::create_directories(output);
  // After any error the index is not touched and an earlier one stays. The flush comes before
  // good(), so that a failed write is seen.
  return sound && (std::ofstream(output / "index.txt") << index).flush().good();
}

}  // namespace
}  // namespace lark::tools

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: gridlark-art SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  // Exit codes: 0 when all is built, 1 when a drawing or the index failed, 2 for wrong arguments.
  return lark::tools::BuildArt(argv[1], argv[2]) ? 0 : 1;
}
