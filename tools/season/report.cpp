#include "tools/season/report.h"

#include <algorithm>

#include "engine/render/bitmap.h"

namespace lark::tools::season {
namespace {

using Pixel = Bitmap::Pixel;

constexpr int kWidth = 1500;
constexpr int kBand = 300;
constexpr int kMargin = 16;
constexpr Pixel kPaper{255, 246, 227, 255};
constexpr Pixel kInk{34, 48, 90, 255};
constexpr Pixel kGold{255, 184, 31, 255};
constexpr Pixel kBlue{43, 143, 240, 255};
constexpr Pixel kRed{240, 72, 62, 255};
constexpr Pixel kPurple{143, 85, 240, 255};
constexpr Pixel kGreen{63, 194, 58, 255};
constexpr Pixel kGrey{160, 160, 170, 255};

struct Box {
  int x, y, width, height;
};

class Canvas {
 public:
  explicit Canvas(int height) : _bitmap(kWidth, height) { std::ranges::fill(_bitmap.pixels, kPaper); }

  void Fill(Box box, Pixel colour) {
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, _bitmap.height); ++y) {
      for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, _bitmap.width); ++x) _bitmap.At(x, y) = colour;
    }
  }
  void Frame(Box box) {
    Fill({box.x, box.y, box.width, 2}, kInk);
    Fill({box.x, box.y + box.height - 2, box.width, 2}, kInk);
    Fill({box.x, box.y, 2, box.height}, kInk);
    Fill({box.x + box.width - 2, box.y, 2, box.height}, kInk);
  }
  void Line(int x0, int y0, int x1, int y1, Pixel colour) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
      Fill({x0 + (x1 - x0) * i / steps - 1, y0 + (y1 - y0) * i / steps - 1, 3, 3}, colour);
    }
  }
  void Save(const std::filesystem::path& file) const { _bitmap.SavePng(file); }

 private:
  Bitmap _bitmap;
};

// Maps a level and a value onto a chart that spans the season's levels.
struct Scale {
  Box box;
  int lastLevel;
  double top;
  bool isLogarithmic = false;  // so that tens and tens of thousands both show
  int X(int level) const { return box.x + 4 + (box.width - 8) * std::max(level - 1, 0) / std::max(lastLevel - 1, 1); }
  int Y(double value) const {
    const double share = isLogarithmic ? std::log1p(std::max(value, 0.0)) / std::log1p(top) : value / top;
    return box.y + box.height - 4 - static_cast<int>((box.height - 8) * std::clamp(share, 0.0, 1.0));
  }
};

int LastLevel(const SeasonLog& log) { return log.levels.empty() ? 1 : log.levels.back().level; }

void DrawCoins(Canvas& canvas, const SeasonLog& log, Box box) {
  int most = 1000;
  for (const LevelRecord& level : log.levels) most = std::max(most, level.coinsAfter);
  const Scale scale{box, LastLevel(log), most * 1.1};
  // The band that a never-paying player's purse should keep to.
  for (const int line : {500, 20000}) {
    if (line < most * 1.1) canvas.Fill({box.x, scale.Y(line), box.width, 1}, kGreen);
  }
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
  for (const TournamentRecord& t : log.tournaments) most = std::max({most, 1.0 * t.trophies, 1.0 * t.bestBot});
  const Scale scale{box, static_cast<int>(log.levels.size()) + 3, most * 1.1, true};  // room for the last bars
  int levels = 0;
  for (const TournamentRecord& t : log.tournaments) {
    while (levels < std::ssize(log.levels) && log.levels[levels].day <= t.day) ++levels;
    const int x = scale.X(std::max(levels, 1));
    const Pixel player = t.type == "Starter" ? kBlue : t.type == "Rookie" ? kPurple : kGreen;
    canvas.Fill({x - 6, scale.Y(t.trophies), 6, box.y + box.height - 4 - scale.Y(t.trophies)}, player);
    canvas.Fill({x, scale.Y(t.bestBot), 6, box.y + box.height - 4 - scale.Y(t.bestBot)}, kGrey);
    if (t.rank == 1) canvas.Fill({x - 6, box.y + 4, 12, 6}, kGold);
  }
}

