/*
 * Draws the skin list with its cards, the pop-up for a new skin, the menu button that opens the
 * list, a progress bar and the flow step that may show the pop-up. The list builds the cards of
 * its three tabs once and refills them with fresh states from SkinHelper. A tap on a card's button
 * leads by its state to an ad, the coins, the store or plain equipping; a claim grants and equips
 * the skin, has the whole list refilled and then opens the pop-up. The pop-up in turn can lead
 * back to the list, scrolled to the skin.
 */
#include "services/skins/skin_screens.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/audio_manager_old.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/timer_helper.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/purchases/iap_helper.h"
#include "services/shop/shop_screen_parameters.h"

namespace lark::services {
namespace {

using Legacy = AudioManagerLegacy::AudioType;
using services::AdShowResult;

// These four arrays are indexed by the number of the SkinType, so their order must follow that
// enum. The labels are what the player reads; the names go to the nodes and buttons.
constexpr std::array kTabLabels = {"Cars", "Trails", "Grounds"};
constexpr std::array kTabNames = {"Vehicles", "Trails", "Grounds"};
constexpr std::array kColumns = {3, 3, 2};
// The grounds are few and square, so their cards are drawn larger, to fill the page.
constexpr std::array kCardScales = {1.0f, 1.0f, 1.4f};
constexpr int kGroupSize = 3;
constexpr float kTabsHeight = 190;
constexpr Vec2 kStateButtonSize{300, 116};
constexpr Color kShadowTint = Rgb(0x22305a, 0.55f);

constexpr float kLayoutDelay = 0.02f;  // lets the cards be laid out before the list scrolls to one
constexpr float kScrollSeconds = 0.5f;
constexpr float kScrollMargin = 300;

// Vehicle group 2, index 1 becomes Vehicles2-1.
std::string ButtonName(UnlockedSkin skin) {
  return fmt::format("{}{}-{}", kTabNames.at(static_cast<int>(skin.type)), skin.groupIndex, skin.skinIndex);
}

}  // namespace

// ---- The card ----

SkinCard& SkinCard::Create(UiParent parent, SkinSelectScreen& screen) {
  RectTransform& rect = AddRect(parent, "Card", {.size = kSize});
  auto& card = rect.GetNode().Add<SkinCard>();
  card._screen = &screen;
  card._plate = &kit::Plate(rect, kit::Tone::White, Stretch(), {.radius = 44, .lip = 14, .shadow = true});
  RectTransform& picture = AddRect(rect, "Picture", {.anchor = Anchor::Top, .at = {0, -24}, .size = Vec2(230)});
  card._picture = &AddImage(picture, {}, Stretch());
  // The picture and its tinted copy fill the same frame, and Prepare switches one of them on, so a
  // locked skin shows as a silhouette.
  card._shadow = &AddImage(picture, {}, Stretch(), kShadowTint);
  card._title =
      &AddText(rect, "", kit::Plain(46), {.anchor = Anchor::Top, .at = {0, -262}, .size = {kSize.x - 24, 60}});
  card._buttonSlot =
      &AddRect(rect, "State", {.anchor = Anchor::Bottom, .at = {0, 30}, .size = kStateButtonSize}).GetNode();
  card._notification = &kit::Badge(rect).GetNode();
  return card;
}

// Runs again at each refill of the list, so it sets the parts anew and relies on nothing from the
// last call. The state and the coin price are kept for the tap. The look of a premium card follows
// the claim type, not the state, so it stays gold after it has been bought or selected.
void SkinCard::Prepare(SkinCardState state, UnlockedSkin skin, int coinPrice) {
  _state = state;
  _skin = skin;
  _coinPrice = coinPrice;
  const bool isPremium = SkinHelper::GetSkin(skin).claimType == SkinClaimType::IAP;
  BuildStateButton(isPremium);

  const Sprite sprite = SkinHelper::GetSpriteForSkin(skin);
  const bool isLocked = state == SkinCardState::Locked;
  _picture->SetSprite(sprite);
  _shadow->SetSprite(sprite);
  _picture->GetNode().SetActive(!isLocked);
  _shadow->GetNode().SetActive(isLocked);
  _plate->SetTone(isPremium ? kit::Tone::Gold : state == SkinCardState::Selected ? kit::Tone::Green : kit::Tone::White);
  _notification->SetActive(SkinHelper::IsNotificationAvailableForSkin(skin));
  _notification->SetAsLastSibling();
  _title->SetText(Title(isPremium));
}

// A number is added where the skins of a group share its name: index 1 of a vehicle group called
// Mini, say, reads Mini 2. Premium skins, grounds and the first group of trails go without.
std::string SkinCard::Title(bool isPremium) const {
  if (_skin.type == SkinType::Trail && _skin.groupIndex == 0 && _skin.skinIndex == 0) return "No Trail";
  const std::string group = SkinHelper::GetTitleForSkin(_skin);
  const bool isNumbered =
      _skin.type != SkinType::Environment && !isPremium && !(_skin.type == SkinType::Trail && _skin.groupIndex == 0);
  return isNumbered ? fmt::format("{} {}", group, _skin.skinIndex + 1) : group;
}

// A row for each look of the state button; a premium card's store button stands out.
void SkinCard::BuildStateButton(bool isPremium) {
  // Without this, a second Prepare would lay a new button over the old one.
  _buttonSlot->DestroyChildren();
  const std::string name = ButtonName(_skin);
  const kit::ButtonOptions options{.name = name, .place = {.size = kStateButtonSize}};
  const Action onClick = Bind(&SkinCard::OnButtonClick);
  kit::ButtonView* button = nullptr;
  switch (_state) {
    case SkinCardState::Locked:
      AddText(*_buttonSlot, fmt::format("Unlocks at Level {}", SkinHelper::GetSkin(_skin).unlockLevel),
              kit::Wrapped(kit::Plain(40, kit::kSoftInk)), {.size = kStateButtonSize});
      AddImage(*_buttonSlot, "icons/lock", {.anchor = Anchor::Top, .at = {0, 200}, .size = Vec2(100)});
      break;
    case SkinCardState::AdClaim:
      button = &services::RewardedAdButton(*_buttonSlot, "Free", onClick, options);
      break;
    case SkinCardState::CoinClaim:
      button = &kit::PriceButton(*_buttonSlot, "", _coinPrice, onClick, options);
      break;
    case SkinCardState::Selected:
      kit::Pill(*_buttonSlot, "Selected", kit::Tone::Green, {.size = kStateButtonSize - Vec2(0, 16)});
      break;
    case SkinCardState::Available:
      button = &kit::Button(*_buttonSlot, "Select", kit::Tone::Blue, onClick, options);
      break;
    case SkinCardState::IAP: {
      // ProductOf knows products for index 2 of vehicles and trails alone, so a catalogue that
      // marks another skin as IAP fails here, as soon as its card is on offer, and not at the tap.
      const auto product = SkinHelper::ProductOf(_skin);
      Require(product, "The skin {} is sold in the store but has no product",
              SkinHelper::GetAnalyticsStringForSkinType(_skin));
      button = &kit::Button(*_buttonSlot, "", isPremium ? kit::Tone::Green : kit::Tone::Purple, onClick, options);
      button->SetPrice(services::IAPHelper::GetPriceString(*product), {});
      break;
    }
  }
  _activeButton = button ? &button->GetNode() : nullptr;
}

void SkinCard::OnButtonClick() {
  switch (_state) {
    case SkinCardState::AdClaim:
      return OnClaimWithAdClicked();
    case SkinCardState::CoinClaim:
      return OnPurchaseWithCoinClicked();
    case SkinCardState::Available:
      return OnEquipClicked();
    case SkinCardState::IAP:
      return OnIAPClicked();
    case SkinCardState::Locked:
    case SkinCardState::Selected:
      return;
  }
}

void SkinCard::OnClaimWithAdClicked() {
  services::AdManagerAdapter::ShowRewardedAd({"skin_claim_selection", SkinHelper::GetAnalyticsStringForSkinType(_skin)},
                                             Bind([this](AdShowResult result) {
                                               if (result != AdShowResult::Failed) Claim();
                                             }));
}

void SkinCard::OnPurchaseWithCoinClicked() {
  // A short balance leads to the shop, with the skin left unclaimed: at a price of 500, a player
  // with 300 coins goes there, and one with exactly 500 goes on to pay. The claim then hangs on
  // TrySpendItem, so a spend that is refused gives no skin.
  if (InventoryHelper::GetInventoryItem(InventoryItemType::Currency1) < _coinPrice) {
    services::ShopScreenParameters parameters;
    parameters.source = "skin_not_enough_coin";
    return ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters);
  }
  if (InventoryHelper::TrySpendItem(InventoryItemType::Currency1, _coinPrice, "skin_purchase",
                                    SkinHelper::GetAnalyticsStringForSkinType(_skin))) {
    Claim();
  }
}

