/*
 * Presents season logs in two forms: ReportText builds a Markdown text with tables, and DrawReport
 * paints a picture with a band of three charts for each log. Canvas does the painting on a bitmap
 * in memory, from filled boxes up to text, and is saved at the end. Each chart function makes a
 * Scale from its log, draws axes, key and ticks with it, and then lays the data on top, so later
 * drawing covers earlier. Describe and Date word the headings for both forms.
 */
#include "tools/season/report.h"

#include <algorithm>

#include <fmt/chrono.h>

#include <chrono>
#include <cmath>

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace lark::tools::season {
namespace {

using Pixel = Bitmap::Pixel;

constexpr int kWidth = 1500;
constexpr int kTitleHeight = 56;
// The height of one player's band. Less the heading, head room and foot room it leaves 390 - 34 -
// 64 - 44 = 248 pixels for the charts.
constexpr int kBand = 390;
constexpr int kMargin = 16;
constexpr int kTickRoom = 58;  // left of a chart, for the values
constexpr int kHeadRoom = 64;  // above a chart, for its name and its key
constexpr int kFootRoom = 44;  // below a chart, for the levels
constexpr int kBandHeading = 34;
constexpr Pixel kPaper{255, 246, 227, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kInk{34, 48, 90, 255};
constexpr Pixel kFaint{225, 222, 215, 255};
constexpr Pixel kGold{255, 184, 31, 255};
constexpr Pixel kBlue{43, 143, 240, 255};
constexpr Pixel kRed{240, 72, 62, 255};
constexpr Pixel kPurple{143, 85, 240, 255};
constexpr Pixel kGreen{63, 194, 58, 255};
constexpr Pixel kGrey{160, 160, 170, 255};

struct Box {
  int x, y, width, height;
};

enum class Align { Left, Centre, Right };

// A bitmap of fixed width with its origin at the top left and y growing downwards. Shapes go
// through Fill and glyphs check each pixel, so drawing may run over the edges.
class Canvas {
 public:
  explicit Canvas(int height) : _bitmap(kWidth, height) { std::ranges::fill(_bitmap.pixels, kPaper); }

  // The loops are cut to the bitmap, so a box partly outside is clipped, and one with zero or
  // negative size draws nothing.
  void Fill(Box box, Pixel colour) {
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, _bitmap.height); ++y) {
      for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, _bitmap.width); ++x) _bitmap.At(x, y) = colour;
    }
  }
  // The two-pixel lines lie inside the box, so a frame covers the outermost pixels of what was
  // drawn there.
  void Frame(Box box) {
    Fill({box.x, box.y, box.width, 2}, kInk);
    Fill({box.x, box.y + box.height - 2, box.width, 2}, kInk);
    Fill({box.x, box.y, 2, box.height}, kInk);
    Fill({box.x + box.width - 2, box.y, 2, box.height}, kInk);
  }
  void Line(int x0, int y0, int x1, int y1, Pixel colour) {
    // One step for each pixel of the longer axis keeps the 3 by 3 dots overlapping, with no gaps.
    // The minimum of 1 avoids a division by zero when both ends are the same point.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
      Fill({x0 + (x1 - x0) * i / steps - 1, y0 + (y1 - y0) * i / steps - 1, 3, 3}, colour);
    }
  }

  // Text in the game's typeface, `size` pixels to the em, standing on `baseline`. Answers its width.
  int Write(std::string_view text, int x, int baseline, int size, Pixel colour, Align align = Align::Left) {
    const std::u32string codes = DecodeUtf8(text);
    // The width must be known before the first glyph is drawn, since centred and right-aligned
    // text starts to the left of x. Measure adds up the same advances and kerning as the loop
    // below.
    const int width = static_cast<int>(std::lround(Measure(codes) * size));
    float pen = static_cast<float>(align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      Glyph(Font::PictureOf(codes[i]), pen, static_cast<float>(baseline), static_cast<float>(size), colour);
      // Kerning belongs to a pair of characters, so the last one adds its advance alone.
      pen += (Font::Advance(codes[i]) + (i + 1 < codes.size() ? Font::Kerning(codes[i], codes[i + 1]) : 0)) * size;
    }
    return width;
  }
  // A swatch of colour and its name; answers where the next one goes.
  int Key(int x, int baseline, Pixel colour, std::string_view name) {
    Fill({x, baseline - 11, 14, 12}, colour);
    // The name starts 20 pixels after the swatch's left edge and 16 follow it: at x 74, a name 50
    // wide puts the next key at 160.
    return x + 20 + Write(name, x + 20, baseline, 15, kInk) + 16;
  }

  void Save(const std::filesystem::path& file) const { _bitmap.SavePng(file); }

 private:
  static float Measure(const std::u32string& codes) {
    float ems = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      ems += Font::Advance(codes[i]) + (i + 1 < codes.size() ? Font::Kerning(codes[i], codes[i + 1]) : 0);
    }
    return ems;
  }

  // Samples the glyph's distance field between its pixels and takes the edge at its middle, softened by a pixel.
  void Glyph(const Font::Picture& picture, float pen, float baseline, float size, Pixel colour) {
    // Without a page there is nothing to sample. Write still moves the pen on by the character's
    // advance.
    if (!picture.page) return;
    const Texture& page = *picture.page;
    const float left = pen + picture.min.x * size, right = pen + picture.max.x * size;
    // Glyph bounds grow upwards from the baseline while bitmap rows grow downwards, so the top
    // comes from max.y.
    const float top = baseline - picture.max.y * size, bottom = baseline - picture.min.y * size;
    const Vec2 uvSize = picture.uvMax - picture.uvMin;
    // The field falls from 255 to 128 over the spread; one pixel of the picture is this much of that.
    const float softness = 0.5f / (Font::kSpread * size);
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom) + 1; ++y) {
      for (int x = static_cast<int>(left); x <= static_cast<int>(right) + 1; ++x) {
        if (x < 0 || y < 0 || x >= _bitmap.width || y >= _bitmap.height) continue;
        // The first half moves to the centre of the bitmap's pixel. The half taken off at the end
        // is for Sample, where whole numbers stand for the centres of the page's pixels.
        const float u = (picture.uvMin.x + uvSize.x * (x + 0.5f - left) / (right - left)) * page.width - 0.5f;
        // Measured from the bottom up, because uvMin.y belongs to the glyph's lower edge.
        const float v = (picture.uvMin.y + uvSize.y * (bottom - y - 0.5f) / (bottom - top)) * page.height - 0.5f;
        const float depth = Sample(page, u, v) / 255.0f;
        // A depth of exactly 0.5 covers half the pixel. Half a softness further out gives 0, half
        // a softness further in gives 1.
        const float cover = std::clamp((depth - 0.5f) / softness + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) continue;
        Pixel& pixel = _bitmap.At(x, y);
        // Blends from the colour below towards the text's: ink's red of 34 at a quarter cover over
        // paper's 255 gives 199.75, rounded to 200.
        const auto mix = [cover](std::uint8_t under, std::uint8_t over) {
          return static_cast<std::uint8_t>(std::lround(under + (over - under) * cover));
        };
        pixel = {mix(pixel[0], colour[0]), mix(pixel[1], colour[1]), mix(pixel[2], colour[2]), 255};
      }
    }
  }

  // Weighs the four nearest pixels of the page by their distance. Outside the page the field reads
  // 0, which is far from any glyph, so edges fade out and no index leaves the array.
  static float Sample(const Texture& page, float u, float v) {
    // Takes floor before the cast, because a cast alone would round -0.5 up to 0 and make the
    // weights negative.
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const float du = u - u0, dv = v - v0;
    const auto at = [&](int pu, int pv) -> float {
      if (pu < 0 || pv < 0 || pu >= page.width || pv >= page.height) return 0;
      return page.pixels[static_cast<std::size_t>(pv) * page.width + pu];
    };
    return (at(u0, v0) * (1 - du) + at(u0 + 1, v0) * du) * (1 - dv) +
           (at(u0, v0 + 1) * (1 - du) + at(u0 + 1, v0 + 1) * du) * dv;
  }

  Bitmap _bitmap;
};

