/*
 * Measures characters and makes their pictures, remembering each result from its first request on.
 * The Font functions forward to one shared GlyphCache, which owns FreeType, the faces, the kerning
 * table and the atlas. Advances and kerning come from unscaled font tables, while a picture goes
 * from rendered bitmap to distance field to a place on an atlas page. The caches are filled
 * without a lock, so calls from several threads must not overlap.
 */
#include "engine/text/font.h"

#include <freetype/freetype.h>
#include <freetype/tttables.h>
#include <freetype/tttags.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "engine/text/distance_field.h"
#include "engine/text/kerning.h"

namespace lark::inline engine {
namespace {

// The order matters: the first face is preferred and supplies the kerning, the last is the
// fallback.
constexpr std::array kFontFiles{"fonts/Quicksand-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"};
constexpr int kPixelsPerEm = 80;
// 0.25 em at 80 pixels per em is 20 pixels, so a field is 40 pixels wider and taller than its
// bitmap.
constexpr int kSpreadPixels = static_cast<int>(Font::kSpread * kPixelsPerEm);
constexpr int kPageSize = 2048;
constexpr int kGutter = 2;

// Packs glyph pictures into rows on as many pages as they need.
class Atlas {
 public:
  // Rows are copied in reverse, because the bitmap starts at the top while uvMin belongs to the
  // glyph's lower corner. A field 50 rows high placed at _y = 0 has its top row in page row 49.
  Font::Picture Add(const DistanceField& field) {
    const int width = field.width, height = field.height;
    MakeRoom(width, height);
    for (int row = 0; row < height; ++row) {
      std::copy_n(&field.pixels[row * width], width, &_page->pixels[(_y + height - 1 - row) * kPageSize + _x]);
    }
    _page->Wrote({_y, _y + height});

    const Vec2 corner(_x, _y);
    _x += width + kGutter;
    _rowHeight = std::max(_rowHeight, height);
    const Vec2 pageSize(kPageSize);
    return {.page = _page, .uvMin = corner / pageSize, .uvMax = (corner + Vec2(width, height)) / pageSize};
  }

 private:
  // Starts a new row above the tallest picture of the last one, and a new page when the height
  // runs out. A full page lives on through the pictures that share it.
  void MakeRoom(int width, int height) {
    if (_x + width > kPageSize) {
      _y += _rowHeight + kGutter;
      _x = _rowHeight = 0;
    }
    // Checked for every picture and not just for a new row, since a taller one may not fit the
    // height left where a lower one did.
    if (_page && _y + height <= kPageSize) return;
    _page = std::make_shared<Texture>(Texture{.format = Texture::Format::Distance,
                                              .width = kPageSize,
                                              .height = kPageSize,
                                              .pixels = std::vector<std::uint8_t>(kPageSize * kPageSize)});
    _x = _y = _rowHeight = 0;
  }

  std::shared_ptr<Texture> _page;
  int _x = 0, _y = 0, _rowHeight = 0;
};

// The first call passes no buffer and only learns the length. A face without the table gives an
// empty KerningTable, which answers 0 for every pair.
KerningTable ReadKerning(FT_Face face) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) != 0) return {};
  std::vector<std::uint8_t> bytes(length);
  if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, bytes.data(), &length) != 0) return {};
  return KerningTable(std::move(bytes));
}