void SkinCard::OnIAPClicked() {
  const auto product = SkinHelper::ProductOf(_skin);
  Require(product, "The skin {} has no product", SkinHelper::GetAnalyticsStringForSkinType(_skin));
  services::IAPHelper::StartPurchase(*product, "skin_select", Bind([this](services::IAPResultType result) {
    if (result == services::IAPResultType::Success) Claim();
  }));
}

void SkinCard::OnEquipClicked() {
  // The refill comes after the equip, since GetCardState reads the equipped skin: the new card
  // turns to Selected and the one before it gives that state up.
  SkinHelper::Equip(_skin);
  _screen->ResetScreen();
}

// Shared end of the ad, coin and store paths. The refill comes before the pop-up, so that the list
// already shows the new skin as selected when the player returns to it.
void SkinCard::Claim() {
  // A store product has granted the skin already.
  const InventoryItemType item = SkinHelper::ItemOf(_skin);
  if (InventoryHelper::GetInventoryItem(item) <= 0) InventoryHelper::AddInventoryItem(item, 1, "skin_select");
  SkinHelper::Equip(_skin);
  // The answer may come after the list has closed; the skin is the player's all the same.
  if (!_screen->IsScreenActive()) return;
  _screen->ResetScreen();
  ScreenManager::ShowScreen(ScreenType::SkinUnlock_Screen, SkinUnlockScreenParameters(_skin, {}, true));
}