// Maps a level and a value onto a chart that spans the season's levels.
struct Scale {
  Box box;
  int firstLevel;
  int lastLevel;
  double top;
  bool isLogarithmic = false;  // so that tens and tens of thousands both show
  // Keeps 4 pixels free on either side. With a width of 420 and levels 1 to 101, level 51 lies 4 +
  // 412 * 50 / 100 = 210 pixels from the left. The lower limit of 1 on the divisor serves a season
  // with a single level.
  int X(int level) const {
    return box.x + 4 + (box.width - 8) * std::max(level - firstLevel, 0) / std::max(lastLevel - firstLevel, 1);
  }
  // Values beyond the top stay at the upper edge. On the logarithmic scale log1p lets 0 stand at
  // the bottom; with a top of 9999, a value of 99 comes halfway up. The top must be above 0, which
  // the callers ensure with a least value of their own.
  int Y(double value) const {
    const double share = isLogarithmic ? std::log1p(std::max(value, 0.0)) / std::log1p(top) : value / top;
    return box.y + box.height - 4 - static_cast<int>((box.height - 8) * std::clamp(share, 0.0, 1.0));
  }
};

// An empty log counts as level 1, so the axes can still be drawn. Both functions rely on the
// records being in order of level.
int FirstLevel(const SeasonLog& log) { return log.levels.empty() ? 1 : log.levels.front().level; }
int LastLevel(const SeasonLog& log) { return log.levels.empty() ? 1 : log.levels.back().level; }

