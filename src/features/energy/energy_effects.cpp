/*
 * Makes two endless decorations, each inside a masked window that lets touches through. The shine
 * tweens a slanted band across its window and starts over whenever it is enabled. The bolts are a
 * fixed grid on a sheet that moves by less than one tile and then wraps.
 */
#include "features/energy/energy_effects.h"

#include "engine/core/time.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr float kTile = 170;

class Shine final : public UiComponent {
 public:
  Shine(Node& band, float startDelay) : _band(band), _startDelay(startDelay) {}

 private:
  void OnEnable() override {
    // The extra 0.4 of the height makes room for the band's slant beyond the edge. A window of 400
    // by 200 sweeps from -280 to 280.
    const Vec3 end{GetRect().Width() / 2 + GetRect().Height() * 0.4f, 0, 0};
    _sweeping = Tween(this).Unscaled().StartAfter(_startDelay).MoveLocal(_band, end, 0.7f).From(-end);
    _sweeping.Ease(Ease::InOutQuad).Wait(2.2f).Then([] {}).Loop();
  }
  void OnDisable() override { _sweeping.Kill(); }

  Node& _band;
  float _startDelay;
  Tween _sweeping;
};

class Scroller final : public Component {
 public:
  explicit Scroller(Vec2 speed) : _speed(speed) {}

 private:
  void Update() override {
    // The grid repeats every tile, so dropping whole tiles cannot be seen: 1.02 becomes 0.02, and
    // for a negative speed -0.02 becomes 0.98.
    _offset = glm::fract(_offset + _speed * Time::Delta());
    GetNode().SetLocalPosition(Vec3(_offset * kTile, 0));
  }

  Vec2 _speed;
  Vec2 _offset{0};
};

RectTransform& AddWindow(UiParent parent, std::string name, const Place& place) {
  RectTransform& window = AddRect(parent, std::move(name), place);
  window.GetNode().Add<Mask>();
  window.GetNode().Add<CanvasGroup>().blocksTouches = false;
  return window;
}

}  // namespace

void AddShine(UiParent parent, const Place& place, float startDelay) {
  RectTransform& window = AddWindow(parent, "Shine", place);
  Node& band = AddImage(window, {}, {.size = {70, window.Height() * 1.4f}}, kWhite.WithAlpha(0.4f)).GetNode();
  band.SetLocalEuler({0, 0, -22});
  window.GetNode().Add<Shine>(band, startDelay);
}

void AddScrollingBolts(UiParent parent, const Place& place, Vec2 scrollSpeed) {
  RectTransform& window = AddWindow(parent, "Pattern", place);
  RectTransform& sheet = AddRect(window, "Sheet");
  sheet.GetNode().Add<Scroller>(scrollSpeed);
  const glm::ivec2 reach = glm::ceil(window.Size() / (2 * kTile));
  // The sheet shifts by up to one tile towards positive, so one more row and column start on the
  // negative side. A width of 500 gives a reach of 2 and columns -3 to 2. The size is read once,
  // so a window that grows later gets no more bolts.
  for (int y = -reach.y - 1; y <= reach.y; ++y) {
    for (int x = -reach.x - 1; x <= reach.x; ++x) {
      AddImage(sheet, "particles/bolt", {.at = Vec2(x, y) * kTile, .size = Vec2(84)}, kWhite.WithAlpha(0.13f));
    }
  }
}

}  // namespace lark::features
