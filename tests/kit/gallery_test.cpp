// Every widget of the kit, on a few pages. Run with GRIDLARK_SHOTS=<folder> to look at them.
#include <cstdlib>

#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/scenes/scene_transition.h"
#include "framework/scenes/town_templates.h"
#include "framework/screens/overlay_warning.h"
#include "kit/kit.h"
#include "platform/desktop/offscreen.h"
#include "support/platform_test.h"

namespace lark::kit {
namespace {

// The tap handler for controls that must count as buttons but need no action. A Counter given this
// is reachable, while the shop's Counter, given an empty handler, adds nothing to the count.
void Nothing() {}

// Ten buttons: three counters, the gear, five side buttons and the level button. The badge and the
// lock mark add none.
void Menu(Node& root) {
  TownBackdrop(root);
  auto& top = Row(root, {.spacing = 16}, {.anchor = Anchor::Top, .at = {0, -80}});
  Counter(top, "Lives", "icons/heart", Nothing, {.size = {270, 0}}).SetValue(5);
  Counter(top, "Energy", "icons/energy", Nothing).SetText("24/30");
  Counter(top, "Coins", "icons/coin", Nothing).SetValue(2450);
  IconButton(top, "Settings", "glyphs/gear", Tone::Blue, Nothing);
  auto& left = Column(root, {.spacing = 76}, {.anchor = Anchor::TopLeft, .at = {40, -390}});
  SideButton(left, "League", "icons/trophy", Tone::Purple, "2d 4h", Nothing);
  // Hung on the face rather than on the button, because the face is the part that shrinks under a
  // finger, and the badge shrinks with it.
  Badge(SideButton(left, "Gift", "icons/gift", Tone::Orange, "Claim", Nothing).Face());
  auto& right = Column(root, {.spacing = 76}, {.anchor = Anchor::TopRight, .at = {-40, -390}});
  SideButton(right, "Stars", "icons/star", Tone::Blue, "12/20", Nothing);
  SideButton(right, "Shop", "icons/shop", Tone::Teal, "Shop", Nothing);
  Mark(SideButton(right, "Later", "icons/energy", Tone::Purple, "", Nothing).Face(), "glyphs/lock", Tone::Ink);
  Button(root, "Level 42", Tone::Green, Nothing,
         {.place = {.anchor = Anchor::Bottom, .at = {0, 220}, .size = {740, 260}}});
}

// Five buttons: the pop-up's own close button, the three offers in its body and the counter.
void Offer(Node& root) {
  TownBackdrop(root);
  auto& popup = Popup(root, "Out of Moves!", Nothing);
  Medallion(Burst(popup.body), "+5");
  Paragraph(popup.body, "Add 5 moves to keep playing");
  PriceButton(popup.body, "Play On", 900, Nothing);
  AdButton(popup.body, "Free", Nothing);
  LinkButton(popup.body, "No thanks", Nothing);
  // Added to the pop-up itself and not to its body, so its anchor puts it in the corner and it
  // takes no room among the offers.
  Counter(popup, "Shop", "icons/coin", Nothing, {.anchor = Anchor::TopLeft, .at = {40, -100}}).SetValue(2450);
}

void Celebration(Node& root) {
  TownBackdrop(root);
  auto& column = Overlay(root);
  Ribbon(column, "Level 42");
  Headline(column, "Completed!");
  auto& prize = Sunburst(column);
  AddImage(prize, "rewards/chest_purple_open");
  Sparkles(prize);
  RewardRow(column, TileBacking::OnDark)
      .Show({{InventoryItemType::Currency1, 40},
             {InventoryItemType::Booster1, 2},
             {InventoryItemType::UnlimitedLifeTimed, 1800}});
  ProgressBar(column, Tone::Gold).SetProgress(7, 10);
  Paragraph(Bubble(column, {.size = {760, 0}}), "Tap a car to send it on its way!");
  Button(column, "Claim", Tone::Green, Nothing, {.place = {.size = {640, 220}}});
  // Added to the root after the column that holds Claim. The page expects one reachable button, so
  // the confetti must let touches through.
  Confetti(root);
}

// A feature's introduction, with the hand that later points at its button.
void Introduction(Node& root) {
  TownBackdrop(root);
  const IntroPage page = Intro(root, {.title = "New feature unlocked!",
                                      .headline = "Wheel of Luck",
                                      .picture = "icons/wheel",
                                      .sentence = "Spin the wheel for coins, boosters and tickets, every day!"});
  Sway(page.picture);
  Button(page.column, "Continue", Tone::Green, Nothing);
  // Like the confetti, the hand must neither count as a button nor block one: Continue is the
  // page's only reachable button.
  PointingHand(root, {.anchor = Anchor::Bottom, .at = {240, 200}, .size = Vec2(170)});
}

// Too tall for the screen, and with labels too long for their places: everything has to shrink.
void Crowded(Node& root) {
  TownBackdrop(root);
  auto& popup = Popup(root, "A title that goes on and on", Nothing, {.tone = Tone::Purple});
  Hero(popup.body, "icons/heart_broken");
  TimerPill(popup.body, "19:59");
  ToggleRow(popup.body, "glyphs/sound", "Sound", true, {});
  ToggleRow(popup.body, "glyphs/vibration", "Vibration", false, {});
  InputField(popup.body, {.placeholder = "Your name"});
  RewardRow(popup.body)
      .Show({{InventoryItemType::Booster2, 1},
             {InventoryItemType::Energy, 20},
             {InventoryItemType::NoAds, 1},
             {InventoryItemType::SkipAdTicket, 5},
             {InventoryItemType::X2Multiplier, 600}});
  Caption(Well(popup.body), "Small print stands in a well, and wraps to as many lines as it needs.");
  auto& pair = Row(popup.body);
  Button(pair, "Quit", Tone::Red, Nothing, {.icon = "glyphs/home", .place = {.size = kHalfButtonSize}});
  PriceButton(pair, "Refill them all", 12000, Nothing, {.place = {.size = kHalfButtonSize}});
  // Disabled, it still takes up height in the crowded body but is left out of the expected five:
  // close, two toggles, Quit and Refill.
  PriceButton(popup.body, "Sold out", 900, Nothing).SetInteractable(false);
}

// Seventeen buttons: the page's close button, six cards, eight tones and two boosters. Adding a
// card or a tone means raising the number in the test's table.
void Shop(Node& root) {
  auto& page = Page(root, "Shop", Nothing);
  Counter(page.header, "Coins", "icons/coin", {}, {.anchor = Anchor::Left, .at = {40, -16}}).SetValue(2450);
  auto& list = ScrollColumn(page.body);
  Ribbon(list, "Coins", Tone::Orange, {.size = {760, 150}});
  auto& grid = AddGrid(list, 3, {.spacing = 30});
  // The index picks the picture and sets both amounts: card 1 offers 1500 for $1.99, card 6 offers
  // 9000 for $6.99.
  for (int i = 1; i <= 6; ++i) {
    auto& card = Card(grid, Tone::White, {.size = {332, 0}});
    AddImage(card, fmt::format("rewards/coins_{}", i), {.size = {240, 240}});
    Paragraph(card, std::to_string(i * 1500));
    Button(card, fmt::format("${}.99", i), Tone::Green, Nothing, {.place = {.size = {280, 120}}});
  }
  auto& tones = AddGrid(list, 4, {.spacing = 30});
  for (const Tone tone :
       {Tone::Green, Tone::Blue, Tone::Gold, Tone::Red, Tone::Purple, Tone::Teal, Tone::Orange, Tone::Ink}) {
    Button(tones, "Play", tone, Nothing, {.place = {.size = {240, 132}}});
  }
  auto& boosters = Row(list, {.spacing = 64});
  for (const char* icon : {"icons/helicopter", "icons/hint"}) {
    auto& booster = IconButton(boosters, "Booster", icon, Tone::Blue, Nothing, {.size = {230, 240}});
    Badge(booster.Face(), "3", Tone::Red, {.anchor = Anchor::BottomRight, .at = {28, -10}});
  }
  Spinner(boosters);
  Pill(boosters, "Best!", Tone::Red);
  Label(ListRow(list, Tone::Green), "You");
  // One of fifty fills 2% of the bar, to show how it looks when nearly empty.
  ProgressBar(list).SetProgress(1, 50);
}

void Loading(Node& root) {
  BuildLoadingScreen(root);
  // The result is used unchecked, so the loading screen must have a BarView somewhere below the
  // root.
  root.FindInChildren<BarView>()->SetValue(0.6f);
}

void Transition(Node& root) {
  BuildSceneTransition(root);
  root.Get<SceneTransition>().Appear({});
  OverlayWarningHelper::ShowTextWarning("Ad not loaded yet");
}

using GalleryTest = test::PlatformTest;

TEST_F(GalleryTest, EveryButtonIsReachableAndWhollyOnScreenAtEveryShape) {
  // Pages are kept as functions because each is built anew for every size. The button count is
  // exact, so a button that is covered, lost or added fails the test.
  const struct {
    const char* name;
    void (*build)(Node&);
    std::size_t buttons;
  } pages[] = {
      {"menu", Menu, 10},      {"offer", Offer, 5}, {"celebration", Celebration, 1}, {"introduction", Introduction, 1},
      {"crowded", Crowded, 5}, {"shop", Shop, 17},  {"loading", Loading, 1},         {"transition", Transition, 0}};
  const char* shots = std::getenv("GRIDLARK_SHOTS");
  // Made only when a folder for shots is given, so an ordinary run checks the layout without
  // drawing.
  std::optional<platform::Offscreen> offscreen;
  if (shots) offscreen.emplace();

  for (const Vec2& size : {Vec2(504, 1176), Vec2(540, 1170), Vec2(768, 1024)}) {
    for (const auto& page : pages) {
      // The width alone tells the shapes apart, as in "menu_504", so two sizes of equal width
      // would write over each other's pictures.
      const std::string name = fmt::format("{}_{}", page.name, size.x);
      SCOPED_TRACE(name);
      // Each page starts afresh, so buttons of the page before can't enter the count, and the size
      // is set before the canvas is built.
      Relaunch();
      Viewport::SetSize(size);
      page.build(AddCanvas(Scene::Root(), "Gallery").GetNode());
      // Gives layout and entrance movements a second to settle before anything is captured or
      // measured.
      StepSeconds(1);
      if (offscreen) offscreen->Shot(fmt::format("{}/{}.png", shots, name));

      const auto reachable = Ui::ReachableButtons();
      EXPECT_EQ(reachable.size(), page.buttons);
      // World positions are measured from the middle of the screen: a canvas 1000 wide runs from
      // -500 to 500.
      const Bounds screen{Canvas::Size() / -2.0f, Canvas::Size() / 2.0f};
      for (const auto& found : reachable) {
        const Bounds bounds = found.button->GetRect().WorldBounds();
        // Cutting a rectangle to the screen leaves it unchanged only if it lies wholly inside. A
        // button from 400 to 560, on a screen ending at 500, is cut to 400–500 and fails.
        EXPECT_EQ(bounds.Intersection(screen), bounds) << found.button->GetNode().Path();
      }
    }
  }
}

// Pictures may have gaps, so plain colour alone must cover the screen: tall, square and wide.
TEST_F(GalleryTest, TheTownBackdropLeavesNoGapAtAnyShape) {
  constexpr int kSteps = 40;
  for (const Vec2& size : {Vec2(540, 1170), Vec2(768, 1024), Vec2(1280, 720), Vec2(2400, 600)}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    Relaunch();
    Viewport::SetSize(size);
    TownBackdrop(AddCanvas(Scene::Root(), "Gallery").GetNode());
    Step();
    std::vector<const Image*> plain;
    for (const Image* image : Scene::Root().FindAllInChildren<Image>()) {
      // An image with no sprite is plain colour. Inactive ones are left out because they cover
      // nothing on screen.
      if (!image->GetSprite() && image->GetNode().IsActiveInHierarchy()) plain.push_back(image);
    }
    int gaps = 0;
    for (int i = 0; i <= kSteps; ++i) {
      for (int j = 0; j <= kSteps; ++j) {
        // Steps 0, 20 and 40 become -0.5, 0 and 0.5 of the canvas. The factor 0.999 draws the
        // outermost points just inside the edge, to 499.5 on a canvas 1000 wide, so rounding there
        // can't count as a gap.
        const Vec2 point = Canvas::Size() * (Vec2(i, j) / static_cast<float>(kSteps) - 0.5f) * 0.999f;
        // Adds one for a point that no plain image contains. With no plain images at all, every
        // one of the 41 × 41 points counts, so an empty list fails too.
        gaps +=
            std::ranges::none_of(plain, [&](const Image* image) { return image->GetRect().ContainsWorldPoint(point); });
      }
    }
    EXPECT_EQ(gaps, 0);
  }
}

}  // namespace
}  // namespace lark::kit