std::string Thousands(double value) {
  const auto whole = static_cast<long long>(std::llround(value));
  std::string digits = std::to_string(whole);
  // Goes from right to left so that an inserted comma does not shift the places still to come:
  // 1234567 becomes 1234,567 and then 1,234,567. Stopping above 0 keeps 123 from getting a comma
  // in front.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

// A tick of value on the left of the chart, with a faint line across it.
void TickValue(Canvas& canvas, const Scale& scale, double value, std::string_view text) {
  const int y = scale.Y(value);
  canvas.Fill({scale.box.x + 2, y, scale.box.width - 4, 1}, kFaint);
  canvas.Fill({scale.box.x - 6, y, 6, 2}, kInk);
  // The baseline is 5 pixels below the line so that the 14-pixel figures stand about level with
  // it.
  canvas.Write(text, scale.box.x - 9, y + 5, 14, kInk, Align::Right);
}

// The name of the chart and its key above it; its levels below it, and the unit of its values at the top left.
void DrawAxes(Canvas& canvas, const Scale& scale, std::string_view name, std::string_view unit) {
  const Box& box = scale.box;
  canvas.Write(name, box.x, box.y - 40, 19, kInk);
  canvas.Write(unit, box.x - 9, box.y - 6, 14, kInk, Align::Right);
  const int first = scale.firstLevel, last = std::max(scale.lastLevel, first);
  std::vector<int> ticks = {first};
  // Aims at about four intervals, with the ticks between the ends on round numbers. For levels 1
  // to 100 the step is 24 and is rounded to 20, which tries 10, 30, 50, 70 and 90.
  const int step = std::max(1, (last - first) / 4);
  const int round = step >= 50 ? 50 : step >= 10 ? 10 : step >= 5 ? 5 : 1;
  for (int level = (first / round + 1) * round; level < last; level += std::max(round, step / round * round)) {
    // Drops ticks whose labels would crowd their neighbours or the last level. In the same example
    // 10 is too near 1 and 90 too near 100, which leaves 1, 30, 50, 70 and 100.
    if (level - ticks.back() >= step / 2 && last - level >= step / 2) ticks.push_back(level);
  }
  // With a single level the first tick is also the last and must not be written twice.
  if (last > first) ticks.push_back(last);
  for (const int level : ticks) {
    const int x = scale.X(level);
    canvas.Fill({x, box.y + box.height, 2, 6}, kInk);
    canvas.Write(std::to_string(level), x, box.y + box.height + 21, 14, kInk, Align::Centre);
  }
  canvas.Write("level", box.x + box.width / 2, box.y + box.height + 39, 15, kInk, Align::Centre);
}

// What each colour of the chart stands for, in a row between its name and its top.
void DrawKey(Canvas& canvas, const Box& box, std::initializer_list<std::pair<Pixel, std::string_view>> keys) {
  int x = box.x;
  for (const auto& [colour, name] : keys) x = canvas.Key(x, box.y - 14, colour, name);
}

void DrawCoins(Canvas& canvas, const SeasonLog& log, Box box) {
  // A least value, so that an empty or poor season still gets a usable scale.
  int most = 1000;
  for (const LevelRecord& level : log.levels) most = std::max(most, level.coinsAfter);
  const Scale scale{box, FirstLevel(log), LastLevel(log), most * 1.1};
  DrawAxes(canvas, scale, "Coins after each level", "coins");
  DrawKey(canvas, box, {{kGold, "coins"}, {kRed, "continue bought"}, {kGreen, "target 500 to 20,000"}});
  // Widens the ticks with the purse to keep the labels few: a peak of 3,500 gets a tick each 1,000
  // up to 3,000, and one of 100,000 gets 0, 50,000 and 100,000.
  const double step = most < 4000 ? 1000 : most < 40000 ? 10000 : most < 200000 ? 50000 : 100000;
  for (double value = 0; value <= most * 1.1; value += step) TickValue(canvas, scale, value, Thousands(value));
  // The band that a never-paying player's purse should keep to.
  for (const int line : {500, 20000}) {
    // A target above the scale is left out, because Scale would clamp it and show it falsely at
    // the top edge.
    if (line < most * 1.1) canvas.Fill({box.x, scale.Y(line), box.width, 2}, kGreen);
  }
  // Each segment joins a level to the one before, so it takes two levels to draw a line.
  for (std::size_t i = 1; i < log.levels.size(); ++i) {
    const LevelRecord& a = log.levels[i - 1];
    const LevelRecord& b = log.levels[i];
    canvas.Line(scale.X(a.level), scale.Y(a.coinsAfter), scale.X(b.level), scale.Y(b.coinsAfter), kGold);
    if (b.coinContinues > 0) canvas.Fill({scale.X(b.level) - 2, box.y + 4, 4, 10}, kRed);
  }
}

// A competition stands where the level was when it ended: the player's bar left, the best bot's right, on a logarithmic
// scale.
void DrawTrophies(Canvas& canvas, const SeasonLog& log, Box box) {
  double most = 100;
  // The factor 1.0 turns the counts into doubles, since the list given to std::max must have one
  // type.
  for (const TournamentRecord& t : log.tournaments) most = std::max({most, 1.0 * t.trophies, 1.0 * t.bestBot});
  // Room for the last bars after the last level.
  const Scale scale{box, FirstLevel(log), LastLevel(log) + 3, most * 1.1, true};
  DrawAxes(canvas, scale, "Trophies at each competition's end", "trophies");
  DrawKey(canvas, box,
          {{kBlue, "Starter"}, {kPurple, "Rookie"}, {kGreen, "league"}, {kGrey, "best bot"}, {kGold, "won"}});
  for (double value = 1; value <= most * 1.1; value *= 10) TickValue(canvas, scale, value, Thousands(value));
  // Runs on from one competition to the next and never goes back, so the tournaments must be in
  // order of day.
  std::size_t levels = 0;
  for (const TournamentRecord& t : log.tournaments) {
    while (levels < log.levels.size() && log.levels[levels].day <= t.day) ++levels;
    // The last level played up to the day the competition ended. With levels on days 0, 0, 1 and 2
    // and an end on day 1, that is the third; with none played by then, the bars stand at the
    // first level.
    const int x = scale.X(levels == 0 ? FirstLevel(log) : log.levels[levels - 1].level);
    const Pixel player = t.type == "Starter" ? kBlue : t.type == "Rookie" ? kPurple : kGreen;
    // Bars reach down to 4 pixels above the box's lower edge, where Scale puts 0, so a result of 0
    // has no bar.
    canvas.Fill({x - 6, scale.Y(t.trophies), 6, box.y + box.height - 4 - scale.Y(t.trophies)}, player);
    canvas.Fill({x, scale.Y(t.bestBot), 6, box.y + box.height - 4 - scale.Y(t.bestBot)}, kGrey);
    if (t.rank == 1) canvas.Fill({x - 6, box.y + 4, 12, 6}, kGold);
  }
}

// A column of blocks for each level: sales screens red, rate-us gold, interstitials purple, the rest blue.
void DrawInterruptions(Canvas& canvas, const SeasonLog& log, Box box) {
  // The top is fixed at 8, which makes the bands of different players comparable at a glance.
  const Scale scale{box, FirstLevel(log), LastLevel(log), 8};
  DrawAxes(canvas, scale, "Screens that came up by themselves", "screens");
  DrawKey(canvas, box,
          {{kRed, "sale"}, {kGold, "rate us"}, {kPurple, "interstitial"}, {kBlue, "other"}, {kGreen, "target 2"}});
  for (int value = 0; value <= 8; value += 2) TickValue(canvas, scale, value, std::to_string(value));
  canvas.Fill({box.x, scale.Y(2), box.width, 2}, kGreen);
  for (const LevelRecord& level : log.levels) {
    // What is left once the three named kinds are taken off: five screens with two sales and one
    // rate-us leave two others. This needs openedBefore to contain those kinds as well.
    const int others = static_cast<int>(level.openedBefore.size()) - level.sales - level.rateUs - level.interstitials;
    int stacked = 0;
    for (const auto& [count, colour] : {std::pair(level.sales, kRed), std::pair(level.rateUs, kGold),
                                        std::pair(level.interstitials, kPurple), std::pair(others, kBlue)}) {
      for (int i = 0; i < count; ++i, ++stacked) {
        // A block is 30 pixels high in a chart of 248, less one as a gap to the next. From the
        // ninth on both ends are clamped to the top, the height becomes -1 and Fill draws nothing,
        // so a column ends at eight.
        canvas.Fill({scale.X(level.level) - 1, scale.Y(stacked + 1), 3, scale.Y(stacked) - scale.Y(stacked + 1) - 1},
                    colour);
      }
    }
  }
}

// The weekday and date in UTC: 1802044800 gives "Monday 2027-02-08".
std::string Date(std::int64_t utc) {
  return fmt::format("{:%A %Y-%m-%d}", std::chrono::sys_seconds(std::chrono::seconds(utc)));
}

std::string Describe(const SeasonLog& log) {
  // The share is turned round for reading: 0.05 becomes one wrong tap in 20. A share of zero is
  // printed as 0, which avoids the division.
  return fmt::format("{}: {} a day of {} levels, one wrong tap in {:.0f}, {} days", log.kind.name,
                     log.kind.sessionsPerDay == 1 ? "one session" : fmt::format("{} sessions", log.kind.sessionsPerDay),
                     log.kind.levelsPerSession, log.kind.wrongTapShare > 0 ? 1 / log.kind.wrongTapShare : 0.0,
                     log.days);
}

}  // namespace