void SkinCard::PlayEyeCatcherAnimation() {
  Node& node = GetNode();
  _eyeCatcher.Kill();
  _eyeCatcher = Tween(this)
                    .Scale(node, Vec3(1.1f, 1.1f, 1), 0.3f)
                    .Then()
                    .Scale(node, Vec3(1, 1, 1), 0.3f)
                    .Then()
                    .Scale(node, Vec3(1.15f, 1.15f, 1), 0.3f)
                    .Then()
                    .Scale(node, Vec3(1, 1, 1), 0.4f);
}

// ---- The list ----

int SkinSelectScreen::CardIndex(UnlockedSkin skin) {
  // The place of a skin in its tab's list of cards, which BuildTab fills group by group. Vehicle
  // group 2, index 1 gives 2 * 3 + 1 = 7; a ground's group holds one skin, so group 4 gives 4. The
  // formula needs kGroupSize skins in each group of vehicles and trails.
  return skin.type == SkinType::Environment ? skin.groupIndex : skin.groupIndex * kGroupSize + skin.skinIndex;
}

void SkinSelectScreen::Build(Node& root) {
  auto& page = kit::Page(root, "Skins", Bind(&SkinSelectScreen::BackButtonClick));
  Layout& tabs = kit::Row(page.body, {.spacing = 24}, {.anchor = Anchor::Top, .at = {0, -40}});
  for (const SkinType type : {SkinType::Vehicle, SkinType::Trail, SkinType::Environment})
    BuildTab(tabs.GetNode(), page.body, type);
}

void SkinSelectScreen::BuildTab(Node& tabs, Node& body, SkinType type) {
  const int number = static_cast<int>(type);
  Tab& tab = _tabs[number];
  tab.header = &kit::Button(tabs, kTabLabels[number], kit::Tone::Blue, Bind([this, number] { OnTabClicked(number); }),
                            {.name = kTabNames[number], .place = {.size = {320, 140}}});
  tab.notification = &kit::Badge(tab.header->Face());

  RectTransform& content = AddRect(body, kTabNames[number], Stretch({0, kTabsHeight, 0, 0}));
  tab.content = &content.GetNode();
  const float scale = kCardScales[number];
  const float width = kColumns[number] * SkinCard::kSize.x * scale + (kColumns[number] - 1) * 24;
  Layout& column =
      kit::ScrollColumn(content, Stretch(), {.spacing = 24, .padding = {0, 40, 0, 120}, .align = Anchor::Top});
  tab.scroll = column.GetNode().FindInParents<ScrollView>();
  Layout& grid = AddGrid(column, kColumns[number], {.spacing = 24}, {.size = {width, 0}});
  for (const SkinGroup& group : SkinData::Of(type).skinGroups) {
    for (std::size_t i = 0; i < group.skins.size(); ++i) {
      RectTransform& cell = AddRect(grid, "Cell", {.size = SkinCard::kSize * scale});
      SkinCard& card = SkinCard::Create(cell, *this);
      card.GetNode().SetLocalScale(Vec3(scale, scale, 1));
      tab.cards.push_back(&card);
    }
  }
}

