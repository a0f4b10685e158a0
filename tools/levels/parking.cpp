/*
 * Chooses which vehicles stand on the board by simulated annealing. Park starts from an empty
 * Layout and at each step puts one random piece into a copy, which pushes out whatever is in its
 * way. Judge prices the copy by how far it is from the recipe, and rejects it if vehicles wait for
 * each other in a circle. Worse copies are accepted less and less often as the temperature falls.
 * The last layout kept is returned if it is complete.
 */
#include "tools/levels/parking.h"

#include <bit>
#include <cmath>

namespace lark::tools::levels {
namespace {

// A recipe with 20 vehicles gets 30000 steps.
constexpr int kStepsPerVehicle = 1500;
constexpr float kFirstTemperature = 3;
constexpr float kLastTemperature = 0.15f;
constexpr float kSpecialChance = 0.25f;

// What each shortcoming costs.
constexpr float kPerMissingCar = 7;
constexpr float kPerMissingSpecial = 16;
constexpr float kPerIdleElement = 6;      // One that is in nobody's way.
constexpr float kPerExtraFreeCar = 2.5f;  // At the start.
constexpr float kPerCrowdedWave = 0.5f;   // For each vehicle too many that comes free at once, later.
constexpr float kPerChainLink = 1.5f;
constexpr float kPerBystander = 3;    // A vehicle that neither waits nor is waited for.
constexpr float kPerOddArrow = 0.7f;  // Away from the mix below.
constexpr float kPerShortWay = 0.4f;  // A way out that is seen at a glance.
constexpr int kShortWay = 5;
// For ways with no turn, one turn, and two or more. Of 20 vehicles that asks for 6, 9.6 and 4.4.
constexpr std::array kShareByTurns = {0.3f, 0.48f, 0.22f};

using Mask = std::uint64_t;  // A bit for each slot.
// Must not exceed the bits of Mask.
constexpr int kSlots = 64;

// The 1 is widened first, since shifting a plain int could not reach the upper slots.
constexpr Mask Bit(int slot) { return Mask(1) << slot; }

// Visits set bits from the lowest up. The mask is a copy, so a visitor may change the one it came
// from, as Put does with _taken.
void ForEach(Mask mask, auto&& visit) {
  for (; mask != 0; mask &= mask - 1) visit(std::countr_zero(mask));
}

// The cost steers the search; isComplete decides at the end whether the result may be used.
struct Verdict {
  float cost = 0;
  bool isComplete = true;
};

// Copied at every step, so it holds only fixed arrays, pointers and a span. The stocks and their
// pieces must outlive it.
class Layout {
 public:
  Layout(std::span<const Stock> stocks, size_t passages, const Recipe& recipe)
      : _stocks(stocks), _passages(passages), _recipe(&recipe) {}

  // Takes out whatever the piece has no room beside.
  void Put(const Piece& piece, size_t stock, Rng& rng) {
    ForEach(_taken, [&](int slot) {
      if ((_pieces[slot]->body & piece.body).any() || (_pieces[slot]->track & piece.track).any()) _taken &= ~Bit(slot);
    });
    // A stock that is still full loses one of its pieces at random, so it never exceeds its wanted
    // number. Clearing the lowest bit skip times picks the one to go.
    if (Mask same = Of(stock); std::popcount(same) >= _stocks[stock].wanted) {
      for (int skip = rng.Range(0, std::popcount(same)); skip > 0; --skip) same &= same - 1;
      _taken &= ~Bit(std::countr_zero(same));
    }

    const int slot = std::countr_one(_taken);
    _pieces[slot] = &piece;
    _waitsFor[slot] = 0;
    ForEach(_taken, [&](int other) {
      // The slot may have held another piece before, and bits that named it must not pass to the
      // new one.
      _waitsFor[other] &= ~Bit(slot);
      if (Waits(piece, stock, *_pieces[other], _stockOf[other])) _waitsFor[slot] |= Bit(other);
      if (Waits(*_pieces[other], _stockOf[other], piece, stock)) _waitsFor[other] |= Bit(slot);
    });
    _stockOf[slot] = static_cast<std::uint8_t>(stock);
    _taken |= Bit(slot);
  }

  // Nothing when vehicles wait in a circle.
  std::optional<Verdict> Judge() const {
    Verdict verdict;
    Mask first = 0;
    int chain = 0;
    for (Mask left = _taken; left != 0; ++chain) {
      Mask wave = 0;
      // A wave is every vehicle that waits for nobody still left. Taking out wave after wave plays
      // the level through, and an empty wave means a circle.
      ForEach(left, [&](int slot) { wave |= (_waitsFor[slot] & left) == 0 ? Bit(slot) : 0; });
      if (wave == 0) return std::nullopt;
      const int extra = std::popcount(wave) - _recipe->free;
      // With 3 free wanted, a first wave of 5 costs 2.5 * 2 = 5, and so does a first wave of 1. A
      // later wave of 5 costs 0.5 * 2 = 1, and a later small one nothing.
      verdict.cost += chain == 0 ? kPerExtraFreeCar * std::abs(extra) : kPerCrowdedWave * std::max(extra, 0);
      if (chain == 0) first = wave;
      left &= ~wave;
    }
    verdict.cost += kPerChainLink * std::abs(chain - _recipe->chain);

    Mask awaited = 0;
    ForEach(_taken, [&](int slot) { awaited |= _waitsFor[slot]; });
    verdict.cost += kPerBystander * std::popcount(first & ~awaited);
    JudgeStocks(verdict, awaited);
    JudgeWays(verdict);
    return verdict;
  }

