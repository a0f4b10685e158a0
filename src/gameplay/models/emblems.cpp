/*
 * Keeps one table that pairs each colour with a flat shape, and answers from it by index or by
 * name. The meshes are white and the colour is handed out separately, so it is for the caller to
 * apply it.
 */
#include "gameplay/models/emblems.h"

#include <algorithm>
#include <array>

#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

struct Emblem {
  Emblem(std::string_view name, Color color, Outline shape)
      : name(name), color(color), model([shape](MeshBuilder& b) { b.Flat(Vec3(0), shape, Unlit(kWhite)); }) {}

  std::string_view name;
  Color color;
  Model model;
};

Outline Heart() {
  Outline heart = ArcOutline({0.46f, 0.32f}, 0.52f, -40, 150, 5);
  // Starts almost where the right lobe ended, near (0, 0.58), so its first point is left out
  // below.
  const Outline left = ArcOutline({-0.46f, 0.32f}, 0.52f, 30, 220, 5);
  heart.insert(heart.end(), left.begin() + 1, left.end());
  heart.emplace_back(0, -0.95f);
  return heart;
}

// The last two have no name, so they can be reached by index alone.
const std::array<Emblem, kEmblemCount> kEmblems = {{
    {"red", palette::kRed, {{0, 1.1f}, {-0.9f, 0}, {0, -1.1f}, {0.9f, 0}}},
    {"purple", palette::kPurple, StarOutline(1.1f, 0.52f)},
    {"blue", palette::kBlue, EllipseOutline(Vec2(1.7f), 12)},
    {"pink", palette::kPink, Heart()},
    {{}, palette::kTeal, {{0, 1}, {-1, -0.7f}, {1, -0.7f}}},
    {{}, palette::kOrange, RoundedRectOutline(Vec2(1.5f), 0.2f, 1)},
}};

const Emblem& At(int index) { return kEmblems.at(static_cast<size_t>(index) % kEmblems.size()); }

}  // namespace

Color EmblemColor(int index) { return At(index).color; }

const MeshPtr& EmblemMesh(int index) { return At(index).model.Get(); }

std::optional<int> FindEmblem(std::string_view color) {
  const auto found = std::ranges::find(kEmblems, color, &Emblem::name);
  // An empty string would match the first unnamed emblem, so it is turned away here.
  if (color.empty() || found == kEmblems.end()) return std::nullopt;
  return static_cast<int>(found - kEmblems.begin());
}

}  // namespace lark::gameplay
