/*
 * Plays the opening of one reward chest, picked by the player's final place, and then offers a
 * Continue button. Build makes three chests; each Prepare hides them all, wakes the one for the
 * given order, fills it and starts its clip. The clip drives what follows through timed calls: the
 * sound as the lid opens, then OnClaimEnd, which lets the counters catch up and runs the callback
 * that fades the button in. HideScreen releases the chest too, so the counters are settled on
 * either way out.
 */
#include "features/level_race/screens/claim_screen.h"

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "features/level_race/level_race_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using enum InventoryItemType;
using kit::Tone;

struct ChestLook {
  Sprite closed, open;
};
// Indexed by place from 0, so the order counts: red is for the winner, blue for third. Build walks
// it side by side with _chests, which has the same length.
const std::array<ChestLook, 3> kChests{{{"rewards/chest_red", "rewards/chest_red_open"},
                                        {"rewards/chest_purple", "rewards/chest_purple_open"},
                                        {"rewards/chest_blue", "rewards/chest_blue_open"}}};

constexpr const char* kOpenClip = "RailRaceChestOpen";
constexpr Vec2 kChestSize{560, 560};
constexpr Vec2 kSlotsAt{0, 330};  // where the rewards land, over the chest
constexpr Vec2 kChestAreaSize{900, 900};
constexpr float kContinueFade = 0.3f;

// The slot texts: coins as they are, boosters as a count, nothing for other kinds.
std::string SlotText(const RewardData& reward) {
  // An amount of 500 coins reads "500", and 3 boosters read "x3". A kind that falls to the default
  // still gets its icon in Prepare.
  switch (reward.type) {
    case Currency1:
      return std::to_string(reward.amount);
    case Booster1:
    case Booster2:
    case Booster3:
    case Booster4:
    case PreBooster1:
    case PreBooster2:
      return fmt::format("x{}", reward.amount);
    default:
      return "";
  }
}

}  // namespace

// ---- The chest ----

void LevelRaceClaimChest::Build(Sprite closed, Sprite open) {
  RectTransform& chest = AddRect(*this, "Chest", {.at = {0, -120}, .size = kChestSize});
  RectTransform& burst = kit::Sunburst(chest, {.size = kChestSize});
  Image& shut = AddImage(chest, closed, Stretch());
  Image& opened = AddImage(chest, open, Stretch());
  Layout& slots = kit::Row(*this, {.spacing = 60}, {.at = kSlotsAt});
  // The chest keeps pointers into the tiles, so that Prepare can refill the same two slots at each
  // showing.
  for (std::size_t i = 0; i < _rewardImages.size(); ++i) {
    RewardTileView& tile = RewardTile(slots, TileBacking::OnDark, {.size = Vec2(250)});
    _rewardImages[i] = &tile.icon;
    _rewardTexts[i] = &tile.amount;
  }

  _animator = &GetNode().Add<Animator>();
  // The closed chest rocks by 3 degrees every 1.2 seconds. The rewards are kept at scale 0 and the
  // open picture and the burst hidden, which also undoes the end state of an earlier opening.
  _animator->Add("Idle")
      .Show(opened, {{0, false}})
      .Show(burst, {{0, false}})
      .Scale(slots, {{0, 0}})
      .Rotate(shut, {{0, 0}, {0.6f, {0, 0, 3}}, {1.2f, 0}})
      .Loop();
  // The times depend on each other. The chest shakes until 0.5, and the pictures swap at 0.55, in
  // the middle of the jump from squashed (0.45) to stretched (0.6), which covers the change; the
  // sound belongs to that same moment. The rewards rise out of the chest's own position from 0.7
  // and have settled by 1.2, so OnClaimEnd at 1.6 comes after all movement. Shift one of these and
  // the others have to follow.
  _animator->Add(kOpenClip)
      .Rotate(shut, {{0, 0}, {0.1f, {0, 0, -7}}, {0.2f, {0, 0, 7}}, {0.3f, {0, 0, -7}}, {0.4f, {0, 0, 5}}, {0.5f, 0}})
      .Scale(chest, {{0, 1}, {0.45f, {1.1f, 0.88f}}, {0.6f, {0.95f, 1.12f}}, {0.85f, 1, Ease::OutBack}})
      .Show(shut, {{0, true}, {0.55f, false}})
      .Show(opened, {{0, false}, {0.55f, true}})
      .Show(burst, {{0, false}, {0.55f, true}})
      .Scale(burst, {{0.55f, 0}, {0.9f, 1, Ease::OutBack}})
      .Scale(slots, {{0, 0}, {0.7f, 0}, {1.05f, 1.1f, Ease::OutBack}, {1.2f, 1}})
      .Slide(slots.GetRect(), {{0.7f, {0, -120}}, {1.1f, kSlotsAt, Ease::OutCubic}})
      .At(0.55f, Bind(&LevelRaceClaimChest::PlaySound))
      .At(1.6f, Bind(&LevelRaceClaimChest::OnClaimEnd))
      .Then("Opened");
  // Holds the final picture once the opening is over, so the chest stays open behind the Continue
  // button.
  _animator->Add("Opened").Show(shut, {{0, false}}).Show(opened, {{0, true}}).Show(burst, {{0, true}}).Loop();
}

