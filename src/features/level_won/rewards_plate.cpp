/*
 * Shows a level's winnings as a row of slots, coins first, and plays their multipliers as if they
 * were applied on the spot. The amounts come in with the multipliers already in them, so a slot
 * divides them out, shows the small number and lets its clips raise it again, the streak before
 * the multiplier. The plate's Prepare has to run first: the entrance and the multiply calls go by
 * the collectibles it stores.
 */
#include "features/level_won/rewards_plate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_keys.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr Vec2 kSlotSize{256, 296};
constexpr int kSlotCount = 5;  // The coins, and one for each kind of collectible.
constexpr float kEntranceStagger = 0.1f;
constexpr float kMultiplyStagger = 0.15f;
constexpr float kPeakTime = 0.14f;

constexpr Color kPlainBack = kWhite.WithAlpha(0.16f);
// From Medium on.
constexpr kit::Tone kDifficultyTones[] = {kit::Tone::Orange, kit::Tone::Purple, kit::Tone::Red, kit::Tone::Teal};

ParticleSystem& AddSparks(Node& parent, const std::function<void(ParticleSettings&)>& change = {}) {
  ParticleSettings settings = LandingSparkles();
  // Keeps the sparks from going off when a slot is switched on; they wait for an explicit Play.
  settings.playOnEnable = false;
  Call(change, settings);
  return AddParticles(parent, "Sparks", std::move(settings));
}

Color BackFor(RewardData reward, LevelType levelType) {
  // For level type 0 the subtraction wraps round to a huge unsigned value, which fails the range
  // check below and gives the plain back, as do types past the last tone. Type 1 takes the first
  // tone. The check also guards the array access.
  const auto tone = static_cast<std::size_t>(levelType) - 1;
  const bool isTinted = reward.type == InventoryItemType::Currency1 && tone < std::size(kDifficultyTones) &&
                        ConfigSystem::GetBool(ConfigKeys::LevelTypeCoinDifficultyEnabled);
  return isTinted ? kit::PaletteOf(kDifficultyTones[tone]).base.WithAlpha(0.8f) : kPlainBack;
}

Sprite PictureOf(CollectibleType type, Sprite trophy) {
  if (type == CollectibleType::Trophy) return trophy;
  return type == CollectibleType::GoldenPass ? "icons/crown" : "icons/star";
}

bool WasSeasonalAmountMultiplied(const Parameters& parameters) {
  const ParameterValue* multiplied = parameters.Find("seasonal_event_collection_multiplied_amount");
  const ParameterValue* plain = parameters.Find("seasonal_event_collection_amount");
  if (!multiplied || !plain) return true;
  const float a = multiplied->As<float>(), b = plain->As<float>();
  // The tolerance grows with the amounts: 10 against 20 counts as multiplied, 10 against 10 does
  // not. The tiny floor keeps it above zero when both are 0; otherwise the >= would call them
  // different.
  const float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
  return std::abs(a - b) >= tolerance;
}

}  // namespace

void LevelSuccessReward::OnAttached() {
  UiComponent::OnAttached();
  // The clips scale this inner node, while the plate scales the slot itself for the entrance, so
  // neither overwrites the other. The particles hang on the slot and do not grow with the face.
  _face = &AddRect(*this, "Face").GetNode();
  _back = &kit::Rounded(*_face, Stretch(), kPlainBack, 56);
  kit::Glow(*_face, {.at = {0, 36}, .size = Vec2(300)}, Rgb(0xffe066, 0.35f));
  _image = &AddImage(*_face, {}, {.at = {0, 36}, .size = Vec2(184)});
  _text =
      &kit::Label(*_face, "", 76, {.anchor = Anchor::Bottom, .at = {0, 56}, .size = {232, 96}, .pivot = kCenterPivot});

  _multiplierParticle = &AddSparks(GetNode());
  _receivingParticle = &AddSparks(GetNode(), [](ParticleSettings& sparks) {
    sparks.burst = 0;
    sparks.rate = 24;
    sparks.duration = 1.2f;
  });
  _coinParticle = &AddSparks(GetNode(), [](ParticleSettings& coins) {
    coins.sprite = "icons/coin";
    coins.colors = {kWhite};
    coins.speed = {1100, 1700};
  });
  AddClips();
}

