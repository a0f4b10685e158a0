/*
 * Builds the won level's nodes and animation clips once, when the component is attached, and plays
 * them on demand afterwards. Each clip is added after the nodes it animates and is started by
 * name. Open runs the title's tweens and the fade, then the open clip, and only then calls back.
 * The two cards stay in the tree at scale zero, so playing a clip is all it takes to show one and
 * hide it again.
 */
#include "features/level_won/level_won_view.h"

#include "engine/animation/animator.h"
#include "features/element_progress/element_progress_manager.h"
#include "features/league/tournament_helper.h"
#include "features/level_won/cargo_gift_box.h"
#include "features/level_won/confetti_player.h"
#include "features/level_won/leaderboard_climb.h"
#include "features/level_won/rewards_plate.h"
#include "features/level_won/streak_pump.h"
#include "features/level_won/success_screen_banner.h"
#include "features/multiplier/multiplier_gage.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "kit/banner_space.h"
#include "kit/kit.h"
#include "services/ads/skip_ad_tracker.h"

namespace lark::features {
namespace {

constexpr const char* kOpenClip = "LevelCompleteAnim";
constexpr const char* kShakeClip = "LeagueLevelCompleteShake";
constexpr const char* kCardClip = "LevelSuccessMultiplierAnimation";
constexpr const char* kCoinCardClip = "SuccessButtonCoinMultiplier";

constexpr float kFadeSeconds = 0.5f;
constexpr float kTopRoom = 230, kBottomRoom = 110;
constexpr Vec2 kButtonSize{500, 196};
constexpr float kThinSky = 0.8f;
constexpr Color kSkyTop = Rgb(0x1d3f9e, 0.93f), kSkyBottom = Rgb(0x24145c, 0.96f);

// Starts at scale zero, so a card is unseen until its clip runs. It returns the text; the callers
// reach the card itself through kit::Holder.
Text& AddCard(UiParent parent, std::string text, kit::Tone tone, const Place& place) {
  auto& card = kit::Plate(parent, tone, place, {.radius = 60, .gloss = true, .shadow = true});
  card.GetNode().SetLocalScale(0);
  return AddText(card, std::move(text), kit::Outlined(130, tone), Stretch({24, 0, 24, 16}));
}

}  // namespace

// The order matters: _clips is set before AddCards and AddOpenClip fill it, the plate exists
// before the pump and the card that hang on it, and elementProgress and climb before the clip that
// scales them. Open needs the CanvasGroup for its fade.
void LevelWonView::OnAttached() {
  Node& root = GetNode();
  root.GetOrAdd<CanvasGroup>();
  _clips = &root.Add<ClipPlayer>();
  // Outside a tournament the game scene celebrates too, and shows through.
  const float cover = TournamentHelper::IsAnyTournamentActive() ? 1 : kThinSky;
  kit::Dimmer(root, {}, kWhite.WithAlpha(cover)).SetGradient(kSkyTop, kSkyBottom);
  ConfettiPlayer::Create(root);

  Node& stage = AddRect(root, "Stage").GetNode();
  stage.Add<kit::ClearOfBanner>();
  _popupMaster = &kit::FitBox(stage);
  Node& column = kit::Column(*_popupMaster, {.spacing = _hasLeaderboard ? 28.0f : 64.0f}).GetNode();
  AddTitle(column);
  plate = &LevelSuccessRewardsPlate::Create(column);
  // On the trophies' right edge, where its pump leaves the title above clear.
  streakPump =
      &MultiplierPlatformStreakPump::Create(plate->FirstCollectibleSlot(), {.at = {118, 24}, .size = {128, 96}});
  elementProgress = &ElementProgressManager::Create(column);
  if (_hasLeaderboard) climb = &LeaderboardClimb::Create(column);
  AddButtons(column);
  _bannerStrip = &AddRect(stage, "Banner");

  // The crate rests left of the plate, the multiplier card comes in on its right: neither covers a title or a row.
  if (_hasLeaderboard) {
    cargoGiftBox = &LeagueLeaderboardCargoGiftBox::Create(
        root, *plate, {.anchor = Anchor::Left, .size = LeagueLeaderboardCargoGiftBox::kBoxSize});
  }
  coinBar = &kit::Counter(root, "CoinBar", "icons/coin", {}, {.anchor = Anchor::TopLeft, .at = {40, -106}});
  gage = &MultiplierGageVisual::Create(root, {.anchor = Anchor::TopRight, .at = {-40, -60}});
  AddCards();
  AddOpenClip(column);
}

void LevelWonView::AddTitle(Node& column) {
  Node& title = kit::Column(column, {.spacing = -24}).GetNode();
  if (!_hasLeaderboard) AddFinishPicture(title);
  _levelText = &kit::Title(title, "");
  // Open scales this holder while the pulse runs on the text inside it, so the two effects work on
  // different nodes.
  _headline = &AddRect(title, "Headline", {.size = {kit::kContentWidth, 220}}).GetNode();
  if (_hasLeaderboard) kit::Glow(*_headline, Stretch({-160, -160}), Rgb(0xffb81f, 0.4f));
  kit::Pulse(kit::Headline(*_headline, "Completed!"), 0.025f, 1.6f);
  kit::Sparkles(*_headline, {960, 220});
}

void LevelWonView::AddFinishPicture(Node& parent) {
  _picture = &AddRect(parent, "Finish", {.size = {900, 660}}).GetNode();
  kit::Sunburst(*_picture, {.size = Vec2(640)});
  // The flags mirror each other: side 1 puts a mount at x 90, turned by -22 degrees, and side -1
  // one at x -90, flipped and turned by 22. The sway goes on the image, which leaves the mount's
  // own tilt alone.
  for (const float side : {-1.0f, 1.0f}) {
    Node& mount = AddRect(*_picture, "FlagMount", {.at = {side * 90, -150}, .size = Vec2(1)}).GetNode();
    mount.SetLocalScale({side, 1, 1}).SetLocalEuler({0, 0, -side * 22});
    kit::Sway(AddImage(mount, "level_won/flag", {.size = {360, 500}, .pivot = Vec2(0.1f, 0)}), 5, 1.3f);
  }
  kit::Bob(AddImage(*_picture, "level_won/happy_car", {.at = {0, -60}, .size = Vec2(480)}), 10, 0.9f);
}

void LevelWonView::AddButtons(Node& column) {
  Layout& row = kit::Row(column, {.spacing = kit::kGap, .padding = {0, 24, 0, 0}});
  coinMultiplierButton = &services::RewardedAdButton(row, "", {}, {.place = {.size = kButtonSize}});
  coinMultiplierButton->SetPrice("x2");
  claimButton = &kit::Button(row, "Claim", kit::Tone::Green, {}, {.place = {.size = kButtonSize}});
}

void LevelWonView::AddCards() {
  constexpr float kHitTime = 0.85f;
  // The trophies' slot, and the place beside it, clear of the title above, where the card waits. It comes in from
  // close by, so that on the narrowest screen no edge cuts it.
  constexpr float kCardSlot = 130, kCardRest = 340, kCardStart = 380;
  _cardText = &AddCard(*plate, "", kit::Tone::Purple, {.size = {380, 220}});
  Node& card = kit::Holder(*_cardText);
  // The card pops up beside the slot, hangs there until 0.68, then dives in and is gone 0.01
  // seconds after the hit. The clip ends there too, so the callback in PlayMultiplierCard comes
  // right behind the sound.
  _clips->Add(kCardClip)
      .Layer(1)
      .Scale(card, {{0, 0}, {0.3f, 0.8f, Ease::OutBack}, {0.68f, 0.9f}, {kHitTime, 0.5f, Ease::InQuad}, {0.86f, 0}})
      .Move(card, {{0, {kCardStart, 40}},
                   {0.3f, {kCardRest, 0}, Ease::OutQuad},
                   {0.68f, {kCardRest, 20}},
                   {kHitTime, {kCardSlot, 0}, Ease::InQuad}})
      .Rotate(card, {{0, {0, 0, -35}}, {0.3f, {0, 0, 8}}, {0.68f, {0, 0, -6}}, {kHitTime, 0}})
      .At(0, Sfx(AudioType::x2Fly))
      .At(kHitTime, Sfx(AudioType::SuccessHit))
      .At(kHitTime, [] { HapticManager::Play(HapticType::Medium_Intensity); });

  _coinCard = &kit::Holder(AddCard(GetNode(), "x2", kit::Tone::Gold, {.size = {300, 220}})).Get<RectTransform>();
  _clips->Add(kCoinCardClip)
      .Layer(2)
      .Scale(_coinCard, {{0, 0}, {0.25f, 1.1f, Ease::OutBack}, {0.9f, 1}, {1.1f, 0, Ease::InBack}})
      .Rotate(_coinCard, {{0, {0, 0, 25}}, {0.3f, {0, 0, -8}}, {0.9f, {0, 0, 4}}});
}

void LevelWonView::AddOpenClip(Node& column) {
  // popAt(0.2f) holds 0 at 0.2 and reaches 1 at 0.55, so the 0.6 seconds given to the open clip
  // cover both pops.
  const auto popAt = [](float time) -> Clip::Keys { return {{time, 0}, {time + 0.35f, 1, Ease::OutBack}}; };
  Clip& open = _clips->Add(kOpenClip);
  if (climb) open.Scale(climb, popAt(0.1f));
  open.At(0, [this] { plate->PlayEntrance(); }).Scale(elementProgress, popAt(0.2f)).Lasts(0.6f);
  // The swings die down and end at 0, which leaves the column upright. The coin bar, the gage and
  // the crate hang on the root and do not shake.
  _clips->Add(kShakeClip)
      .Rotate(column, {{0, 0}, {0.05f, {0, 0, 1}}, {0.13f, {0, 0, -0.7f}}, {0.21f, {0, 0, 0.3f}}, {0.3f, 0}});
}

void LevelWonView::Open(int wonLevel, Action onOpened) {
  _levelText->SetText(fmt::format("Level {}", wonLevel));
  // Removing first keeps a second Open from leaving two trackers for this view.
  InventoryHelper::RemoveTracker(this, InventoryItemType::Currency1);
  InventoryHelper::RegisterTracker(this, InventoryItemType::Currency1, [this](int coins) { coinBar->SetValue(coins); });

  // The open clip starts only after the fade, so without this both parts would be seen at full
  // size before they pop in.
  elementProgress->GetNode().SetLocalScale(0);
  if (climb) climb->GetNode().SetLocalScale(0);
  if (_picture) kit::PopIn(_picture);
  kit::PopIn(_levelText, 0.1f);
  Tween(this)
      .StartAfter(0.15f)
      .At(0, Sfx(AudioType::Confetti))
      .Scale(_headline, 1, 0.9f)
      .From(0.0f)
      .Ease(Ease::OutElastic);
  // The fade takes 0.5 seconds and the clip 0.6, so onOpened runs about 1.1 seconds after Open.
  Tween(this).Fade(GetNode().Get<CanvasGroup>(), 1, kFadeSeconds).From(0.0f).OnComplete([this, onOpened] {
    _clips->Play(kOpenClip).OnEnd(this, onOpened);
  });
}

void LevelWonView::PlayMultiplierCard(float multiplier, Action onHit) {
  _cardText->SetText(FactorText(multiplier));
  _clips->Play(kCardClip).OnEnd(this, [this, onHit] {
    _clips->Play(kShakeClip);
    onHit();
  });
}

RectTransform& LevelWonView::PlayCoinMultiplierCard() {
  // Placed anew at each play, since the button moves with the layout and the room left for a
  // banner.
  _coinCard->GetNode().SetPosition(coinMultiplierButton->GetRect().WorldCenter());
  _clips->Play(kCoinCardClip);
  return *_coinCard;
}

Node& LevelWonView::MakeRoomForBanner(bool hasBanner) {
  const float strip = hasBanner ? ISuccessScreenBanner::kBannerHeight : 0;
  // This is where the column gets its place, banner or not. With one, its lower edge rises by the
  // strip's height; the strip itself sits kGap lower than the room made for it, which keeps the
  // two apart.
  _popupMaster->SetPlace(Stretch({0, kTopRoom, 0, kBottomRoom + strip}));
  _bannerStrip->SetPlace({.anchor = Anchor::BottomEdge, .at = {0, kBottomRoom - kit::kGap}, .size = {0, strip}});
  // Clears what an earlier call's banner left, so that banners do not pile up in the strip.
  _bannerStrip->GetNode().DestroyChildren();
  return _bannerStrip->GetNode();
}

}  // namespace lark::features