class GlyphCache {
 public:
  GlyphCache() {
    FT_Library library = nullptr;
    Require(FT_Init_FreeType(&library) == 0, "FreeType did not start");
    // Handed over before anything else can fail, so that an exception further down still frees the
    // library and its faces.
    _library.reset(library);
    for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
      const std::string path = Assets::Path(kFontFiles[i]).string();
      Require(FT_New_Face(library, path.c_str(), 0, &_faces[i]) == 0, "Cannot read the font {}", path);
      FT_Set_Pixel_Sizes(_faces[i], 0, kPixelsPerEm);
    }
    _kerningTable = ReadKerning(_faces.front());
  }

  // The new entry starts at 0, so a glyph that fails to load keeps a zero advance and is not tried
  // again. Unscaled advances are in font units: 600 at 1000 units per em gives 0.6.
  float Advance(char32_t code) {
    const auto [entry, isNew] = _advances.try_emplace(code);
    if (const FT_GlyphSlot glyph = isNew ? Load(code, FT_LOAD_NO_SCALE) : nullptr) {
      entry->second = static_cast<float>(glyph->advance.x) / glyph->face->units_per_EM;
    }
    return entry->second;
  }

  // Only the first face is kerned; the other supplies lone signs.
  float Kerning(char32_t left, char32_t right) {
    // The left code fills the upper 32 bits, which keeps "AV" and "VA" apart.
    const auto [entry, isNew] = _kernings.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
      const FT_Face face = _faces.front();
      const int units = _kerningTable.Between(FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right));
      entry->second = static_cast<float>(units) / face->units_per_EM;
    }
    return entry->second;
  }

  // The reference stays valid while the cache lives: entries are not erased, and a rehash of the
  // map does not move them.
  const Font::Picture& PictureOf(char32_t code) {
    const auto [entry, isNew] = _pictures.try_emplace(code);
    if (isNew) entry->second = Render(code);
    return entry->second;
  }

 private:
  // A sign that no face has comes out as the last face's empty box.
  FT_GlyphSlot Load(char32_t code, FT_Int32 flags) {
    const auto hasCode = [code](FT_Face face) { return FT_Get_Char_Index(face, code) != 0; };
    // The search stops before the last face, so finding nothing yields that face and never the end
    // iterator.
    const FT_Face face = *std::find_if(_faces.begin(), _faces.end() - 1, hasCode);
    // The slot belongs to the face and is overwritten by its next load, so callers must finish
    // with it first.
    return FT_Load_Char(face, code, flags) == 0 ? face->glyph : nullptr;
  }

  Font::Picture Render(char32_t code) {
    // The field is taken from a bitmap, because fields taken from outlines crease where contours overlap.
    const FT_GlyphSlot glyph = Load(code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
    // A space has no rows and keeps a picture without a page.
    if (!glyph || glyph->bitmap.rows == 0) return {};

    const FT_Bitmap& bitmap = glyph->bitmap;
    const DistanceField field =
        DistanceField::Of({bitmap.buffer, bitmap.rows * bitmap.pitch}, static_cast<int>(bitmap.width),
                          static_cast<int>(bitmap.rows), bitmap.pitch, kSpreadPixels);
    Font::Picture picture = _atlas.Add(field);
    const Vec2 size(field.width, field.height);
    // The lower left corner from the pen, in pixels. With bitmap_left 5, bitmap_top 56 and 56
    // rows, the field is 96 high and the corner is (-15, -20).
    const Vec2 corner(glyph->bitmap_left - kSpreadPixels, glyph->bitmap_top + kSpreadPixels - field.height);
    picture.min = corner / Vec2(kPixelsPerEm);
    picture.max = (corner + size) / Vec2(kPixelsPerEm);
    return picture;
  }

  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> _library{nullptr, FT_Done_FreeType};
  std::array<FT_Face, kFontFiles.size()> _faces{};  // Owned by the library.
  std::unordered_map<char32_t, float> _advances;
  KerningTable _kerningTable;
  std::unordered_map<std::uint64_t, float> _kernings;
  std::unordered_map<char32_t, Font::Picture> _pictures;
  Atlas _atlas;
};

// Depends on the font files alone, so app runs may share it.
GlyphCache& Glyphs() {
  // Built on first use, so the first measurement or picture also opens the fonts.
  static GlyphCache cache;
  return cache;
}

}  // namespace

float Font::Advance(char32_t code) { return Glyphs().Advance(code); }

float Font::Kerning(char32_t left, char32_t right) { return Glyphs().Kerning(left, right); }

const Font::Picture& Font::PictureOf(char32_t code) { return Glyphs().PictureOf(code); }

// The value falls from 0.5 on the outline to 0 at kSpread: a distance of 0.1 gives 0.3. Beyond
// 0.23 the lower limit holds and the glyph grows no fatter.
float Font::EdgeAt(float distance) {
  constexpr float kLowestEdge = 0.04f;  // At zero the whole quad would fill.
  return std::max(0.5f - 0.5f * distance / kSpread, kLowestEdge);
}

}  // namespace lark::inline engine
