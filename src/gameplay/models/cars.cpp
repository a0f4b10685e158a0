/*
 * Models the ordinary vehicles from shared parts and hands out their meshes by skin and paint. A
 * row of the skin table joins a shape, a trim and a pattern with several paints, and every paint
 * becomes one car model and one truck model. The table is turned into models once, on the first
 * request, and is then looked up by the skin's distance from DefaultVehicle01. A paint number past
 * the end of a skin's list wraps round, so callers can simply count upwards.
 */
#include "gameplay/models/cars.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/vehicle_parts.h"

namespace lark::gameplay {
namespace {

using namespace palette;

// A paint is pale if even its lowest channel is above this. 0xf4f7ff is, so its red trim goes
// under the arrow, while 0xffcb2e has little blue and keeps its own colour there.
constexpr float kPale = 0.8f;

enum class Pattern { Plain, Stripes, Band, Chequers };

struct Livery {
  Color paint;
  Color trim;
  Pattern pattern;

  // What lies under the white arrow, which would be lost on a pale paint.
  Color Backing() const { return std::min({paint.r, paint.g, paint.b}) > kPale ? trim : paint; }
  Color Roof() const { return Lerp(Backing(), kWhite, 0.14f); }
};

using Shape = void (*)(MeshBuilder&, const Livery&);

// The livery's pattern, on the deck between `tail` and `nose`.
void Decorate(MeshBuilder& b, const Livery& livery, float nose, float tail) {
  // Just above the deck, so that the two surfaces do not flicker through each other.
  constexpr float kHeight = kDeckHeight + 0.015f;
  switch (livery.pattern) {
    case Pattern::Plain:
      break;
    case Pattern::Stripes:
      // From 3.03 to -3.03, as on the saloon, this gives a centre of 0 and a length of 6.06.
      b.Mirrored([&] { b.Rect({0.27f, kHeight, (nose + tail) / 2}, {0.34f, nose - tail}, livery.trim); });
      break;
    case Pattern::Band:
      // Half an outline, from nose to tail, which widens to 0.75 and narrows again.
      b.Flat({0, kHeight, 0}, Symmetric({{0.3f, nose}, {0.75f, nose - 1.3f}, {0.5f, tail}}), livery.trim);
      break;
    case Pattern::Chequers:
      for (int i = 0; i < 5; ++i) {
        // Five squares from x = -0.88 to 0.88, alternately 0.55 and 0.99 behind the nose. The step
        // equals the side, so they meet at their corners.
        b.Rect({0.44f * (i - 2), kHeight, nose - 0.55f - 0.44f * (i % 2)}, Vec2(0.44f), livery.trim);
      }
      break;
  }
}

void Saloon(MeshBuilder& b, const Livery& livery) {
  // The hull reaches 3.35 either way, but the pattern below stops at 3.03, short of the rounded
  // ends. The other shapes keep a similar margin, which has to be adjusted along with the outline.
  Hull(b, RoundedRectOutline({2 * kCarHalfWidth, 6.7f}, 1.05f, 3), livery.paint);
  Cabin(b, -0.2f, {2.55f, 4.2f}, livery.Roof(), 0.68f);
  Wheels(b, {2, -1.95f});
  Headlights(b, 0.8f, 2.82f);
  TailLights(b, 0.75f, -2.92f);
  Mirrors(b, 1.2f, livery.paint);
  Decorate(b, livery, 3.03f, -3.03f);
}

void OffRoader(MeshBuilder& b, const Livery& livery) {
  Hull(b, RoundedRectOutline({2 * kCarHalfWidth - 0.1f, 6.1f}, 0.35f, 1), livery.paint);
  Cabin(b, -0.55f, {2.6f, 4.3f}, livery.Roof(), 0.8f);
  Wheels(b, {1.9f, -1.8f}, kCarHalfWidth + 0.14f, 0.76f);
  Headlights(b, 0.85f, 2.6f);
  b.Box({0, 0.5f, 3.2f}, {2.6f, 0.6f, 0.4f}, kSteel);
  b.Rod({0, 1.2f, -2.9f}, {0, 1.2f, -3.5f}, 0.85f, kTyre);
  Decorate(b, livery, 2.73f, -2.7f);
}

void Racer(MeshBuilder& b, const Livery& livery) {
  // Points run from nose to tail along one side, and Symmetric supplies the other. The width
  // swells at both axles and is drawn in at the middle.
  Hull(b, Symmetric({{0.6f, 3.45f}, {1.35f, 3}, {1.6f, 2}, {1.5f, 0}, {1.66f, -2}, {1.35f, -3.2f}}), livery.paint);
  Cabin(b, -0.15f, {2.35f, 4.1f}, livery.Roof(), 0.58f);
  Wheels(b, {1.95f, -1.9f});
  Headlights(b, 0.8f, 2.7f);
  b.Box({0, kDeckHeight, -3.05f}, {3.5f, 0.55f, 0.7f}, kInk, {.top = Gloss(livery.trim)});
  Mirrors(b, 1.1f, livery.paint, 1.5f);
  Decorate(b, livery, 3.12f, -2.8f);
}

void Coupe(MeshBuilder& b, const Livery& livery) {
  Hull(b,
       Symmetric({{0.45f, 3.35f},
                  {1.2f, 3.05f},
                  {1.55f, 2.1f},
                  {1.45f, 0.4f},
                  {1.72f, -1.7f},
                  {1.4f, -2.9f},
                  {0.55f, -3.35f}}),
       livery.paint);
  Cabin(b, -0.35f, {2.35f, 4.3f}, livery.Roof(), 0.58f);
  Wheels(b, {1.95f, -1.75f}, kCarHalfWidth - 0.05f);
  b.Mirrored([&] { b.Dome({0.95f, 1.2f, 2.55f}, {0.85f, 0.4f, 1.05f}, Unlit(Rgb(0xfffbd0)), 7); });
  TailLights(b, 0.45f, -2.85f);
  Decorate(b, livery, 3.03f, -2.7f);
}

void Runabout(MeshBuilder& b, const Livery& livery) {
  Hull(b, RoundedRectOutline({2 * kCarHalfWidth, 5.9f}, 1.3f, 3), livery.paint);
  Cabin(b, -0.45f, {2.6f, 3.8f}, livery.Roof(), 0.76f);
  Wheels(b, {1.8f, -1.8f}, kCarHalfWidth, 0.56f);
  Headlights(b, 0.85f, 2.3f);
  for (const float z : {3.0f, -3.0f}) b.Box({0, 0.45f, z}, {2.1f, 0.4f, 0.4f}, kSteel);
  Mirrors(b, 1.05f, livery.trim);
  Decorate(b, livery, 2.63f, -2.6f);
}

void Supercar(MeshBuilder& b, const Livery& livery) {
  Hull(b, Symmetric({{0, 3.5f}, {1.5f, 2.85f}, {1.62f, 1.3f}, {1.4f, 0.3f}, {1.75f, -1.3f}, {1.6f, -3.3f}}),
       livery.paint);
  Cabin(b, 0, {2.3f, 4.3f}, livery.Roof(), 0.54f);
  Wheels(b, {1.9f, -2});
  b.Mirrored([&] {
    // Twice as far above the deck as the pattern, so that a stripe or band cannot cover the
    // lights. The dark slats further down use the same height.
    b.Flat({0, kDeckHeight + 0.03f, 0}, {{0.5f, 2.95f}, {1.25f, 2.65f}, {1.25f, 2.15f}}, Unlit(Rgb(0xfffbd0)));
    b.Box({1.35f, kDeckHeight, -2.75f}, {0.3f, 0.6f, 1.4f}, Gloss(livery.trim),
          {.taper = {1, 0.5f}, .lean = {0.15f, -0.35f}});
  });
  for (const float z : {-2.4f, -2.75f}) b.Rect({0, kDeckHeight + 0.03f, z}, {1.7f, 0.18f}, kInk);
  Decorate(b, livery, 3.05f, -2.95f);
}

void Truck(MeshBuilder& b, const Livery& livery) {
  TruckCab(b, 5.5f, livery.paint);
  b.Box({0, kSillHeight, 2.3f}, {2, 0.7f, 1}, kTyre);
  // The height is what remains above 0.7, so the top comes out at exactly kTruckRoofHeight, where
  // the arrow goes.
  b.Box({0, 0.7f, -1.8f}, {3.5f, kTruckRoofHeight - 0.7f, 8.1f}, kPaper,
        {.round = 0.3f, .steps = 1, .bevel = 0.22f, .top = Gloss(kPaper)});
  // The trim shows on a truck only through this panel, and only if the paint is pale. The livery's
  // pattern is not used.
  b.Flat({0, kTruckRoofHeight + 0.02f, -1.8f}, RoundedRectOutline({2.85f, 7.3f}, 0.35f, 1), livery.Backing());
  for (const float z : {1.35f, -4.35f, -4.95f}) {
    b.Rect({0, kTruckRoofHeight + 0.04f, z}, {2.3f, 0.22f}, Lerp(livery.paint, kWhite, 0.45f));
  }
  Wheels(b, {0.6f, -3.1f, -4.6f}, 1.74f);
  b.Shadow({0, 0.8f, -1.8f}, {3.6f, 8.1f});
}

// One row of the table: every paint in it shares the shape, trim and pattern.
struct Skin {
  Shape shape;
  std::vector<Color> paints;
  Color trim;
  Pattern pattern;
};

// Both lists have one model for each paint of the skin, in the same order.
struct SkinModels {
  std::vector<Model> cars, trucks;
};

// In the order of PoolObjectType.
std::vector<Skin> Skins() {
  const Color night = Rgb(0x39456e);
  return {
      {Saloon, {kRed, kGold, kBlue, kGreen, kPurple, kOrange, kTeal}, kPaper, Pattern::Plain},
      {Saloon, {Rgb(0xffcb2e)}, kInk, Pattern::Chequers},
      {Saloon, {kRose, kMint, kLilac, kSky, kPeach}, kWhite, Pattern::Stripes},
      {OffRoader, {Rgb(0x6aa843), Rgb(0xe0b96a), Rgb(0xc9703a)}, kPaper, Pattern::Plain},
      {OffRoader, {kOrange, kTeal, kRed}, kSand, Pattern::Band},
      {OffRoader, {Rgb(0xeaf4ff), kSky}, kBlue, Pattern::Stripes},
      {Racer, {kRed, kBlue, kOrange}, kWhite, Pattern::Stripes},
      {Racer, {kLime, kLemon, kMint}, night, Pattern::Band},
      {Racer, {kPurple, kPink}, kLemon, Pattern::Chequers},
      {Coupe, {Rgb(0xd5dcec), kRed, kGold}, kInk, Pattern::Plain},
      {Coupe, {Rgb(0x8fd4ff)}, kOrange, Pattern::Band},
      {Coupe, {kPink, kTeal, kPurple}, kWhite, Pattern::Stripes},
      {Runabout, {kRed, kBlue, Rgb(0x1f9e63)}, kPaper, Pattern::Stripes},
      {Runabout, {kGold, kOrange, kLime}, night, Pattern::Chequers},
      {Runabout, {kMint, kSky, kLemon}, kPink, Pattern::Band},
      {Supercar, {kOrange, kLime, kGold}, kInk, Pattern::Plain},
      {Supercar, {Rgb(0xf4f7ff)}, kRed, Pattern::Stripes},
      {Supercar, {Rgb(0xffc933)}, night, Pattern::Band},
  };
}

const SkinModels& ModelsOf(PoolObjectType skin) {
  // Built on the first call and kept from then on, so the references handed out stay valid.
  static const std::vector<SkinModels> all = [] {
    std::vector<SkinModels> models;
    for (const Skin& row : Skins()) {
      SkinModels& entry = models.emplace_back();
      for (const Color& paint : row.paints) {
        const Livery livery{paint, row.trim, row.pattern};
        // Livery and shape are captured by value, since the rows are gone once this loop ends.
        entry.cars.emplace_back([livery, shape = row.shape](MeshBuilder& b) { shape(b, livery); });
        entry.trucks.emplace_back([livery](MeshBuilder& b) { Truck(b, livery); });
      }
    }
    return models;
  }();
  // The skins must be consecutive in the enum and match the rows one for one. A skin outside the
  // table makes at() throw.
  return all.at(static_cast<int>(skin) - static_cast<int>(PoolObjectType::DefaultVehicle01));
}

// One counter for all skins, so the paint a car gets depends on how many cars of any skin were
// built before it. At a count of 7, a skin with three paints gives its second, as 7 % 3 = 1.
struct NextPaint {
  int car = 0;
};

// Few, since each paint in use is a draw call.
constexpr int kTruckPaints = 3;

}  // namespace

MeshRenderer& BuildCarBody(Node& visual, PoolObjectType skin) {
  return AddMesh(visual, "Body", CarMesh(skin, RunState<NextPaint>().car++));
}

MeshPtr CarMesh(PoolObjectType skin, int paint) {
  const std::vector<Model>& cars = ModelsOf(skin).cars;
  return cars[paint % cars.size()].Get();
}

MeshPtr TruckMesh(PoolObjectType skin, int paint) {
  const std::vector<Model>& trucks = ModelsOf(skin).trucks;
  // The second remainder is for skins with fewer than three paints. Paint 5 becomes 2, which is
  // the third paint of a long list but wraps to 0 where there is just one.
  return trucks[paint % kTruckPaints % trucks.size()].Get();
}

}  // namespace lark::gameplay