  std::vector<Tile> Tiles() const {
    std::vector<Tile> tiles;
    ForEach(_taken, [&](int slot) { std::ranges::copy(_pieces[slot]->tiles, std::back_inserter(tiles)); });
    return tiles;
  }

 private:
  Mask Of(size_t stock) const {
    Mask mask = 0;
    ForEach(_taken, [&](int slot) { mask |= _stockOf[slot] == stock ? Bit(slot) : 0; });
    return mask;
  }

  // A piece waits if its stock has to wait for the other's, or if the other's body stands in its
  // way.
  bool Waits(const Piece& piece, size_t stock, const Piece& other, size_t otherStock) const {
    return _stocks[stock].waitsFor == otherStock || (piece.way & other.body).any();
  }

  void JudgeStocks(Verdict& verdict, Mask awaited) const {
    const int missingCars = _stocks.front().wanted - std::popcount(Of(0));
    verdict.cost += kPerMissingCar * missingCars;
    // Integer division: below 15 vehicles no car may be missing, at 30 two may.
    verdict.isComplete = missingCars <= _recipe->vehicles / 15;
    for (size_t stock = 1; stock < _stocks.size(); ++stock) {
      const Mask specials = Of(stock);
      const int missing = _stocks[stock].wanted - std::popcount(specials);
      // True also when none of the stock is laid yet, so a first special saves this cost too once
      // somebody waits for it.
      int idle = (specials & awaited) == 0;
      ForEach(specials, [&](int slot) { idle += HasIdleStones(slot); });
      verdict.cost += kPerMissingSpecial * missing + kPerIdleElement * idle;
      verdict.isComplete &= missing == 0 && idle == 0;
    }
  }

  // Stones are idle when no other vehicle's way crosses them. A piece without stones is never idle
  // here.
  bool HasIdleStones(int bulldozer) const {
    const CellSet& stones = _pieces[bulldozer]->stones;
    bool isIdle = stones.any();
    if (isIdle) ForEach(_taken & ~Bit(bulldozer), [&](int slot) { isIdle &= (_pieces[slot]->way & stones).none(); });
    return isIdle;
  }

  void JudgeWays(Verdict& verdict) const {
    std::array<int, kShareByTurns.size()> byTurns{};
    std::array<int, std::numeric_limits<unsigned>::digits> users{};
    ForEach(_taken, [&](int slot) {
      const Piece& piece = *_pieces[slot];
      ++byTurns[std::min<size_t>(piece.turns, byTurns.size() - 1)];
      ForEach(piece.passages, [&](int passage) { ++users[passage]; });
      if (piece.length < kShortWay) verdict.cost += kPerShortWay;
    });
    for (size_t turns = 0; turns < byTurns.size(); ++turns) {
      verdict.cost += kPerOddArrow * std::abs(byTurns[turns] - kShareByTurns[turns] * _recipe->vehicles);
    }
    // Three users are aimed for on larger boards, but two are enough to be complete.
    const int wanted = _recipe->vehicles < 20 ? 2 : 3;
    for (size_t passage = 0; passage < _passages; ++passage) {
      verdict.cost += kPerIdleElement * std::max(wanted - users[passage], 0);
      verdict.isComplete &= users[passage] >= 2;
    }
  }

  std::span<const Stock> _stocks;
  size_t _passages;
  const Recipe* _recipe;
  Mask _taken = 0;
  std::array<const Piece*, kSlots> _pieces{};
  std::array<Mask, kSlots> _waitsFor{};  // May name slots that are not taken.
  std::array<std::uint8_t, kSlots> _stockOf{};
};

}  // namespace

std::optional<std::vector<Tile>> Park(std::span<const Stock> stocks, size_t passages, const Recipe& recipe, Rng& rng) {
  const auto isShort = [](const Stock& stock) { return stock.wanted < 1 || std::ssize(stock.pieces) < stock.wanted; };
  if (std::ranges::any_of(stocks, isShort)) return std::nullopt;

  Layout layout(stocks, passages, recipe);
  // An empty layout has no circle, so there is always a verdict to take.
  Verdict verdict = *layout.Judge();
  const int steps = kStepsPerVehicle * recipe.vehicles;
  for (int step = 0; step < steps; ++step) {
    // Three steps in four try stock 0, the plain cars. The rest pick among all stocks, stock 0
    // included.
    const size_t stock = rng.Chance(kSpecialChance) ? rng.Range(0, static_cast<int>(stocks.size())) : 0;
    Layout trial = layout;
    trial.Put(rng.Pick(stocks[stock].pieces), stock, rng);
    const std::optional<Verdict> next = trial.Judge();
    const float temperature = Lerp(kFirstTemperature, kLastTemperature, static_cast<float>(step) / steps);
    // A cheaper or equal trial gives 1 or more. One that costs 3 more gives exp(-1), about 0.37,
    // at the start and next to nothing at the end.
    if (next && rng.Chance(std::exp((verdict.cost - next->cost) / temperature))) {
      layout = trial;
      verdict = *next;
    }
  }
  return verdict.isComplete ? std::optional(layout.Tiles()) : std::nullopt;
}

}  // namespace lark::tools::levels
