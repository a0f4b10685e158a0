/*
 * Draws test versions of what other apps would show over the game: a full-screen ad, a banner, a
 * purchase sheet and a review sheet. PlugInStandInFaces hands the desktop's services the callbacks
 * that open them. The ad and the banner hold no state of their own about what is showing; they ask
 * DesktopAdMediation in each LateUpdate. The two sheets instead carry a callback, and answer
 * through it after destroying their node. All but the banner open in a ForeignWindow, which keeps
 * touches working while they are up.
 */
#include "app/stand_in_faces.h"

#include <array>
#include <cmath>

#include "engine/scene/button_scope.h"
#include "engine/scene/scene.h"
#include "kit/kit.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_billing.h"
#include "platform/desktop/desktop_store_review.h"
#include "services/ads/no_ad_banner_container.h"

namespace lark::app {
namespace {

using kit::Tone;
using platform::DesktopAdMediation;

constexpr int kAboveTheGame = 5000;

// Stands for another app's window over the game: it takes touches although the game has switched its own off.
class ForeignWindow : public Component {
 public:
  // The window hangs in the persistent scene and not in the current one, so a change of scene does
  // not take it away.
  static void Open(const std::string& name, const NodeBuilder& build) {
    Scene::Persistent().AddChild(name, [&](Node& root) {
      root.Add<Canvas>(SortingLayer::Overlay, kAboveTheGame);
      root.Add<ButtonScope>(name);
      root.Add<ForeignWindow>();
      build(root);
      // Comes after build, because it reaches only the buttons that exist by now. One added later
      // would still heed the game's input blockers.
      for (kit::KivoButton* button : root.FindAllInChildren<kit::KivoButton>()) button->SetIgnoreInputBlockers(true);
    });
  }

 private:
  // The game may switch the pointer off before or while the window is open. Whenever that is
  // found, the pointer goes back on, and the scene current at that moment is noted so that closing
  // can restore its state.
  void Update() override {
    if (Pointer::IsEnabled()) return;
    _sceneWithInputOff = Owner::CurrentScene();
    Pointer::SetEnabled(true);
  }
  // Puts the pointer back off only for the scene that had it off. If that scene has gone
  // meanwhile, its successor's input is left as it is.
  void OnDestroy() override {
    if (_sceneWithInputOff.IsAlive()) Pointer::SetEnabled(false);
  }

  // Stays null unless Update finds the pointer off.
  Owner _sceneWithInputOff{nullptr};
};

// Must be attached while an ad is showing, since OnAttached reads its format. Closing takes a
// round trip: the button tells the mediation, and LateUpdate destroys the card once Showing() is
// empty.
class TestAdCard : public Component {
 public:
  explicit TestAdCard(DesktopAdMediation& ads) : _ads(ads) {}

 private:
  void OnAttached() override {
    const bool isRewarded = _ads.Showing()->format == platform::AdFormat::Rewarded;
    AddImage(*this, {}, Stretch()).SetGradient(kit::PaletteOf(Tone::Purple).lip, kit::kInk);
    Layout& column = kit::Column(*this, {.spacing = 56}, {.size = {kit::kContentWidth, 0}});
    Image& picture = AddImage(kit::Sunburst(column, {.size = Vec2(520)}), "icons/video", {.size = Vec2(440)});
    kit::Bob(picture);
    kit::Headline(column, "Test ad");
    kit::Label(column, "A real ad would play here.\nThis game has no ad network.");
    kit::Spacer(column, 20);
    _bar = &kit::ProgressBar(column, isRewarded ? Tone::Green : Tone::Blue);
    if (isRewarded) kit::Label(column, "Close it early and there is no reward", kit::kSmallSize);
    _countdown = isRewarded ? "Reward in " : "Back in ";
    kit::CloseButton(*this, [this] { _ads.Close(); }, {.anchor = Anchor::TopRight, .at = {-kit::kMargin, -110}});
  }

