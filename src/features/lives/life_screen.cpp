/*
 * Builds the pop-up that shows the player's lives and sells more, and keeps it current while it is
 * open. Build creates the views, Prepare stores the parameters, and UpdateScreen fills in the
 * texts and switches parts on or off, on timer ticks and after purchases. Coins, an ad and the
 * unlimited-life card all lead on to TryEnterGameplay, which goes on to a level only for the two
 * sources that stand for a waiting one. A purchase may finish late, so its callback tests
 * IsScreenActive before it touches the screen.
 */
#include "features/lives/life_screen.h"

#include "features/lives/life_adapters.h"
#include "features/lives/life_hud.h"
#include "features/lives/life_system_helper.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/product_cards.h"
#include "services/shop/shop_buttons.h"
#include "services/shop/shop_helper.h"

namespace lark::features {
namespace {

using namespace services;
using Lives = LifeSystemHelper;

struct Messages {
  const char* header;
  const char* bottom;
};

// Unlimited time is tested first because it can run at any stock, full or empty. In the first and
// last cases the bottom line leads into the timer, so its wording has to match the time that
// UpdateScreen puts there.
Messages CurrentMessages() {
  if (Lives::HasUnlimitedLife()) return {"Unlimited Lives!", "Play as much as you like for"};
  if (Lives::IsLifeFull()) return {"Full Lives!", "You only lose one when you give up a level."};
  return {Lives::GetLifeAmount() > 0 ? "More Lives" : "Out of Lives!", "Next life in"};
}

// Covers the whole gap at once: with 2 of 5 lives and a cost of 100 each, 3 * 100 = 300. With no
// life missing it is 0.
int RefillPrice() { return Lives::LifeCoinCost() * Lives::GetMissingLifeAmount(); }

// A heart on the button's corner, which says how many it brings.
Text& AddHeartSticker(kit::ButtonView& button) {
  Image& heart = AddImage(button.Face(), "icons/heart",
                          {.anchor = Anchor::TopLeft, .at = {30, -36}, .size = Vec2(150), .pivot = kCenterPivot});
  heart.GetNode().SetLocalEuler({0, 0, 10});
  return AddText(heart, "+1", kit::Outlined(64, kit::Tone::Red), {.at = {0, 6}});
}

void LoadLevel(std::string_view source) {
  // The level index is set before LoadScene, so that it is in place when the game scene loads.
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
  SceneHandler::LoadScene(SceneType::Game, source);
}

}  // namespace

void LifeScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "", Bind(&LifeScreen::Close), {.tone = kit::Tone::Red, .headroom = 120});
  _header = &popup.title;
  services::AddCornerCoinCounter(popup);

  _lifeBarFrame = &kit::Well(popup.body).GetNode();
  LifeBar::Create(*_lifeBarFrame);
  _unlimitedLifeFrame = kit::Hero(popup.body, "icons/heart_unlimited").GetNode().Parent();

  Layout& words = kit::Column(popup.body, {.spacing = 20}, {.anchor = Anchor::FillWidth});
  _bottomText = &kit::Paragraph(words);
  _timer = &kit::TimerPill(words, "", {.size = {420, 104}});

  _coinButton = &kit::PriceButton(popup.body, "Refill", 0, Bind(&LifeScreen::BuyWithCoins));
  // This sticker is kept because its number follows the missing lives; the one on the ad button
  // stays at the +1 that BuyWithAd adds.
  _coinButtonLives = &AddHeartSticker(*_coinButton);
  _adButton = &services::RewardedAdButton(popup.body, "Free", Bind(&LifeScreen::BuyWithAd));
  AddHeartSticker(*_adButton);
  BuildProducts(popup.stack);
}

void LifeScreen::BuildProducts(Node& stack) {
  _unlimitedLifeCard = &services::AddProductCard(stack, "UnlimitedLife",
                                                 {.shape = services::CardShape::Strip,
                                                  .title = "Unlimited Lives",
                                                  .picture = "icons/heart_unlimited",
                                                  .tone = kit::Tone::Orange,
                                                  .note = "Never wait for a life"});
  // Set once from the configuration, unlike the pass banner below, which UpdateScreen shows or
  // hides on each refresh.
  _unlimitedLifeCard->GetNode().SetActive(ConfigSystem::GetBool(ConfigKeys::LifeScreenUnlimitedLifeEnabled));
  _unlimitedLifeDescription =
      &kit::Pill(*_unlimitedLifeCard, "", kit::Tone::Purple,
                 {.anchor = Anchor::Top, .at = {-80, 0}, .size = {320, 70}, .pivot = kCenterPivot});
  _goldenPassBanner = &services::AddProductCard(stack, "GoldenPass",
                                                {.shape = services::CardShape::Strip,
                                                 .title = "Golden Pass",
                                                 .picture = "icons/crown",
                                                 .tone = kit::Tone::Gold,
                                                 .note = "Hold up to 8 lives"});
}