std::string ReportText(const std::vector<SeasonLog>& logs) {
  std::string text = "# A simulated season\n\n";
  text += fmt::format(
      "Each player plays alone from a new install, with the shipped configuration, from {}, and pays for nothing. "
      "`season.png` has a band for each player, in this order, with three charts by level: the coins after each "
      "level, the trophies at each competition's end, and the screens that came up by themselves.\n",
      logs.empty() ? "-" : Date(logs.front().startUtc));
  // Sections follow the order of the logs, as the bands in DrawReport do, so text and picture can
  // be read side by side.
  for (const SeasonLog& log : logs) {
    text += fmt::format("\n## {}\n\n| Figure | Value | Target |\n|---|---|---|\n", Describe(log));
    for (const Figure& figure : Judge(log)) {
      // The target column stays empty for a figure that does not apply, so it reads neither as
      // held nor as missed.
      text += fmt::format("| {} | {} | {} |\n", figure.name, figure.value,
                          !figure.applies ? ""
                          : figure.holds  ? "holds"
                                          : "**missed**");
    }
    if (!log.tournaments.empty()) {
      text += "\n| Competition | Tier | Day | Wins | Trophies | Best bot | Rank |\n|---|---|---|---|---|---|---|\n";
      for (const TournamentRecord& t : log.tournaments) {
        // Days are stored from 0 and shown from 1.
        text += fmt::format("| {} | {} | {} | {} | {} | {} | {}{} |\n", t.type, t.tier, t.day + 1, t.wins, t.trophies,
                            t.bestBot, t.rank, t.movedUp ? " (moved up)" : "");
      }
    }
    for (const std::string& problem : log.problems) text += fmt::format("\nProblem: {}\n", problem);
  }
  return text;
}