void SkinSelectScreen::Prepare(const BaseScreenParameters& parameters) {
  _isTabPrepared = {};
  PrepareTabForSkinType(SkinType::Vehicle, -1);
  // The menu button passes plain BaseScreenParameters, so the cast may give null. That, or a tab
  // number outside 0 to 2, leads to the tab shown last.
  if (const auto* given = dynamic_cast<const SkinSelectScreenParameters*>(&parameters)) {
    if (given->autoScrollTab >= 0 && given->autoScrollTab <= 2) {
      return ShowTab(static_cast<SkinType>(given->autoScrollTab), given->autoScrollIndex);
    }
  }
  // The tab left open last time shows its cards as they are now.
  ShowTab(_shown, -1);
}

void SkinSelectScreen::OnTabClicked(int tabIndex) {
  if (tabIndex == 0) return OnVehicleTabClicked(-1);
  if (tabIndex == 1) return OnTrailTabClicked(-1);
  OnEnvironmentTabClicked(-1);
}

void SkinSelectScreen::ShowTab(SkinType type, int autoScrollIndex) {
  _shown = type;
  for (int number = 0; number < static_cast<int>(_tabs.size()); ++number) {
    const bool isShown = number == static_cast<int>(type);
    _tabs[number].content->SetActive(isShown);
    _tabs[number].header->SetTone(isShown ? kit::Tone::Gold : kit::Tone::Blue);
  }
  PrepareTabForSkinType(type, autoScrollIndex);
}

void SkinSelectScreen::PrepareTabForSkinType(SkinType type, int autoScrollIndex) {
  // The scroll is set up before the early return below, because the tab may have been filled
  // already: Prepare fills the vehicles first and then may ask for a scroll on that same tab. An
  // index of -1 means no scroll.
  if (autoScrollIndex != -1)
    _autoScroll =
        Delay(this, kLayoutDelay, [this, type, autoScrollIndex] { AutoScrollHandler(type, autoScrollIndex); });
  const int number = static_cast<int>(type);
  if (std::exchange(_isTabPrepared[number], true)) return;
  Tab& tab = _tabs[number];
  int cardIndex = 0;
  const auto& groups = SkinData::Of(type).skinGroups;
  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    for (int index = 0; index < static_cast<int>(groups[group].skins.size()); ++index) {
      const UnlockedSkin skin{type, group, index};
      tab.cards.at(cardIndex++)->Prepare(SkinHelper::GetCardState(skin), skin, SkinHelper::GetCoinPriceForSkin(skin));
    }
  }
  tab.notification->SetCount(SkinHelper::IsNotificationAvailableForSkinType(type) ? 1 : 0);
  tab.notification->SetText(SkinHelper::IsNotificationAvailableForSkinType(type) ? "!" : "");
}

void SkinSelectScreen::AutoScrollHandler(SkinType type, int scrollTo) {
  Tab& tab = _tabs[static_cast<int>(type)];
  if (scrollTo < 0 || scrollTo >= static_cast<int>(tab.cards.size())) return;
  SkinCard& card = *tab.cards[scrollTo];
  // The positions measured below are right only after the layout has run.
  Layout::RebuildNow();
  // The first row is in view already.
  if (scrollTo < 2) return card.PlayEyeCatcherAnimation();
  const RectTransform& content = tab.scroll->Content();
  const RectTransform& rect = card.GetNode().Get<RectTransform>();
  // Distance from the top of the content down to the top of the card. With the content's top at 0,
  // the card's centre at -1500 and a height of 400, it is 1300, and the goal is 1000 after the
  // margin. The clamp keeps the goal within the list, so the last cards may stop lower in the
  // view.
  const float top = content.LocalBounds().max.y - content.GetNode().ToLocal(rect.WorldCenter()).y - rect.Height() / 2;
  const float goal = std::clamp(top - kScrollMargin, 0.f, tab.scroll->MaxScrollPosition());
  _autoScroll =
      Tween(this)
          .Value(tab.scroll->ScrollPosition(), goal, kScrollSeconds,
                 [scroll = Ref<ScrollView>(*tab.scroll)](float position) { scroll->SetScrollPosition(position); })
          .OnComplete(card.Bind([&card] { card.PlayEyeCatcherAnimation(); }));
}