void LifeScreen::Prepare(const BaseScreenParameters& parameters) {
  // Stored first, because the card below and UpdateScreen read the source and the two purchase
  // switches from it.
  _parameters = parameters.As<LifeScreenParameters>();
  _unlimitedLifeCard->Prepare(services::IAPItemType::unlimited_life_24hrs, _parameters.source,
                              Bind(&LifeScreen::OnLivesBought));
  _goldenPassBanner->Prepare(services::IAPItemType::golden_pass_ticket, "out_of_lives");
  UpdateScreen();
}

// The screen itself is the key of the timer callback, so OnDisable can remove it with the same
// pointer.
void LifeScreen::OnEnable() {
  TimerHelper::RegisterToTimer(this, [this] { UpdateScreen(); });
}

void LifeScreen::OnDisable() { TimerHelper::UnregisterFromTimer(this); }

void LifeScreen::UpdateScreen() {
  const GoldenPassAdapter& pass = GoldenPassAdapter::Get();
  _goldenPassBanner->GetNode().SetActive(pass.isEventOpen() && !pass.hasGoldenPassTicket());

  const Messages messages = CurrentMessages();
  _header->SetText(messages.header);
  _bottomText->SetText(messages.bottom);

  const bool isUnlimited = Lives::HasUnlimitedLife();
  // Short means neither unlimited nor full. With full lives both refill buttons and the timer are
  // hidden.
  const bool isShort = !isUnlimited && !Lives::IsLifeFull();
  _lifeBarFrame->SetActive(!isUnlimited);
  _unlimitedLifeFrame->SetActive(isUnlimited);
  _unlimitedLifeDescription->SetText(isUnlimited ? "+24 HOURS" : "24 HOURS");
  kit::Holder(*_timer).SetActive(isUnlimited || isShort);
  _timer->SetText(DateTimeUtils::GetSecondsString(isUnlimited ? Lives::GetRemainingUnlimitedLifeTime()
                                                              : Lives::GetSecondsRemainingForLifeGain()));

  _adButton->GetNode().SetActive(isShort && _parameters.canBuyWithRewarded);
  _coinButton->GetNode().SetActive(isShort && _parameters.canBuyWithCoin);
  // Price and sticker are refreshed together, because a life that grows back while the screen is
  // open lowers both: at 100 each, going from 3 missing to 2 turns 300 into 200.
  _coinButton->SetPrice(RefillPrice());
  _coinButtonLives->SetText(fmt::format("+{}", Lives::GetMissingLifeAmount()));
}

void LifeScreen::BuyWithCoins() {
  if (!IsScreenActive()) return;  // A pending purchase may lead here long after the screen was closed.
  // The price is worked out again here, so it fits the lives missing now. When the spending fails,
  // the shop opens with this same method as its callback, which tries the purchase again from the
  // top.
  if (!InventoryHelper::TrySpendItem(InventoryItemType::Currency1, RefillPrice(), _parameters.source)) {
    return services::ShopHelper::Open(_parameters.source, Bind(&LifeScreen::BuyWithCoins));
  }
  Lives::TryAddLife(Lives::GetMissingLifeAmount());
  TryEnterGameplay() ? HideScreen() : UpdateScreen();
}

void LifeScreen::BuyWithAd() {
  // The life is owed even if this screen has gone by the end of the ad.
  services::AdManagerAdapter::ShowRewardedAd({_parameters.source},
                                             [goOn = Bind(&LifeScreen::OnLivesBought)](services::AdShowResult result) {
                                               // Only a failed ad withholds the life; any other
                                               // result earns it.
                                               if (result == services::AdShowResult::Failed) return;
                                               Lives::TryAddLife(1);
                                               goOn();
                                             });
}

void LifeScreen::Close() {
  // In the menu hiding is enough. From any other scene, closing means giving up the level and
  // going home.
  if (SceneHandler::GetCurrentScene() == SceneType::Menu) return HideScreen();
  GameEventHubHelper::TriggerEvent(GameEventType::ReturnHome);
}

void LifeScreen::OnLivesBought() {
  if (!IsScreenActive()) return;
  UpdateScreen();
  TryEnterGameplay();
}

// Returns true once it has started the way into a level, and false when the screen was opened for
// another reason, such as from the counter. It does not look at the stock, so callers must have
// added the life or the unlimited time first.
bool LifeScreen::TryEnterGameplay() {
  if (_parameters.source != LifeSources::kFailRetry && _parameters.source != LifeSources::kPlayButton) return false;
  if (ConfigSystem::GetBool(ConfigKeys::PreBoosterEnabled) && ScreenManager::IsDefined(ScreenType::PreBoosterScreen)) {
    ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
  } else if (SceneHandler::GetCurrentScene() == SceneType::Game) {
    // The ad's result is ignored: the level loads whether or not one was shown.
    services::AdManagerAdapter::ShowInterstitialAd({"fail_retry"},
                                                   [](services::AdShowResult) { LoadLevel("Life InGame"); });
  } else {
    LoadLevel("Life Menu");
  }
  return true;
}

}  // namespace lark::features
