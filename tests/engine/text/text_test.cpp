/*
 * Covers the way from raw text to drawn glyphs: UTF-8 decoding, markup parsing, layout in a box,
 * and the vertices that a layout adds to a draw list. Layout results are mostly checked against
 * other layouts of the same text, so the tests need few exact glyph sizes.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace lark {
namespace {

TEST(Utf8Test, RoundTripsAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("aé€😀"), U"aé€😀");
  EXPECT_EQ(EncodeUtf8(U"aé€😀"), "aé€😀");
  for (const char* malformed : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
    // The whole malformed sequence becomes one replacement character, however many bytes it has,
    // and the x after it survives.
    EXPECT_EQ(DecodeUtf8(std::string(malformed) + "x"), U"\uFFFDx");
  }
}

TEST(MarkupTest, TagsGoAndEverythingElseStays) {
  // A stray closing tag is dropped, but a tag with an unusable value, such as a size of 0, stays
  // as plain text.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>Win</b> <color=\"red\">1 Hour</color>", "Win 1 Hour"},
      {"a<br><size=80%><u><i>b</i></u></size></size>", "a\nb"},
      {"1 < 2 > 0 <3 <b>x", "1 < 2 > 0 <3 x"},
      {"<color=#12>a<size=0><>", "<color=#12>a<size=0><>"},
  };
  for (const auto& [markup, plain] : cases) EXPECT_EQ(StripMarkup(markup), plain);
}

TEST(MarkupTest, ColoursAndSizesNest) {
  const RichText text = RichText::Parse("<color=#ff0000>a<color=#0000ff00><size=32>b</size></color>c</color>d", 64);
  // The last two hex digits are the opacity, and 32 against the base size of 64 gives a scale of
  // 0.5. Closing the inner tags brings back red for c.
  EXPECT_EQ(text.chars[1].format.color, Rgb(0x0000ff, 0));
  EXPECT_EQ(text.chars[1].format.scale, 0.5f);
  EXPECT_EQ(text.chars[2].format.color, Rgb(0xff0000));
  EXPECT_FALSE(text.chars[3].format.color);
}

TEST(TextLayoutTest, WrapsAndShrinksToStayInItsBox) {
  const char* sentence = "Add five moves to keep playing";
  const Vec2 natural = TextLayout(sentence, {}).Size();
  EXPECT_EQ(TextLayout(sentence, {.wrap = true}, natural).FontSize(), 64);
  EXPECT_NEAR(TextLayout(sentence, {}, {natural.x / 2, 100}).FontSize(), 32, 0.5f);

  // At 0.7 of its natural width the sentence needs two lines. The height of 0 sets no limit, or
  // the font would shrink.
  const TextLayout wrapped(sentence, {.wrap = true}, {natural.x * 0.7f, 0});
  EXPECT_EQ(wrapped.LineCount(), 2);
  EXPECT_EQ(wrapped.FontSize(), 64);

  const TextLayout squeezed(sentence, {.wrap = true}, {300, 120});
  EXPECT_GT(squeezed.LineCount(), 1);
  EXPECT_TRUE(glm::all(glm::lessThanEqual(squeezed.Size(), Vec2(300.1f, 120.1f))));

  // A word is split only where shrinking is not allowed.
  EXPECT_EQ(TextLayout("Congratulations", {.wrap = true}, {300, 500}).LineCount(), 1);
  EXPECT_EQ(TextLayout("Congratulations", {.wrap = true, .shrink = false}, {300, 500}).LineCount(), 2);
}

TEST(TextLayoutTest, KernsLettersButNotFigures) {
  const auto width = [](const std::string& text) { return TextLayout(text, {}).Size().x; };
  const auto saved = [&](const std::string& pair) {
    // The split is after one byte, so the first letter of a pair must be ASCII; the second may be
    // longer, like the star.
    return width(pair.substr(0, 1)) + width(pair.substr(1)) - width(pair);
  };
  for (const char* tight : {"AV", "To", "Ya", "LT", "r."}) EXPECT_GT(saved(tight), 1) << tight;
  for (const char* plain : {"HH", "74", "A★"}) EXPECT_NEAR(saved(plain), 0, 0.01f) << plain;
}

TEST(TextLayoutTest, FindsLinksAndCaretsByPlace) {
  const TextLayout layout("Read\nour <link=\"terms\">terms</link> now", {.align = TextAlign::Left}, {900, 400});
  // Indices count the shown characters and the newline but not the tags: the link covers 9 to 13,
  // and 18 is the end of the text.
  EXPECT_EQ(layout.LinkAt(layout.CaretAt(11).center), "terms");
  EXPECT_FALSE(layout.LinkAt(layout.CaretAt(6).center));
  EXPECT_FALSE(layout.LinkAt(layout.CaretAt(11).center - Vec2(0, 150)));
  for (int index = 0; index <= 18; ++index) EXPECT_EQ(layout.IndexAt(layout.CaretAt(index).center), index);
}

TEST(TextLayoutTest, DrawsLipThenOutlineThenFace) {
  DrawList list;
  TextLayout("a ★", {.outline = 0.1f, .lip = 0.1f}).Draw(list, Mat4(1));
  // Three layers of two glyphs with four corners each; the space adds none. Vertex 8 therefore
  // begins the second layer.
  ASSERT_EQ(list.Vertices().size(), 3u * 2 * 4);
  EXPECT_LT(list.Vertices()[0].position.y, list.Vertices()[8].position.y);
  EXPECT_LT(list.Runs().front().paint.edge, list.Runs().back().paint.edge);
  EXPECT_EQ(list.Vertices().back().color, kWhite);
}

}  // namespace
}  // namespace lark