  void LateUpdate() override {
    const auto& ad = _ads.Showing();
    if (!ad) return GetNode().Destroy();
    _bar->SetValue(ad->secondsShown / ad->seconds);
    // Rounded up, so with 12.4 of 30 seconds shown the label says 18, and 0 appears only when the
    // time is up.
    _bar->label.SetText(_countdown + std::to_string(static_cast<int>(std::ceil(ad->seconds - ad->secondsShown))));
  }

  DesktopAdMediation& _ads;
  kit::BarView* _bar = nullptr;
  std::string _countdown;
};

class TestBanner : public Component {
 public:
  explicit TestBanner(DesktopAdMediation& ads) : _ads(ads) {}

 private:
  void OnAttached() override {
    // One above the game's own banner container, so that the test banner covers it.
    GetNode().Add<Canvas>(SortingLayer::Overlay, services::NoAdBannerContainer::kSortingOrder + 1);
    _strip = &AddImage(*this, {}, {.anchor = Anchor::BottomEdge, .size = {0, 1}}, _ads.BannerBackground());
    Image& card = kit::Rounded(*_strip, {.anchor = Anchor::FillHeight, .size = {984, -28}}, kit::kPaper, 32);
    Layout& row = kit::Row(card, {.spacing = 28});
    AddImage(row, "icons/video", {.size = Vec2(92)});
    AddText(row, "Test ad", kit::Plain(64));
    AddText(row, "A banner would be here", kit::Plain(kit::kSmallSize, kit::kSoftInk));
  }

  void LateUpdate() override {
    const platform::AdScreen screen = _ads.Screen();
    const Vec2 size{0, screen.BannerPixels() / Canvas::PixelsPerUnit()};
    // Only the strip is switched off, not the node that holds this component, so the check goes on
    // and can bring the banner back.
    _strip->GetNode().SetActive(_ads.IsBannerShown());
    if (RectTransform& rect = _strip->GetRect(); rect.SizeDelta() != size) {
      rect.SetSizeDelta(size);
      rect.SetAnchoredPosition({0, screen.safeAreaBottom / Canvas::PixelsPerUnit()});
    }
  }

  DesktopAdMediation& _ads;
  Image* _strip = nullptr;
};

// A plain sheet from the bottom edge, unlike the game's pop-ups on purpose. It rises as it opens; its content goes in
// the column that it answers.
Layout& StoreSheet(Node& root) {
  kit::Dimmer(root, {}, kit::kDim.WithAlpha(0.3f));
  RectTransform& riser = AddRect(root, "Riser");
  Layout& sheet =
      AddColumn(riser, {.spacing = 48, .padding = {72, 64, 72, 110}}, {.anchor = Anchor::Bottom, .size = {1152, 0}});
  // The white reaches 100 below the sheet, more than the corner radius of 72, so the lower corners
  // stay out of sight.
  kit::Rounded(sheet, Stretch({0, 0, 0, -100}), kWhite, 72);
  // Unscaled, so that the sheet rises even while the game's time stands still.
  Tween(root).Unscaled().Lasting().Slide(riser, {0, 0}, 0.2f).From({0, -90}).Ease(Ease::OutCubic);
  return sheet;
}

void ShowPurchaseSheet(const std::string& title, const std::string& price, const std::function<void(bool)>& onClosed) {
  ForeignWindow::Open("TestStore", [&](Node& root) {
    // Makes the action for each button. It runs long after this function has returned, so it holds
    // its own copies of onClosed and bought.
    const auto answer = [&](bool bought) {
      return [&root, onClosed, bought] {
        root.Destroy();
        onClosed(bought);
      };
    };
    Layout& sheet = StoreSheet(root);
    Layout& header = kit::Row(sheet, {.spacing = 24});
    AddImage(header, "icons/shop", {.size = Vec2(104)});
    AddText(header, "Test store", kit::Plain(76));
    Layout& order = kit::Well(sheet);
    kit::Paragraph(order, title);
    AddText(order, price, kit::Plain(kit::kTitleSize));
    kit::Paragraph(sheet, "This is a test purchase.\nNo money is charged.");
    Layout& buttons = kit::Row(sheet);
    const Place half{.size = kit::kHalfButtonSize};
    kit::Button(buttons, "Cancel", Tone::Blue, answer(false), {.place = half});
    kit::Button(buttons, "Buy", Tone::Green, answer(true), {.place = half});
  });
}

// The store's own review sheet. As with a real one, the game hears only that it has closed, never the rating.
class TestReviewSheet : public Component {
 public:
  explicit TestReviewSheet(Action onClosed) : _onClosed(std::move(onClosed)) {}

