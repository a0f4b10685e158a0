/*
 * Builds the gift box from a glow, reward tiles, a body and a lid, and registers the clips that
 * move them with one Animator. "SagaFall" runs on into the looping "SagaIdle", while each opening
 * runs on into a looping state of its own that keeps the rewards hovering. Play starts a clip and,
 * for the two closed states, first undoes what an opening left behind. SetRewards should come
 * before an opening, since the clips only reveal the tiles and do not fill them.
 */
#include "menu/saga/saga_chest_view.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/kit.h"

namespace lark::menu {
namespace {

constexpr float kFallHeight = 900;
constexpr float kFallSeconds = 0.55f;
// The last key of an opening stands at 1.1 seconds, so the finished pose holds for 0.2 more before
// the hovering state takes over.
constexpr float kOpenSeconds = 1.3f;
constexpr float kRewardRise = 0.62f;  // Of the box's size.

}  // namespace

SagaChestView& SagaChestView::Create(UiParent parent, float size, const Place& place) {
  return AddRect(parent, "SagaChest", kit::Sized(place, Vec2(size))).GetNode().Add<SagaChestView>(size);
}

void SagaChestView::OnAttached() {
  UiComponent::OnAttached();
  const float s = _size;
  _glow = &kit::Glow(*this, {.at = {0, s * 0.1f}, .size = Vec2(s * 1.8f)}).GetNode();
  _glow->SetActive(false);
  // The tiles must exist before AddOpening runs, because it binds its clips to them by slot.
  for (int slot = 0; slot < kRewardSlots; ++slot) {
    auto& tile = RewardTile(*this, TileBacking::None, {.size = Vec2(s * 0.5f)});
    tile.GetNode().SetActive(false);
    _rewards.push_back(&tile);
  }
  // The pivot sits near the bottom edge, so squashing and stretching leave the box standing on its
  // ground instead of shrinking about its middle.
  _box = &AddRect(*this, "Box", {.anchor = Anchor::Fill, .pivot = Vec2(0.5f, 0.05f)});
  AddImage(*_box, "saga/gift_box", Stretch()).SetBlocksTouches(false);
  _lid = &AddRect(*_box, "Lid", {.anchor = Anchor::Fill, .pivot = Vec2(0.5f, 0.6f)}).GetNode();
  _lidImage = &AddImage(*_lid, "saga/gift_box_lid", Stretch()).SetBlocksTouches(false);

  const Clip::Keys rest{{0, 1}};
  _animator = &GetNode().Add<Animator>();
  // The box breathes and the lid rocks for 1.1 seconds, then both rest until 2.6, which gives a
  // pause of 1.5 seconds in each loop.
  _animator->AddDefault("SagaIdle")
      .Scale(_box, {{0, 1}, {0.5f, {1.05f, 0.95f}, Ease::InOutSine}, {1.1f, 1, Ease::InOutSine}, {2.6f, 1}})
      .Rotate(_lid, {{0, 0}, {0.4f, {0, 0, 6}}, {0.8f, {0, 0, -4}}, {1.1f, 0}, {2.6f, 0}})
      .Loop();
  // Lands at 0.55 seconds, is squashed flattest at 0.67 and has its shape back at 1.0.
  _animator->Add("SagaFall")
      .Move(_box, {{0, {0, kFallHeight, 0}}, {kFallSeconds, {0, 0, 0}, Ease::InQuad}, {kFallSeconds + 0.3f, {0, 0, 0}}})
      .Scale(_box, {{0, {0.8f, 1.2f}},
                    {kFallSeconds, {1, 1}},
                    {kFallSeconds + 0.12f, {1.25f, 0.75f}},
                    {kFallSeconds + 0.45f, 1, Ease::OutBack}})
      .Then("SagaIdle");
  AddOpening("Collect", 1);
  AddOpening("Collect2", 2);
}

// The lid springs off and spins away, the box heaves, and the rewards rise to stand over it, where they stay.
void SagaChestView::AddOpening(std::string name, int count) {
  const float s = _size;
  // "Collect" runs on into "Opened1" and "Collect2" into "Opened2", since each has to hold a
  // different number of tiles.
  const std::string opened = "Opened" + std::to_string(count);
  Clip& clip = _animator->Add(std::move(name));
  clip.Scale(_box, {{0, 1}, {0.15f, {1.2f, 0.8f}}, {0.35f, {0.9f, 1.1f}}, {0.7f, 1, Ease::OutBack}})
      .Move(_lid, {{0, {0, 0, 0}},
                   {0.2f, {0, 0, 0}},
                   {0.7f, {s * 0.55f, s * 0.5f, 0}, Ease::OutQuad},
                   {1.1f, {s * 0.9f, -s * 0.2f, 0}, Ease::InQuad}})
      .Rotate(_lid, {{0, 0}, {0.2f, 0}, {1.1f, {0, 0, -120}}})
      .Fade(*_lidImage, {{0, 1}, {0.8f, 1}, {1.1f, 0}})
      .Show(*_glow, {{0, false}, {0.25f, true}})
      .Scale(*_glow, {{0, 0}, {0.25f, 0}, {0.6f, 1, Ease::OutBack}})
      .Lasts(kOpenSeconds)
      .Then(opened);
  Clip& rest = _animator->Add(opened);
  rest.Show(*_lid, {{0, false}}).Show(*_glow, {{0, true}}).Loop().Lasts(2);
  for (int slot = 0; slot < count; ++slot) {
    Node& tile = _rewards.at(slot)->GetNode();
    // A single reward stands over the middle, two stand to either side. For a box of 520 the
    // height is 322.4 and the pair stands at x -156 and 156.
    const Vec3 top{count == 1 ? 0 : (slot == 0 ? -s * 0.3f : s * 0.3f), s * kRewardRise, 0};
    clip.Show(tile, {{0, false}, {0.25f, true}})
        .Move(tile, {{0, {0, 0, 0}}, {0.25f, {0, 0, 0}}, {0.75f, top, Ease::OutBack}})
        .Scale(tile, {{0, 0.2f}, {0.25f, 0.2f}, {0.75f, 1.3f, Ease::OutBack}});
    // Starts and ends at the spot and scale where the opening left the tile, so neither the change
    // of state nor the loop makes it jump. A box of 520 lets it bob by 20.8.
    rest.Show(tile, {{0, true}})
        .Move(tile, {{0, top}, {1, top + Vec3(0, s * 0.04f, 0), Ease::InOutSine}, {2, top, Ease::InOutSine}})
        .Scale(tile, {{0, 1.3f}});
  }
}

float SagaChestView::Play(std::string_view state) {
  // The openings skip this reset. "Collect" moves only the first tile, so played straight after
  // "Collect2" it would leave the second one standing.
  if (state == "SagaIdle" || state == "SagaFall") {
    // Whatever an opening left, the box stands whole again.
    for (RewardTileView* tile : _rewards) tile->GetNode().SetActive(false);
    _glow->SetActive(false);
    _lid->SetActive(true);
    _lid->SetLocalPosition({0, 0, 0});
    _lid->SetLocalEuler({0, 0, 0});
    _lidImage->SetAlpha(1);
  }
  _animator->Play(state);
  return _animator->LengthOf(state);
}

// Rewards beyond the two slots get no label. The tiles stay hidden until an opening shows them,
// and the answer tells the caller which opening fits.
int SagaChestView::SetRewards(const std::vector<RewardData>& rewards) {
  const int count = std::min(static_cast<int>(rewards.size()), kRewardSlots);
  for (int slot = 0; slot < count; ++slot) _rewards.at(slot)->Show(rewards.at(slot));
  return count;
}

}  // namespace lark::menu