void SkinSelectScreen::ResetScreen() {
  // Refills the three tabs, not just the open one: a claim spends coins or changes what is owned,
  // which may alter cards and badges elsewhere. Clearing the marks is what makes
  // PrepareTabForSkinType do the work again, and -1 leaves the scroll position alone.
  _isTabPrepared = {};
  for (const SkinType type : {SkinType::Vehicle, SkinType::Trail, SkinType::Environment})
    PrepareTabForSkinType(type, -1);
}

// ---- The unlock pop-up ----

void SkinUnlockScreen::Build(Node& root) {
  Layout& column = kit::Overlay(root);
  kit::Title(column, "New skin!");
  _titleText = &kit::Headline(column, "");
  RectTransform& stage = kit::Sunburst(column, {.size = Vec2(720)});
  _skinImage = &AddImage(stage, {}, {.size = Vec2(480)});
  kit::Sparkles(stage, Vec2(660));
  kit::Spacer(column, 40);
  Layout& buttons = kit::Column(column, {.spacing = 24});
  _flowButtons = &buttons.GetNode();
  kit::Button(buttons, "See Skins", kit::Tone::Green, Bind(&SkinUnlockScreen::GoToSkinMenu), {.name = "Accept"});
  kit::LinkButton(buttons, "Lose it", Bind(&SkinUnlockScreen::OnLoseItClicked), {.name = "Skip"}, kWhite);
  // Over the whole screen, but under the close button.
  kit::ButtonView& tapAnywhere = kit::Tappable(root, "Continue", Bind(&SkinUnlockScreen::OnTapAnywhereClicked));
  AddText(tapAnywhere, "Tap anywhere to continue", kit::Outlined(56), {.anchor = Anchor::Bottom, .at = {0, 260}});
  _tapAnywhereButton = &tapAnywhere.GetNode();
  kit::CloseButton(root, Bind(&SkinUnlockScreen::ClosePanel), {.anchor = Anchor::TopRight, .at = {-40, -80}});
}

void SkinUnlockScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& given = parameters.As<SkinUnlockScreenParameters>();
  _unlockedSkin = given.unlockedSkin;
  _onFlowComplete = given.onFlowComplete;
  _isFromSkinSelect = given.isFromSkinSelect;
  _skinImage->SetSprite(SkinHelper::GetSpriteForSkin(_unlockedSkin));
  _titleText->SetText(SkinHelper::GetTitleForSkin(_unlockedSkin));
  _tapAnywhereButton->SetActive(_isFromSkinSelect);
  _flowButtons->SetActive(!_isFromSkinSelect);
  if (_isFromSkinSelect) {
    Tween(this).PunchScale(_skinImage->GetNode(), Vec3(0.25f, 0.25f, 0), 0.5f);
    AudioManagerOld::PlayAudio(Legacy::NewSkinClaimed);
  } else {
    AudioManagerOld::PlayAudio(Legacy::NewSkinUnlocked);
  }
}

// The callback is taken out of the field before it runs, so it runs once, and a callback that
// prepares this screen again keeps the new one it sets. The screen is hidden first, so what the
// callback opens comes after it.
void SkinUnlockScreen::Leave() {
  HideScreen("close");
  Call(std::exchange(_onFlowComplete, {}));
}

void SkinUnlockScreen::GoToSkinMenu() {
  // Copied before Leave, because the callback may prepare this screen again with another skin.
  const UnlockedSkin skin = _unlockedSkin;
  Leave();
  ScreenManager::ShowScreen(ScreenType::Skin_PopUp,
                            SkinSelectScreenParameters(static_cast<int>(skin.type), SkinSelectScreen::CardIndex(skin)));
}

// ---- The menu button ----

SkinSelectButton& SkinSelectButton::Create(UiParent parent) {
  return AddRect(parent, "SkinSlot", {.size = {186, 198}}).GetNode().Add<SkinSelectButton>();
}

void SkinSelectButton::OnAttached() {
  _button = &kit::SideButton(*this, "Skins", "icons/skins", kit::Tone::Orange, "Skins", {});
  _notification = &kit::Badge(_button->Face()).GetNode();
  // Pointing up from under the label, which a first-time player needs to read.
  _tutorialHand =
      &kit::PointingHand(*this, {.anchor = Anchor::Bottom, .at = {40, -30}, .size = Vec2(170), .pivot = Vec2{0.5f, 1}})
           .GetNode();
  TimerHelper::RegisterToTimer(this, [this] { UpdateNotification(); });
}

