/*
 * Lays out one popup with two stages, the offer and the retry, that share its title, frame and
 * counters. OnAttached builds both once, with empty labels and prices. ShowOffer and ShowRetry
 * then fill them and switch between them by turning nodes on and off, so each has to undo what the
 * other left. ShowVisuals colours the popup by level type, and ClearPicture empties the spot that
 * holds either the fail picture or a warning.
 */
#include "features/end_game_offer/end_game_offer_view.h"

#include <algorithm>

#include "features/end_game_offer/end_game_special_offer_item.h"
#include "features/energy/energy_hud.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/shop/shop_buttons.h"

namespace lark::features {

using namespace services;
namespace {

using kit::Tone;

constexpr float kNoThanksDelay = 1.5f;
constexpr float kPictureHeight = 620;  // Warnings get the same, so that the buttons stay under the finger.
constexpr float kCounterRoom = 270;
constexpr size_t kMostExtras = 3;

struct FailReasonLook {
  services::LevelFailReason failReason;
  const char* headerText;
  const char* buttonText;
  const char* picture;  // None for the moves, which show their number.
  const char* sentence;
};

// ShowOffer picks a row by the numeric value of the fail reason, so the rows must stand in the
// order of the enum, and a new reason needs its row at the matching place.
constexpr FailReasonLook kReasons[] = {
    {services::LevelFailReason::Move, "Out of Moves!", "Moves", nullptr, "Add {} moves to keep playing"},
    {services::LevelFailReason::Time, "Out of Time!", "Play On", "fails/time", "Add 30 seconds to the clock"},
    {services::LevelFailReason::Pedestrian, "Watch Out!", "Play On", "fails/pedestrian", "Back up and let them cross"},
    {services::LevelFailReason::Stuck, "Stuck!", "Play On", "fails/stuck", "Tow it back and keep playing"},
};

struct EgoVisuals {
  std::string_view key;
  Tone tone;
  const char* tag;
};

// ShowVisuals looks rows up by key, so their order is free. An empty tag hides the pill.
constexpr EgoVisuals kVisuals[] = {
    {"Normal", Tone::Blue, ""},
    {"Medium", Tone::Orange, "Tricky Level"},
    {"Hard", Tone::Purple, "Hard Level"},
    {"SuperHard", Tone::Red, "Super Hard Level"},
    {"SurvivorMode", Tone::Teal, "Survivor"},
};

// The counters and the link stand where the level's own plate and boosters are, which must not show through.
void ShadeTheHud(Node& popup) {
  constexpr float kTop = 350, kBottom = 480, kFade = 260;
  // Both ends of the fade have the same colour and differ only in alpha, so it thins out without
  // changing hue.
  const Color shade = kit::kDim.WithAlpha(1), clear = kit::kDim.WithAlpha(0);
  Node& node = AddRect(popup, "Shade").GetNode();
  node.SetSiblingIndex(1);  // Over the dimmer.
  AddImage(node, {}, {.anchor = Anchor::TopEdge, .size = {0, kTop}}, shade);
  // The top band is solid for 350 units and fades out over the next 260, ending 610 from the edge.
  // The bottom one is solid to 480 and clear at 740, with its gradient turned round so that the
  // dark end meets the band.
  AddImage(node, {}, {.anchor = Anchor::TopEdge, .at = {0, -kTop}, .size = {0, kFade}}).SetGradient(shade, clear);
  AddImage(node, {}, {.anchor = Anchor::BottomEdge, .size = {0, kBottom}}, shade);
  AddImage(node, {}, {.anchor = Anchor::BottomEdge, .at = {0, kBottom}, .size = {0, kFade}}).SetGradient(clear, shade);
}

void AddExtras(UiParent parent, const std::vector<RewardData>& extras) {
  if (extras.empty()) return;
  Layout& row = kit::Row(parent, {.spacing = 12}, {.anchor = Anchor::Bottom});
  row.GetNode().name = "Extras";
  AddImage(row, "glyphs/plus", {.size = Vec2(64)}, kit::kSoftInk);
  // With five extras, the first three are pictured and the other two left out.
  for (size_t i = 0; i < std::min(extras.size(), kMostExtras); ++i) {
    AddImage(row, SpriteLibraryHelper::GetSprite(extras[i].type), {.size = Vec2(120)});
  }
}

void AddPicture(Node& parent, const FailReasonLook& look, const EndGameOfferTerms& terms,
                const std::shared_ptr<const Texture>& liveView) {
  Layout& column = kit::Column(parent, {.spacing = kit::kGap}, {.anchor = Anchor::FillWidth});
  RectTransform& burst = kit::Burst(column);
  // A live view of the scene wins over the reason's stock picture. With neither, as for the moves,
  // a medallion shows the number, such as "+5".
  if (liveView) {
    AddImage(kit::Plate(burst, Tone::Red, {.size = {742, 524}}), {}, Stretch({26, 26, 26, 38})).SetTexture(liveView);
  } else if (look.picture) {
    kit::Bob(AddImage(burst, look.picture, {.size = Vec2(460)}), 8);
  } else {
    Text& moves = kit::Medallion(burst, fmt::format("+{}", terms.coinRewardAmount));
    kit::Pulse(kit::Holder(moves), 0.04f);
  }
  AddExtras(burst, terms.extraRewards);
  // A staged button bears only its price, so the caption takes over its words.
  const char* caption = terms.isStaged && !look.picture ? "+{} Moves" : look.sentence;
  // The text is chosen at run time, hence fmt::runtime. Sentences without a placeholder simply
  // ignore the amount, but a stray brace in one would make the formatting throw.
  kit::Paragraph(column, fmt::format(fmt::runtime(caption), terms.coinRewardAmount));
}

}  // namespace

void EndGameOfferView::OnAttached() {
  // Comes first, since all that follows hangs on the popup or on its frame, body or stack.
  _popup = &kit::Popup(GetNode(), "", _actions.refuse);
  ShadeTheHud(_popup->GetNode());
  const Insets room{0, kCounterRoom, 0, kit::kMargin};
  // Finds the popup's child by name and uses the result unchecked, so the kit must go on calling
  // it "Stage". The insets leave 270 units free for the counters.
  _popup->GetNode().FindChild("Stage")->Get<RectTransform>().SetPlace(Stretch(room));
  _levelTag = &kit::Pill(_popup->frame, "", Tone::Ink, {.anchor = Anchor::Top, .at = {0, 44}, .size = {460, 76}});
  // The tag sits on the frame's top edge, and the layout must not make room for it.
  kit::Holder(*_levelTag).Get<RectTransform>().SetIgnoreLayout();
  BuildOffer();
  BuildRetry();
  BuildCounters();
}

void EndGameOfferView::BuildOffer() {
  _offer = &kit::Column(_popup->body).GetNode();
  _picture = &AddRect(*_offer, "Picture", {.size = {kit::kBodyWidth, kPictureHeight}}).GetNode();
  _coinButton = &kit::PriceButton(*_offer, "", 0, _actions.coins);
  adButton = &services::RewardedAdButton(*_offer, "", _actions.ad);
  banners = &EndGameSpecialOfferItem::Add(_popup->stack);
  // Its room is kept while it is away, so that nothing moves as it comes.
  RectTransform& room = AddRect(_popup->stack, "NoThanks", {.size = {600, 110}});
  _noThanks =
      &kit::LinkButton(room, "No, thanks", _actions.refuse, {.name = "Close", .place = Stretch()}, kWhite).GetNode();
}

void EndGameOfferView::BuildRetry() {
  _retry = &kit::Column(_popup->body, {.spacing = kit::kGap}, {.size = {kit::kBodyWidth, 0}}).GetNode();
  kit::Bob(AddImage(kit::Burst(*_retry), "fails/breakdown", {.size = Vec2(460)}), 8);
  kit::Paragraph(*_retry, "Give it another go!", {.size = {kit::kBodyWidth, 96}});
  retryButton = &kit::Button(*_retry, "Retry", Tone::Green, _actions.retry, {.icon = "glyphs/retry"});
  // Two buttons bear the name "Skip", one behind an ad and one free. ShowRetry turns on at most
  // one of them.
  _skipButton = &services::RewardedAdButton(*_retry, "Skip Level", _actions.skip, {.name = "Skip"}).GetNode();
  _freeSkipButton =
      &kit::Button(*_retry, "Skip Level", Tone::Blue, _actions.freeSkip, {.name = "Skip", .icon = "glyphs/skip"})
           .GetNode();
  homeButton = &kit::Button(*_retry, "Home", Tone::Blue, _actions.home, {.icon = "glyphs/home"});
  features::AddEnergyCostBadge(retryButton->Face());
}

void EndGameOfferView::BuildCounters() {
  Layout& row = kit::Row(*_popup, {.spacing = kit::kGap}, {.anchor = Anchor::TopLeft, .at = {kit::kMargin, -100}});
  services::AddCoinCounter(row, {.size = {320, 0}});
  // Only the energy bar sits in this inner row, so it can be hidden during the offer while the
  // coins stay in view.
  _retryCounters = &kit::Row(row).GetNode();
  features::AddEnergyBar(*_retryCounters, {}, false);
}

void EndGameOfferView::ShowOffer(const services::LevelFailedScreenParameters& fail, const EndGameOfferTerms& terms,
                                 bool hasNoThanksLink) {
  const services::LevelFailReason reason = fail.failReason;
  const FailReasonLook& look = kReasons[static_cast<int>(reason)];
  _popup->title.SetText(look.headerText);
  // The picture is emptied first, as the last showing may have left a picture or a warning in it.
  AddPicture(ClearPicture(), look, terms, fail.stuckView);

  // For the moves this gives "+5 Moves", or nothing when staged, as the button then shows only its
  // price. Other reasons keep their fixed words, staged or not.
  const auto label = [&](int moves) -> std::string {
    if (reason != services::LevelFailReason::Move) return look.buttonText;
    return terms.isStaged ? "" : fmt::format("+{} {}", moves, look.buttonText);
  };
  _coinButton->SetLabel(label(terms.coinRewardAmount));
  _coinButton->SetPrice(terms.coinPrice);
  adButton->SetLabel(label(terms.rewardedRewardAmount));
  adButton->GetNode().SetActive(terms.isRewarded && !terms.isStaged);

  _offer->SetActive(true);
  _retry->SetActive(false);
  _retryCounters->SetActive(false);
  // The player gets either the close button or the link. Both refuse, but the link appears only
  // after a delay.
  _popup->close->GetNode().SetActive(!hasNoThanksLink);
  _noThanks->Parent()->SetActive(hasNoThanksLink);
  _noThanks->SetActive(false);
  // A delay left from an earlier showing would bring the link in too soon. Without the link the
  // new delay still runs, but the inactive parent keeps it out of sight.
  _noThanksDelay.Kill();
  _noThanksDelay = Delay(this, kNoThanksDelay, [this] {
    _noThanks->SetActive(true);
    kit::PopIn(_noThanks);
  });
}

void EndGameOfferView::ShowVisuals(const std::string& key) {
  const auto visuals = std::ranges::find(kVisuals, key, &EgoVisuals::key);
  // An unknown key is caught here, before the end iterator would be read below. A new level type
  // therefore needs a row in kVisuals.
  Require(visuals != std::end(kVisuals), "The end-game offer has no visuals for {}", key);
  _popup->SetTone(visuals->tone);
  _levelTag->SetText(visuals->tag);
  kit::Holder(*_levelTag).SetActive(!_levelTag->GetText().empty());
}

Node& EndGameOfferView::ClearPicture() {
  // Only the children go. The holder keeps its fixed size, so the buttons below do not move
  // between one picture and the next.
  _picture->DestroyChildren();
  return *_picture;
}

void EndGameOfferView::ShowRetry(const EndGameOfferTerms& terms) {
  _popup->title.SetText("Level Failed");
  _offer->SetActive(false);
  _noThanks->Parent()->SetActive(false);
  banners->RemoveBanners();

  _retry->SetActive(true);
  _retryCounters->SetActive(true);
  // Turned on even if the offer had the link instead, because the link's room is now hidden and
  // this button is the way to refuse.
  _popup->close->GetNode().SetActive(true);
  // With canSkip, one of the two skip buttons shows, depending on whether ads are on offer.
  // Without it, the home button takes their place.
  _skipButton->SetActive(terms.canSkip && terms.isRewarded);
  _freeSkipButton->SetActive(terms.canSkip && !terms.isRewarded);
  homeButton->GetNode().SetActive(!terms.canSkip);
  // The screen disables these two when they are tapped, and the view is used again for the next
  // lost level.
  retryButton->SetInteractable(true);
  homeButton->SetInteractable(true);
  kit::Bump(_popup->frame);
}

}  // namespace lark::features