void LevelSuccessReward::AddClips() {
  auto& clips = GetNode().Add<ClipPlayer>();
  // The number changes at the peak, when the text is largest, and the sparks go off with it. The
  // changes read the slot's fields as they run, so clips added once serve every later Prepare.
  const auto add = [&](const char* name, Action change) {
    clips.Add(name)
        .Scale(_face, {{0, 1}, {kPeakTime, 1.22f, Ease::OutQuad}, {0.45f, 1, Ease::OutBack}})
        .Scale(_text, {{0, 1}, {kPeakTime, 1.5f, Ease::OutQuad}, {0.6f, 1}})
        .Tint(_text, {{0, kWhite}, {kPeakTime, kit::PaletteOf(kit::Tone::Gold).light}})
        .At(kPeakTime, std::move(change))
        .At(kPeakTime, [this] { PlayMultiplierParticle(); });
  };
  for (const char* name : {kCoinClip, kMultiplierClip, kSeasonalClip}) {
    add(name, [this] { ShowAmount(_multiplier * _beforeMultiplier); });
  }
  add(kStreakClip, [this] { ShowAmount(_streakMultiplier * _beforeBoth); });
}

void LevelSuccessReward::Prepare(RewardData reward, float multiplier, LevelType levelType) {
  Prepare({.amount = reward.amount}, "icons/coin", multiplier, 1);
  _back->SetColor(BackFor(reward, levelType));
}

void LevelSuccessReward::Prepare(const CollectibleData& collectible, Sprite picture, float multiplier,
                                 float streakMultiplier) {
  GetNode().SetActive(true);
  _multiplier = multiplier;
  _streakMultiplier = streakMultiplier;
  // Undoes the multipliers, which must not be zero; 1 means none. An amount of 30 with multiplier
  // 2 and streak 3 gives 15 and then 5: the slot shows 5, the streak clip 15, the multiplier clip
  // 30. Rounding up matches the truncation in ShowAmount: 5 times 1.5 shows as 7, and 7 / 1.5 =
  // 4.67 goes back to 5.
  _beforeMultiplier = std::ceil(static_cast<float>(collectible.amount) / multiplier);
  _beforeBoth = std::ceil(_beforeMultiplier / streakMultiplier);
  _back->SetEnabled(collectible.collectibleType != CollectibleType::SeasonalEvent);
  _image->SetSprite(picture);
  ShowAmount(_beforeBoth);
}

void LevelSuccessReward::ShowAmount(float amount) { _text->SetText(std::to_string(static_cast<int>(amount))); }
void LevelSuccessReward::Play(const char* clip) { GetNode().Get<ClipPlayer>().Play(clip); }
void LevelSuccessReward::PlayMultiplierParticle() { _multiplierParticle->Play(); }
void LevelSuccessReward::PlayReceivingMultiplierParticle() { _receivingParticle->Play(); }
void LevelSuccessReward::PlayCoinMultiplierParticle() { _coinParticle->Play(); }
RectTransform& LevelSuccessReward::GetTargetRect() const { return _image->GetRect(); }

LevelSuccessRewardsPlate& LevelSuccessRewardsPlate::Create(UiParent parent) {
  Node& node = AddRect(parent, "RewardsPlate", {.size = {kit::kContentWidth, kSlotSize.y}}).GetNode();
  return node.Add<LevelSuccessRewardsPlate>();
}