// UpdateNotification does nothing while the button is hidden, so the badge is brought up to date
// when the button returns.
void SkinSelectButton::OnEnable() { UpdateNotification(); }

void SkinSelectButton::OnStart() {
  if (!SkinHelper::HasSkinFeature()) return GetNode().SetActive(false);
  _button->AddListener(this, [this] { OpenSkinSelectScreen(); });
  UpdateTutorialHand();
}

void SkinSelectButton::UpdateNotification() {
  if (GetNode().IsActiveInHierarchy()) _notification->SetActive(SkinHelper::IsNotificationAvailable());
}

// Works by being called twice. At the tutorial level the first call shows the hand and stores that
// it has been shown; the call on opening the list then finds that mark and hides it. The mark is
// stored, so later starts do not show the hand again.
void SkinSelectButton::UpdateTutorialHand() {
  const bool shows =
      LevelHelper::GetLevelIndex() == kTutorialLevel && !PersistenceManagerOld::GetSkinSelectTutorialShown();
  _tutorialHand->SetActive(shows);
  if (shows) PersistenceManagerOld::SetSkinSelectTutorialShown(true);
}

void SkinSelectButton::OpenSkinSelectScreen() {
  ScreenManager::ShowScreen(ScreenType::Skin_PopUp, BaseScreenParameters());
  UpdateTutorialHand();
}

// ---- The progress bar ----

SkinProgressBar& SkinProgressBar::Create(UiParent parent, const Place& place) {
  kit::BarView& bar = kit::ProgressBar(parent, kit::Tone::Orange, place);
  auto& progress = bar.GetNode().Add<SkinProgressBar>();
  progress._bar = &bar;
  return progress;
}

// Sets both ends of the animation, so it must run before PlayProgressAnimation. A fill of 0.1 and
// a step of 0.1 give a target of 0.2; the clamp stops the sum at a full bar.
void SkinProgressBar::Init() {
  _currentFillAmount = SkinHelper::GetFillAmountForLevel();
  Show(_currentFillAmount);
  _targetFillAmount = std::clamp(_currentFillAmount + SkinHelper::GetSkinUnlockProgression(), 0.f, 1.f);
}

void SkinProgressBar::Show(float fill) {
  _bar->SetValue(fill);
  // The cast cuts the fraction off, so 0.999 reads 99% and the label does not claim 100% early.
  _bar->label.SetText(fmt::format("{}%", static_cast<int>(fill * 100)));
}

void SkinProgressBar::PlayProgressAnimation(float delay, float duration) {
  // Whether the target is a full bar, with a tolerance for float rounding of about one millionth
  // near 1. A target of 0.2 ends without the punch.
  const bool fills = std::abs(1 - _targetFillAmount) < std::max(1e-6f * std::max(std::abs(_targetFillAmount), 1.f),
                                                                8 * std::numeric_limits<float>::min());
  _progress.Kill();
  _progress = Tween(this)
                  .Wait(delay)
                  .Value(_currentFillAmount, _targetFillAmount, duration,
                         [this](float fill) {
                           // Kept up to date with the tween, so that a new animation starts from
                           // the fill on show, even if the last one was cut off.
                           _currentFillAmount = fill;
                           Show(fill);
                         })
                  .OnComplete([this, fills] {
                    if (fills) Punch();
                  });
}

void SkinProgressBar::Punch() {
  AudioManagerOld::PlayAudio(Legacy::SkinPercentageHundred);
  Tween(this).PunchScale(GetNode(), Vec3(0.2f, 0.2f, 0), 0.4f, {.vibrato = 6, .elasticity = 1});
}

// ---- The flow step ----

void SkinUnlockFlowItem::Process(Action onComplete) {
  // Whoever runs the flow waits for onComplete, so each path must hand it on: it is called at once
  // when there is nothing to show, or given to the pop-up, which calls it in Leave.
  if (!SkinHelper::HasSkinFeature()) return Call(onComplete);
  const std::optional<UnlockedSkin> skin = SkinHelper::GetUnlockedSkinForLevel();
  if (_isAfterWin && PersistenceManagerOld::GetLastSeenSkinUnlockLevel() < LevelHelper::GetLevelIndex() && skin) {
    return ScreenManager::ShowScreen(ScreenType::SkinUnlock_Screen,
                                     SkinUnlockScreenParameters(*skin, onComplete, false));
  }
  Call(onComplete);
}

}  // namespace lark::services