void DrawReport(const std::vector<SeasonLog>& logs, const std::filesystem::path& file) {
  // Room for at least one band, so an empty list still gives a picture, 56 + 390 = 446 pixels
  // high.
  Canvas canvas(kTitleHeight + std::max<int>(logs.size(), 1) * kBand);
  canvas.Write(fmt::format("A simulated season of players who never pay, from {}",
                           logs.empty() ? "-" : Date(logs.front().startUtc)),
               kMargin, 38, 26, kInk);
  // The three charts share what the margins and tick rooms leave: (1500 - 64 - 174) / 3 = 420
  // pixels each.
  const int chart = (kWidth - 4 * kMargin - 3 * kTickRoom) / 3;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const int top = kTitleHeight + static_cast<int>(i) * kBand;
    canvas.Fill({0, top, kWidth, 2}, kInk);
    canvas.Write(Describe(logs[i]), kMargin, top + 26, 21, kInk);
    const int y = top + kBandHeading + kHeadRoom;
    const int height = kBand - kBandHeading - kHeadRoom - kFootRoom;
    std::array<Box, 3> boxes{};
    for (int panel = 0; panel < 3; ++panel) {
      // Each chart has its tick room on its left, so they start at x 74, 568 and 1062, and the
      // last ends at 1482, within the right margin.
      boxes[panel] = {kMargin + kTickRoom + panel * (chart + kTickRoom + kMargin), y, chart, height};
      canvas.Fill(boxes[panel], kWhite);
    }
    DrawCoins(canvas, logs[i], boxes[0]);
    DrawTrophies(canvas, logs[i], boxes[1]);
    DrawInterruptions(canvas, logs[i], boxes[2]);
    // Frames come last so that bars and lines which touch a chart's edge do not cover them.
    for (const Box& box : boxes) canvas.Frame(box);
  }
  canvas.Save(file);
}

}  // namespace lark::tools::season