// A column of blocks for each level: sales screens red, rate-us gold, interstitials purple, the rest blue.
void DrawInterruptions(Canvas& canvas, const SeasonLog& log, Box box) {
  const Scale scale{box, LastLevel(log), 8};
  canvas.Fill({box.x, scale.Y(2), box.width, 1}, kGreen);
  for (const LevelRecord& level : log.levels) {
    const int others = static_cast<int>(level.openedBefore.size()) - level.sales - level.rateUs - level.interstitials;
    int stacked = 0;
    for (const auto& [count, colour] : {std::pair(level.sales, kRed), std::pair(level.rateUs, kGold),
                                        std::pair(level.interstitials, kPurple), std::pair(others, kBlue)}) {
      for (int i = 0; i < count; ++i, ++stacked) {
        canvas.Fill({scale.X(level.level) - 1, scale.Y(stacked + 1), 3, scale.Y(stacked) - scale.Y(stacked + 1) - 1},
                    colour);
      }
    }
  }
}

}  // namespace

std::string ReportText(const std::vector<SeasonLog>& logs) {
  std::string text = "# A simulated season\n\n";
  text +=
      "Each player plays alone from a new install, with the shipped configuration, and pays for nothing. The picture "
      "has a band for each player, in this order; in each, by level: coins (gold; a red tick for a continue bought, "
      "green lines at 500 and 20,000), trophies at each competition's end on a logarithmic scale (the player's bar "
      "blue for Starter, purple "
      "for Rookie, green for the league; the best bot's grey; gold over a win), and the screens that came up by "
      "themselves before the level (sales red, rate-us gold, interstitials purple, others blue; a green line at 2).\n";
  for (const SeasonLog& log : logs) {
    text += fmt::format(
        "\n## {}: {} a day of {} levels, one wrong tap in {:.0f}, {} days\n\n| Figure | Value | Target "
        "|\n|---|---|---|\n",
        log.kind.name, log.kind.sessionsPerDay, log.kind.levelsPerSession,
        log.kind.wrongTapShare > 0 ? 1 / log.kind.wrongTapShare : 0.0, log.days);
    for (const Figure& figure : Judge(log)) {
      text += fmt::format("| {} | {} | {} |\n", figure.name, figure.value,
                          !figure.applies ? ""
                          : figure.holds  ? "holds"
                                          : "**missed**");
    }
    if (!log.tournaments.empty()) {
      text += "\n| Competition | Tier | Day | Wins | Trophies | Best bot | Rank |\n|---|---|---|---|---|---|---|\n";
      for (const TournamentRecord& t : log.tournaments) {
        text += fmt::format("| {} | {} | {} | {} | {} | {} | {}{} |\n", t.type, t.tier, t.day + 1, t.wins, t.trophies,
                            t.bestBot, t.rank, t.movedUp ? " (moved up)" : "");
      }
    }
    for (const std::string& problem : log.problems) text += fmt::format("\nProblem: {}\n", problem);
  }
  return text;
}

void DrawReport(const std::vector<SeasonLog>& logs, const std::filesystem::path& file) {
  Canvas canvas(std::max<int>(logs.size(), 1) * kBand);
  const int chart = (kWidth - 4 * kMargin) / 3;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const int y = static_cast<int>(i) * kBand + kMargin;
    const Box boxes[] = {{kMargin, y, chart, kBand - 2 * kMargin},
                         {2 * kMargin + chart, y, chart, kBand - 2 * kMargin},
                         {3 * kMargin + 2 * chart, y, chart, kBand - 2 * kMargin}};
    for (const Box& box : boxes) canvas.Fill(box, Pixel{255, 255, 255, 255});
    DrawCoins(canvas, logs[i], boxes[0]);
    DrawTrophies(canvas, logs[i], boxes[1]);
    DrawInterruptions(canvas, logs[i], boxes[2]);
    for (const Box& box : boxes) canvas.Frame(box);
  }
  canvas.Save(file);
}

}  // namespace lark::tools::season
