/*
 * Makes the trails that vehicles leave behind and adds them to the pool's table. Two parts do the
 * work: Ribbon adds a streak that follows the node, and Strewn describes particles that are
 * dropped along the way. The skin functions mix these and return node builders that hold their own
 * copies of the colours, so one builder can dress many nodes. AddTrailRows then numbers the skins
 * by their place in its list.
 */
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/scenery.h"

// A trail sits at its vehicle's pivot, turned half round, so +z points backwards. Everything is laid by distance
// driven: a trail that is shown on a standing vehicle leaves nothing.
namespace lark::gameplay {
namespace {

using namespace palette;

constexpr Vec3 kTail{0, 0.7f, 2.9f};
constexpr float kRibbonHeight = 0.2f;

// The last colour is added again at zero alpha, so a ribbon fades out in its own hue: lemon and
// gold become lemon, gold, clear gold. `colors` must not be empty, since its last entry is read.
// It is taken by value, so the list kept in a builder does not grow with each use.
void Ribbon(Node& trail, float x, float width, float endWidth, std::vector<Color> colors) {
  colors.push_back(colors.back().WithAlpha(0));
  trail.AddChild("Ribbon")
      .SetLocalPosition({x, kRibbonHeight, kTail.z})
      .Add<TrailRenderer>(TrailSettings{.seconds = 0.38f,
                                        .width = width,
                                        .endWidth = endWidth,
                                        .colors = std::move(colors),
                                        .sorting = {.order = -2}});
}

// The rate counts by distance, and world space leaves the particles where they fell instead of
// towing them along. A `size` of 2 gives particles between 1.3 and 2. The order is one above the
// ribbons', which sets how the two layer in a comet.
ParticleSettings Strewn(Sprite sprite, std::vector<Color> colors, float size, float perUnit) {
  return {.sprite = sprite,
          .colors = std::move(colors),
          .ratePerUnit = perUnit,
          .loop = true,
          .lifetime = {0.4f, 0.75f},
          .area = {1.8f, 0.4f, 0},
          .axes = {1, 0, 1},
          .speed = {1, 4},
          .drag = 2,
          .worldSpace = true,
          .size = {size * 0.65f, size},
          .endSize = 0.35f,
          .rotation = {-35, 35},
          .spin = {-90, 90},
          .sorting = {.order = -1}};
}

// At the usual rate, ten units of road get about 9 particles; the confetti skin asks for 2.6 a
// unit and gets about 26, each less than half as large.
void Strew(Node& trail, Sprite sprite, std::vector<Color> colors, float size, float perUnit = 0.9f) {
  AddParticles(trail, "Particles", Strewn(sprite, std::move(colors), size, perUnit), kTail);
}

void Smoke(Node& trail, std::vector<Color> colors) {
  // Starts from the strewn settings and changes only how a puff ends: it swells while it fades,
  // where the others shrink.
  ParticleSettings smoke = Strewn("particles/puff", std::move(colors), 1.7f, 1.1f);
  smoke.endSize = 1.7f;
  smoke.fadeOut = 0.7f;
  AddParticles(trail, "Smoke", smoke, kTail);
}

NodeBuilder SmokeTrail(std::vector<Color> colors) {
  return [=](Node& trail) { Smoke(trail, colors); };
}

// The builder keeps the `sprite` pointer, not the text, so pass a string that outlives it, such as
// a literal.
NodeBuilder StrewnTrail(const char* sprite, std::vector<Color> colors) {
  return [=](Node& trail) { Strew(trail, sprite, colors, 2); };
}

NodeBuilder NeonTrail(Color head, Color tail) {
  return [=](Node& trail) {
    for (const float x : {-0.95f, 0.95f}) {
      Ribbon(trail, x, 1.2f, 0.5f, {head.WithAlpha(0.85f), tail.WithAlpha(0.7f)});
      Ribbon(trail, x, 0.35f, 0.1f, {kWhite, kWhite});
    }
  };
}

// A broad streak with things flying off it.
NodeBuilder CometTrail(std::vector<Color> streak, const char* sprite, std::vector<Color> colors) {
  return [=](Node& trail) {
    Ribbon(trail, 0, 2.8f, 0.6f, streak);
    Strew(trail, sprite, colors, 1.9f, 0.7f);
  };
}

void RainbowTrail(Node& trail) {
  // Six bands 0.5 apart run from -1.25 to 1.25, centred on the vehicle. Each is 0.52 wide from end
  // to end, so neighbours overlap by 0.02 and no gap opens along the trail.
  float x = -1.25f;
  for (const Color& band : {kRed, kOrange, kLemon, kLime, kSky, kPurple}) {
    Ribbon(trail, x, 0.52f, 0.52f, {band, band, band});
    x += 0.5f;
  }
}

// Worn, 1.5 above the pivot, by a vehicle that has been in a stop.
void StopTrail(Node& trail) {
  // With the trail worn 1.5 up, -0.3 puts the streaks 1.2 above the vehicle's pivot. They lie
  // towards -z, the opposite sign to the ribbons above.
  for (const float x : {-1.0f, 1.0f}) {
    trail.AddChild("Streak")
        .SetLocalPosition({x, -0.3f, -kTail.z})
        .Add<TrailRenderer>(
            TrailSettings{.seconds = 0.3f, .width = 0.7f, .endWidth = 0.2f, .colors = {kRed, kCoral.WithAlpha(0)}});
  }
}

}  // namespace

void AddTrailRows(PoolData& rows) {
  // Six groups of three: exhaust, turbo, rainbow, elements, disco and spring.
  const NodeBuilder skins[] = {
      [](Node&) {},
      SmokeTrail({kWhite}),
      SmokeTrail({kRose, kSky, kLemon, kMint}),
      NeonTrail(kSky, kBlue),
      NeonTrail(kPink, kPurple),
      NeonTrail(kLime, kTeal),
      RainbowTrail,
      CometTrail({kLemon, kGold}, "particles/sparkle", {kWhite, kLemon}),
      CometTrail({kPink, kPurple, kInk}, "particles/star", {kWhite, kLemon, kSky}),
      CometTrail({kLilac, kPurple}, "particles/bolt", {kLemon, kWhite}),
      CometTrail({kWhite, kSky}, "particles/snowflake", {kWhite}),
      CometTrail({kLemon, kOrange, kRed}, "particles/flame", {kLemon, kOrange, kGold}),
      StrewnTrail("particles/heart", {kRed, kPink, kRose}),
      StrewnTrail("particles/note", {kLemon, kMint, kRose, kWhite}),
      [](Node& trail) { Strew(trail, "particles/confetti", {kCoral, kLemon, kLime, kSky, kLilac}, 0.9f, 2.6f); },
      StrewnTrail("particles/leaf", {kLime, kGreen, kOrange, kGold}),
      StrewnTrail("particles/flower", {kRose, kWhite, kLilac}),
      StrewnTrail("particles/bubble", {kWhite, kSky, kMint}),
  };
  // The place in the list is the skin's number: the rainbow, seventh in the list, becomes Trail0 +
  // 6. Putting a skin in the middle renumbers those after it, and the enum needs as many values in
  // a row from Trail0 as there are skins. The first skin is empty but still takes its row.
  int index = 0;
  for (const NodeBuilder& skin : skins) rows.push_back({PoolObjectType::Trail0 + index++, skin});
  rows.push_back({PoolObjectType::StopTrail, StopTrail});
}

}  // namespace lark::gameplay
