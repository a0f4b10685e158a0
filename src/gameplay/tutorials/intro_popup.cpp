/*
 * Builds the card that introduces one element and holds the board while the card is up. Prepare
 * builds it, marks it as open, and then announces it and puts the gate on the input. The buttons
 * and any touch close it through OnCloseClicked, which hides the card and then calls OnClosed, the
 * point where a subclass starts its walkthrough. The component outlives its card, so the gate, the
 * hand and the banner go on working after the card has faded.
 */
#include "gameplay/tutorials/intro_popup.h"

#include <algorithm>

#include "engine/input/input.h"
#include "features/element_progress/element_progress_manager.h"
#include "framework/utility/banner_panel_position_fixer.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/stage/tutorial_hand.h"
#include "gameplay/tutorials/intro_popup_manager.h"
#include "kit/kit.h"

namespace lark::gameplay {
namespace {

constexpr float kCloseSeconds = 0.15f;

struct Intro {
  Element element;
  const char* title;
  const char* sentence;
};

// Looked up by element, so the order of the rows is free. An element without a row fails the
// Require in BuildScreen.
constexpr Intro kIntros[] = {
    {Element::Bulldozer, "Bulldozer", "Only the bulldozer can clear rocks off the road."},
    {Element::Helicopter, "Helicopter", "Fly any vehicle away without spending a move."},
    {Element::Hint, "Hint", "Find a vehicle that can go, and move it for free."},
    {Element::Pedestrian, "Pedestrians", "Let people cross: hitting one ends the level."},
    {Element::TrafficLight, "Traffic Light", "Wait for green: running a red light costs 2 moves."},
    {Element::TwoLaneRoad, "Two-Lane Road", "On a wide road, every vehicle keeps to its own lane."},
    {Element::CarJumper, "Car Jumper", "Tap the button to make its two cars swap places."},
    {Element::BombTruck, "Bomb Truck", "Get it out before its counter reaches 0, or lose 2 moves."},
    {Element::IceTruck, "Ice Truck", "Every few moves it freezes cars, until you drive it away."},
    {Element::ConstructionArea, "Road Works", "Vehicles follow the arrow around the road works."},
    {Element::ThreeTurn, "Triple Turn", "This car turns three times, just as its arrow shows."},
    {Element::ZigZag, "Zigzag", "This car turns one way, and then the other."},
    {Element::Transporter, "Transporter", "Drive its three cars on board, and it leaves by itself."},
    {Element::Roundabout, "Roundabout", "A marked car leaves by the exit of its own colour."},
    {Element::Charger, "Electric Car", "Drive other cars over three batteries to charge it."},
    {Element::TramCar, "Tram", "A tram follows the rails of its colour wherever they lead."},
    {Element::Stop, "Stop", "A stop holds a vehicle until you tap it again."},
    {Element::Press, "Bollards", "Tap a raised bollard to lower it, and its partner rises."},
};

}  // namespace

void NewElementIntroPopup::Prepare() {
  BuildScreen();
  handCursor = &TutorialHand::Add(*this);
  _isScreenOpen = true;
  IntroPopUpManager::Instance()->onPopupShown.Raise(_element, true);
  // The gate calls the virtual IsValidMove, so a subclass changes the rule by overriding it and
  // installs no gate of its own.
  InputController::Get().canMoveVehicle = [popup = Ref(this)](Vehicle& vehicle) { return popup->IsValidMove(vehicle); };
  Oracle::OnMoveSpent().Subscribe(this, [this](Vehicle* vehicle, bool, bool) { OnMoveSpent(vehicle); });
}

void NewElementIntroPopup::BuildScreen() {
  const Intro* intro = std::ranges::find(kIntros, _element, &Intro::element);
  // This has to come before intro is read: when no row matches, the pointer stands one past the
  // end of the table.
  Require(intro != std::end(kIntros), "{} has no template", GetNode().name);
  // Decides only the colour and the ribbon. Hint gets a purple card with "New Booster!", Stop a
  // blue one with "New on the Road!".
  const bool isBooster = _element == Element::Helicopter || _element == Element::Hint;
  const Action close = Bind(&NewElementIntroPopup::OnCloseClicked);

  kit::PopupView& popup =
      kit::Popup(*this, intro->title, close, {.tone = isBooster ? kit::Tone::Purple : kit::Tone::Blue});
  kit::Ribbon(popup.stack, isBooster ? "New Booster!" : "New on the Road!");
  popup.frame.GetNode().SetAsLastSibling();
  kit::Hero(popup.body, features::ElementPicture(_element), {.size = Vec2(560)});
  kit::Paragraph(popup.body, intro->sentence);
  kit::Button(popup.body, "Continue", kit::Tone::Green, close);
  _screen = popup.GetNode();
}

// Any touch closes it, on the card or on the board, as it closes any introduction. At the frame's end, so that the same
// touch does not also tap a vehicle.
void NewElementIntroPopup::Update() {
  if (_isScreenOpen && Input::TouchBegan()) DelayUnscaled(this, 0, [this] { OnCloseClicked(); });
}

void NewElementIntroPopup::OnCloseClicked() {
  // One touch on a button can arrive twice, from the button's action and from the delayed call in
  // Update. The first clears the flag in Hide, so OnClosed runs once.
  if (!_isScreenOpen) return;
  Hide();
  OnClosed();
}

void NewElementIntroPopup::Hide() {
  if (!std::exchange(_isScreenOpen, false)) return;
  // Input comes back before OnClosed runs, which lets a subclass switch it off again there, as the
  // press walkthrough does.
  InputController::SetInputEnabled(true);
  IntroPopUpManager::Instance()->onPopupShown.Raise(_element, false);
  auto& group = _screen->GetOrAdd<CanvasGroup>();
  // The card is still there for the 0.15 seconds of the fade, and must not catch touches meant for
  // the board.
  group.blocksTouches = false;
  Tween(this).Unscaled().Fade(group, 0, kCloseSeconds).OnComplete([this] { _screen->Destroy(); });
}

void NewElementIntroPopup::SetBanner(const std::string& text) {
  // The old banner goes before the empty text is looked at, so there is at most one banner and an
  // empty text only removes.
  if (const Ref<Node> old = std::exchange(_banner, nullptr)) old->Destroy();
  if (text.empty()) return;
  const Place place{.anchor = Anchor::Bottom, .at = {0, 190}, .size = {kit::kContentWidth, 290}, .pivot = kCenterPivot};
  auto& plate = kit::Plate(*this, kit::Tone::Blue, place, {.radius = 70, .shadow = true});
  Image& paper = kit::Rounded(plate, Stretch({20, 20, 20, 36}), kit::kPaper, 52);
  AddImage(paper, features::ElementPicture(_element), {.anchor = Anchor::Left, .at = {24, 0}, .size = Vec2(200)});
  // The first inset of 244 clears the picture: its offset of 24, its width of 200, and 20 to
  // spare.
  AddText(paper, text, kit::Wrapped(kit::Plain(52)), Stretch({244, 12, 30, 12}));
  plate.GetNode().Add<BannerPanelPositionFixer>();
  kit::PopIn(plate);
  _banner = plate.GetNode();
}

}  // namespace lark::gameplay