 private:
  static constexpr int kStars = 5;
  static constexpr float kStarSize = 132;

  void OnAttached() override {
    Layout& sheet = StoreSheet(GetNode());
    Layout& header = kit::Row(sheet, {.spacing = 32});
    AddImage(header, "app_icon", {.size = Vec2(136)});
    Layout& names = kit::Column(header, {.spacing = 4, .align = Anchor::Left});
    AddText(names, "Rate Gridlark", kit::Plain(76));
    AddText(names, "Test store", kit::Plain(kit::kSmallSize, kit::kSoftInk));

    Layout& row = kit::Row(sheet, {.spacing = 30});
    // Each star is a faint picture with a lit one over it, hidden at first. The names count from
    // 1, the index that Choose gets from 0.
    for (int i = 0; i < kStars; ++i) {
      kit::ButtonView& star =
          kit::Tappable(row, fmt::format("Star{}", i + 1), [this, i] { Choose(i); }, {.size = Vec2(kStarSize)});
      AddImage(star.Face(), "icons/star", Stretch(), kit::kInk.WithAlpha(0.15f));
      _lit[i] = &AddImage(star.Face(), "icons/star", Stretch());
      _lit[i]->SetAlpha(0);
    }
    kit::Paragraph(sheet, "This is a test review.\nNothing is sent to a store.");

    Layout& buttons = kit::Row(sheet);
    const Place half{.size = kit::kHalfButtonSize};
    kit::Button(buttons, "Not now", Tone::Blue, [this] { Close(); }, {.name = "Close", .place = half});
    _submit = &kit::Button(buttons, "Submit", Tone::Green, [this] { Close(); }, {.name = "Continue", .place = half});
    _submit->SetInteractable(false);
  }

  // As on a store, a rating may be changed until it is sent.
  void Choose(int star) {
    // Lights the stars up to the chosen one: index 2 lights three and darkens the last two, even
    // if they were lit before.
    for (int i = 0; i < kStars; ++i) _lit[i]->SetAlpha(i <= star ? 1 : 0);
    Tween(this).Unscaled().PunchScale(_lit[star]->GetNode(), Vec3(0.25f), 0.3f);
    _submit->SetInteractable(true);
  }

  // Both buttons end here, so the rating is dropped. The callback is taken out of its member as it
  // is called, so it cannot be called twice.
  void Close() {
    GetNode().Destroy();
    Call(std::exchange(_onClosed, {}));
  }

  Action _onClosed;
  std::array<Image*, kStars> _lit{};
  kit::ButtonView* _submit = nullptr;
};

}  // namespace

// The callbacks keep a reference to the ad mediation, so it has to outlive them.
void PlugInStandInFaces(platform::Desktop& desktop) {
  auto& ads = desktop.Get<DesktopAdMediation>();
  ads.onFullScreenAd = [&ads] { ForeignWindow::Open("TestAd", [&](Node& root) { root.Add<TestAdCard>(ads); }); };
  // Not a ForeignWindow: the banner shares the screen with the game and must not turn on input
  // that the game has switched off.
  ads.onBanner = [&ads] { Scene::Persistent().AddChild("TestBanner", [&](Node& root) { root.Add<TestBanner>(ads); }); };
  desktop.Get<platform::DesktopBilling>().showSheet = &ShowPurchaseSheet;
  desktop.Get<platform::DesktopStoreReview>().showSheet = [](Action onClosed) {
    ForeignWindow::Open("TestReview", [&](Node& root) { root.Add<TestReviewSheet>(std::move(onClosed)); });
  };
}

}  // namespace lark::app