void LevelRaceClaimChest::Prepare(const std::vector<RewardData>& rewards) {
  // The whole list is kept, though only two slots exist: of three rewards two are shown, but
  // Release must count all three.
  _rewards = rewards;
  // Arms Release for this showing. The flag starts out as true, so a chest that was never prepared
  // has nothing to release.
  _isReleased = false;
  for (std::size_t i = 0; i < _rewardImages.size(); ++i) {
    const bool hasReward = i < rewards.size();
    // Switches the icon's parent rather than the icon, so that a chest with one reward doesn't
    // show an empty second tile.
    _rewardImages[i]->GetNode().Parent()->SetActive(hasReward);
    if (!hasReward) continue;
    _rewardImages[i]->SetSprite(SpriteLibraryHelper::GetSprite(rewards[i].type)).SetEnabled(true);
    _rewardTexts[i]->SetText(SlotText(rewards[i]));
  }
  _animator->Play("Idle");
}

void LevelRaceClaimChest::Play(Action onEnd) {
  // Stored before the clip starts, because the clip calls OnClaimEnd, which uses it.
  _onClaimEnd = std::move(onEnd);
  _animator->Play(kOpenClip);
}

void LevelRaceClaimChest::PlaySound() { AudioManager::PlayAudio(AudioType::DailyRewardClaim); }

void LevelRaceClaimChest::OnClaimEnd() {
  Release();
  // The member is emptied before the call, so the callback runs once per Play and may itself set a
  // new one.
  Call(std::exchange(_onClaimEnd, {}));
}

void LevelRaceClaimChest::Release() {
  // The exchange gives back the old value: the first call after Prepare sees false and goes on,
  // later ones see true and leave. Both OnClaimEnd and HideScreen come here, and a second pass
  // would reduce the delayed amounts twice.
  if (std::exchange(_isReleased, true)) return;
  // The counters catch up with every reward, shown or not.
  for (const RewardData& reward : _rewards) InventoryHelper::ReduceDelayed(reward.type, reward.amount);
}

// ---- The screen ----

void LevelRaceClaimScreen::Build(Node& root) {
  Layout& column = kit::Overlay(root);
  kit::Confetti(root);
  _endText = &kit::Label(column, "", 64, {.size = {kit::kBodyWidth, 180}});
  _endText->SetStyle(kit::Wrapped(kit::Outlined(64, Tone::Purple)));
  RectTransform& chests = AddRect(column, "Chests", {.size = kChestAreaSize});
  for (std::size_t place = 0; place < _chests.size(); ++place) {
    _chests[place] = &AddRect(chests, "Chest").GetNode().Add<LevelRaceClaimChest>();
    _chests[place]->Build(kChests[place].closed, kChests[place].open);
  }
  RectTransform& container = AddRect(column, "Continue", {.size = kit::kButtonSize});
  _continueButtonContainer = &container.GetNode().Add<CanvasGroup>();
  _continueButton = &kit::Button(container, "Continue", Tone::Green, Bind(&LevelRaceClaimScreen::OnContinueClicked));
}

void LevelRaceClaimScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& given = parameters.As<LevelRaceClaimScreenParameters>();
  // Stops a button fade left from an earlier showing before the button is hidden again.
  Tweens::Kill(this);
  _continueButtonContainer->GetNode().SetActive(false);
  _onComplete = given.onComplete;
  for (LevelRaceClaimChest* chest : _chests) chest->GetNode().SetActive(false);
  _endText->SetText(LevelRaceHelper::GetPlaceText(given.order));
  // The bounds check throws for an order outside 0 to 2, so only a place with a prize may open
  // this screen.
  LevelRaceClaimChest& chest = *_chests.at(given.order);
  chest.GetNode().SetActive(true);
  chest.Prepare(given.rewards);
  chest.Play(Bind([this] {
    _continueButtonContainer->GetNode().SetActive(true);
    _continueButtonContainer->SetAlpha(0);
    Tween(this).Fade(*_continueButtonContainer, 1, kContinueFade);
  }));
}

void LevelRaceClaimScreen::OnContinueClicked() {
  // Taken out of the member first, so a second click can't run the opener's action again.
  Action onComplete = std::exchange(_onComplete, {});
  Call(onComplete);
  HideScreen("continue");
}

void LevelRaceClaimScreen::HideScreen(std::string_view source) {
  // Closed before the chest had opened, the counters must not go on hiding the prize.
  for (LevelRaceClaimChest* chest : _chests) {
    // Only the chest of this showing is active. If it has opened already, Release returns at once.
    if (chest->GetNode().IsActive()) chest->Release();
  }
  BaseScreen::HideScreen(source);
  AudioManager::StopAllAudio(AudioPlayType::Audio, AudioLifetime::Saga, false);
}

}  // namespace lark::features