void LevelSuccessRewardsPlate::OnAttached() {
  UiComponent::OnAttached();
  Layout& row = kit::Row(kit::FitBox(*this));
  for (int i = 0; i < kSlotCount; ++i) {
    _slots.push_back(&AddRect(row, "Slot", {.size = kSlotSize}).GetNode().Add<LevelSuccessReward>());
  }
}

void LevelSuccessRewardsPlate::Prepare(Winnings winnings) {
  // Slots not needed this time stay switched off. The others are switched on by their own Prepare
  // but remain at scale zero until PlayEntrance.
  for (LevelSuccessReward* slot : _slots) slot->GetNode().SetLocalScale(0).SetActive(false);
  CoinSlot().Prepare(winnings.coins, 1, winnings.levelType);

  _collectibles = std::move(winnings.collectibles);
  // GetTrophyRewardRect looks at the first entry only, so it relies on trophies sorting to the
  // front.
  std::ranges::stable_sort(_collectibles, {}, &CollectibleData::collectibleType);
  for (std::size_t i = 0; i < _collectibles.size(); ++i) {
    const CollectibleData& collectible = _collectibles[i];
    const bool isTrophy = collectible.collectibleType == CollectibleType::Trophy;
    // Slot 0 belongs to the coins, so collectible i goes into slot i + 1. at() throws if there are
    // more collectibles than slots left.
    _slots.at(i + 1)->Prepare(collectible, PictureOf(collectible.collectibleType, winnings.trophy),
                              collectible.canBeMultiplied ? winnings.multiplier : 1,
                              isTrophy ? static_cast<float>(winnings.streakMultiplier) : 1);
  }
}

RectTransform* LevelSuccessRewardsPlate::GetTrophyRewardRect() const {
  const bool hasTrophy = !_collectibles.empty() && _collectibles[0].collectibleType == CollectibleType::Trophy;
  return hasTrophy ? &_slots[1]->GetTargetRect() : nullptr;
}

void LevelSuccessRewardsPlate::PlayEntrance() {
  // Runs up to and including size(), since the coins' slot comes on top: two collectibles make
  // three pops, at 0, 0.1 and 0.2 seconds.
  for (std::size_t i = 0; i <= _collectibles.size(); ++i) {
    kit::PopIn(_slots[i], kEntranceStagger * static_cast<float>(i)).At(0, Sfx(AudioType::RewardScreenItemFlow));
  }
}

void LevelSuccessRewardsPlate::MultiplierPlatformMultiplierStreak() {
  if (GetTrophyRewardRect()) _slots[1]->Play(LevelSuccessReward::kStreakClip);
}

void LevelSuccessRewardsPlate::MultiplyCollectibles(const Parameters& levelSuccessParameters) {
  for (std::size_t i = 0; i < _collectibles.size(); ++i) {
    const bool isSeasonal = _collectibles[i].collectibleType == CollectibleType::SeasonalEvent;
    // Seasonal collectibles go by the amounts in the level's parameters, the others by their own
    // flag. The delay below counts skipped entries too, so the third collectible plays at 0.3
    // seconds whatever happens to the second.
    if (isSeasonal ? !WasSeasonalAmountMultiplied(levelSuccessParameters) : !_collectibles[i].canBeMultiplied) continue;
    DelayUnscaled(this, kMultiplyStagger * static_cast<float>(i), [slot = _slots[i + 1], isSeasonal] {
      slot->Play(isSeasonal ? LevelSuccessReward::kSeasonalClip : LevelSuccessReward::kMultiplierClip);
    });
  }
}

void LevelSuccessRewardsPlate::MultiplyCoins(RewardData reward, float multiplier, LevelType levelType) {
  CoinSlot().PlayCoinMultiplierParticle();
  // Has to come before the clip, which reads the factors set here. The reward is the full sum: 100
  // with multiplier 2 drops the text to 50, and the clip brings it back to 100.
  CoinSlot().Prepare(reward, multiplier, levelType);
  CoinSlot().Play(LevelSuccessReward::kCoinClip);
}

}  // namespace lark::features
