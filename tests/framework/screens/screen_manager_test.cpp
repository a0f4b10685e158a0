/*
 * Shows small probe screens through ScreenManager and checks stacking, hiding of the world,
 * completion callbacks, reported events and building ahead. The fixture defines three bare scenes
 * and the screen types, starts the handlers and loads Menu, so tests begin there with an empty
 * event list. ShowScreen builds a screen under the scene root and prepares it; hiding closes it at
 * once but keeps its node, which is why a Probe can still be inspected or shown again until its
 * scene goes.
 */
#include "framework/screens/screen_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "framework/scenes/town_templates.h"
#include "framework/screens/event_manager.h"
#include "framework/screens/info_screen.h"
#include "framework/screens/screen_sorting.h"
#include "kit/kit.h"
#include "support/touch_test.h"

namespace lark {
namespace {

constexpr ScreenType kFirst = ScreenType::QuitScreen;
constexpr ScreenType kSecond = ScreenType::LifeScreen;
constexpr ScreenType kThird = ScreenType::RateUsScreen;
constexpr ScreenType kFull = ScreenType::ShopScreen;
constexpr ScreenType kOtherFull = ScreenType::ProfileScreen;
constexpr ScreenType kUnsorted = ScreenType::RewardScreen;

// Counts its preparations, so a test can tell a first build (PrepareOnce) from a repeated show
// (Prepare). With hidesWhilePreparing set it closes itself before ShowScreen has returned.
class Probe : public OnCompleteScreen {
 public:
  int firstShows = 0, shows = 0;
  bool hidesWhilePreparing = false;
  kit::PopupView* popup = nullptr;

 private:
  void Build(Node& root) override {
    popup = &kit::Popup(root, "Probe", Bind(&OnCompleteScreen::Finish));
    // Gives the paragraph a canvas of its own, 5 above the screen's base order.
    kit::Paragraph(popup->body, "Lifted").GetNode().Add<ScreenSortingFixer>(5);
  }
  void PrepareOnce() override { ++firstShows; }
  void Prepare(const BaseScreenParameters& parameters) override {
    OnCompleteScreen::Prepare(parameters);
    ++shows;
    if (hidesWhilePreparing) HideScreen();
  }
};

class ScreenManagerTest : public test::TouchTest {
 protected:
  ScreenManagerTest() {
    for (const char* name : {"Initial", "Menu", "Game"}) {
      Scene::Define(name, [this](Node& root) {
        // A distinctive mask, so WorldShows can tell that the camera got its own value back and
        // not some default.
        root.AddChild("Camera").Add<Camera>().cullingMask = 7;
        mainUi = AddCanvas(root, "Main").GetNode().Add<CanvasGroup>();
        mainUi->GetNode().tag = ScreenManager::kMainCanvasTag;
      });
    }
    Scene::DefineTemplate("SceneTransition", &BuildSceneTransition);
    for (const ScreenType type : {kFirst, kSecond, kThird}) ScreenManager::Define<Probe>(type);
    for (const ScreenType type : {kFull, kOtherFull}) ScreenManager::Define<Probe>(type, {.isFullScreen = true});
    ScreenManager::Define<Probe>(kUnsorted, {.ignoreSortingFixer = true});
    SceneHandler::Init();
    EventManager::Init();
    ScreenManager::Init();
    Scene::Load("Menu");
    Step();
    // Drops the events of the setup, so tests that count events see just their own.
    TakeEvents();
  }

  // The type must be defined and really get built, since the result of Built is dereferenced. A
  // screen that closed itself is still found, because its node remains.
  static Probe& Show(ScreenType type, Action onComplete = {}) {
    ScreenManager::ShowScreen(type, std::move(onComplete));
    return *Built(type);
  }
  static Probe* Built(ScreenType type) {
    for (Probe* probe : Scene::Root().FindAllInChildren<Probe>()) {
      if (probe->GetScreenType() == type) return probe;
    }
    return nullptr;
  }
  void Load(SceneType scene) {
    SceneHandler::LoadScene(scene, "test");
    StepSeconds(1);
  }
  bool WorldShows() const { return Camera::Main()->cullingMask == 7 && mainUi->Alpha() == 1 && mainUi->blocksTouches; }

  Ref<CanvasGroup> mainUi;
};

// Base orders go up by 10 from 20. The second screen has 30, seen here as 30 + 5 = 35 on its
// lifted canvas. Reopened after the third took 40, it gets 50 and not its old place.
TEST_F(ScreenManagerTest, ALaterScreenStandsAboveTheHighestOneStillOpen) {
  EXPECT_EQ(Show(kFirst).BaseSortingOrder(), 20);
  Probe& second = Show(kSecond);
  EXPECT_EQ(second.popup->body.FindInChildren<Canvas>()->sorting.order, 35);
  EXPECT_EQ(Show(kThird).BaseSortingOrder(), 40);
  second.HideScreen();
  EXPECT_EQ(Show(kSecond).BaseSortingOrder(), 50);
  Show(kUnsorted);
  // The list follows the stacking and not the order of opening: kUnsorted was shown last, yet
  // stands first.
  EXPECT_EQ(ScreenManager::OpenScreens(), (std::vector{kUnsorted, kFirst, kThird, kSecond}));

  // Gives the opening animations time to end before asking what a touch can reach.
  StepSeconds(0.5f);
  ASSERT_EQ(Ui::ReachableButtons().size(), 1u);
  EXPECT_EQ(Ui::ReachableButtons()[0].button, second.popup->close);
}

TEST_F(ScreenManagerTest, TheWorldIsHiddenUntilTheLastFullScreenCloses) {
  Probe& first = Show(kFull);
  Probe& second = Show(kOtherFull);
  // Neither closing an ordinary screen nor closing one of two full screens may bring the world
  // back.
  Show(kFirst).HideScreen();
  first.HideScreen();
  EXPECT_EQ(Camera::Main()->cullingMask, 0u);
  EXPECT_EQ(mainUi->Alpha(), 0);
  second.HideScreen();
  EXPECT_TRUE(WorldShows());

  // In the Initial scene a full screen leaves the main canvas visible. The load has rebuilt that
  // canvas and pointed mainUi at the new one.
  Load(SceneType::Initial);
  Show(kFull);
  EXPECT_EQ(mainUi->Alpha(), 1);
}

TEST_F(ScreenManagerTest, OnlyRealOpensAndClosesAreCounted) {
  Show(kFull);
  // Showing an open screen logs an error and prepares it again, but it counts as one open, so a
  // single hide is enough to close it.
  Probe& twice = Show(kFull);
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(std::pair(twice.firstShows, twice.shows), std::pair(1, 2));
  twice.HideScreen();
  EXPECT_FALSE(ScreenManager::IsAnyPanelOpen());
  EXPECT_TRUE(WorldShows());

  Show(kFirst);
  // Three closes that must not touch the count: a screen already closed, a probe the manager never
  // showed, and one that hides during its own preparation. A miscount would drop kFirst from the
  // list or leave the world hidden.
  twice.HideScreen();
  Scene::Root().AddChild("Card").Add<Probe>().HideScreen();
  twice.hidesWhilePreparing = true;
  Show(kFull);
  EXPECT_EQ(ScreenManager::OpenScreens(), std::vector{kFirst});
  EXPECT_TRUE(WorldShows());
}

TEST_F(ScreenManagerTest, ClosingIsImmediateWhileItsPictureFadesAway) {
  for (const ScreenType type : {kFirst, kUnsorted}) {
    int completions = 0;
    Probe& probe = Show(type, [&] { ++completions; });
    StepSeconds(0.5f);
    Tap(*probe.popup->close);
    // The tap has already completed the screen, so this second trigger must not run the callback
    // again.
    probe.TriggerOnComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(probe.IsScreenActive());
    EXPECT_TRUE(Ui::ReachableButtons().empty());
    // The texts are still drawn while the buttons are already out of reach, so a fading screen
    // cannot take a touch.
    EXPECT_FALSE(Ui::VisibleTexts().empty());
    StepSeconds(0.3f);
    // With a count of one, nothing used for the fade can be left beside the probe.
    EXPECT_EQ(probe.GetNode().Parent()->ChildCount(), 1);
  }
}

TEST_F(ScreenManagerTest, EitherButtonClosesAnInfoScreen) {
  struct Help : InfoScreen {
    void Build(Node& root) override {
      exitButton = &AddRect(root, "Exit").GetNode().Add<kit::KivoButton>();
      bgExitButton = &AddRect(root, "Backdrop").GetNode().Add<kit::KivoButton>();
    }
  };
  // Replaces the Probe definition that the constructor gave this type.
  ScreenManager::Define<Help>(kFirst);
  for (const char* name : {"Exit", "Backdrop"}) {
    ScreenManager::ShowScreen(kFirst);
    Step();
    // Raised directly instead of tapped, so the two overlapping rectangles do not decide which
    // button is hit.
    ScreenManager::FindOpen(kFirst)->GetNode().FindChild(name)->Get<kit::KivoButton>().onClick.Raise();
    EXPECT_FALSE(ScreenManager::IsAnyPanelOpen()) << name;
  }
}

TEST_F(ScreenManagerTest, ACompletionMayShowTheSameScreenAgain) {
  bool secondCompleted = false;
  // The callback installs a new callback on the same screen while the first is still running. Were
  // the stored one cleared after the call, the new one would be lost and the second Finish would
  // do nothing.
  Probe& probe = Show(kFirst, [&] { Show(kFirst, [&] { secondCompleted = true; }); });
  probe.Finish();
  probe.Finish();
  EXPECT_TRUE(secondCompleted);
}

TEST_F(ScreenManagerTest, ASceneLoadClosesAndForgetsEveryScreen) {
  ScreenManager::ShowScreen(kFirst, "custom", "button");
  Built(kFirst)->HideScreen("cross");
  const Ref<Probe> old = Show(kSecond);
  SceneHandler::LoadScene(SceneType::Game, "test");
  // Refused because a load is in progress: it opens nothing and adds no event, which keeps the
  // count below at four.
  ScreenManager::ShowScreen(kThird);
  EXPECT_FALSE(ScreenManager::IsAnyPanelOpen());

  // Open and close of kFirst, then open and close of kSecond. The last close comes from the load
  // itself, so its close type is empty, and its popup_id differs from the first pair's.
  const Json events = TakeEvents();
  ASSERT_EQ(events.size(), 4u);
  const auto value = [&](int event, const char* key) { return events[event]["parameters"][key]; };
  EXPECT_EQ(events[0]["name"], "popup_open");
  EXPECT_EQ(value(0, "popup_name"), "QuitScreen");
  EXPECT_EQ(value(0, "popup_scene"), "Menu");
  EXPECT_EQ(value(0, "source"), "button");
  EXPECT_EQ(value(1, "close_type"), "cross");
  EXPECT_EQ(value(1, "popup_id"), value(0, "popup_id"));
  EXPECT_EQ(events[3]["name"], "popup_close");
  EXPECT_EQ(value(3, "close_type"), "");
  EXPECT_NE(value(3, "popup_id"), value(0, "popup_id"));

  // The final true lets a screen open during a load, but it is still closed when the scene
  // changes.
  ScreenManager::ShowScreen(kThird, OnCompleteScreenParameters(), "", "", true);
  EXPECT_TRUE(ScreenManager::IsOpen(kThird));
  StepSeconds(1);
  EXPECT_FALSE(old);
  EXPECT_FALSE(ScreenManager::IsAnyPanelOpen());
  Probe& fresh = Show(kSecond);
  // Stacking starts again from 20 in the new scene.
  EXPECT_EQ(fresh.BaseSortingOrder(), 20);
  StepSeconds(0.5f);
  EXPECT_EQ(Ui::ReachableButtons().size(), 1u);  // the transition has left
}

TEST_F(ScreenManagerTest, ScreensAreBuiltAheadByTheirBitsOrADecider) {
  // Redefines two types with scenes to be built for. The one set for Game is also built in Menu,
  // while the one set for Menu is not built in Game, so the match is by bits and not by equality.
  ScreenManager::Define<Probe>(kFirst, {.prewarmScenes = SceneType::Game});
  ScreenManager::Define<Probe>(kSecond, {.prewarmScenes = SceneType::Menu});
  ScreenManager::AddPrewarmDecider(kThird, [](ScreenType, SceneType scene) { return scene == SceneType::Game; });
  // The refused call must leave the first decider in place, as the Game load below still builds
  // kThird.
  EXPECT_THROW(ScreenManager::AddPrewarmDecider(kThird, {}), Error);

  Load(SceneType::Game);
  EXPECT_TRUE(Built(kFirst) && !Built(kSecond) && Built(kThird));
  Load(SceneType::Menu);
  EXPECT_TRUE(Built(kFirst) && Built(kSecond) && !Built(kThird));
  // Screens built ahead stay invisible until they are shown.
  EXPECT_TRUE(Ui::VisibleTexts().empty());
}

TEST_F(ScreenManagerTest, AnUnknownTypeOrTheWrongParametersThrow) {
  EXPECT_THROW(ScreenManager::ShowScreen(ScreenType::GoldenPassScreen), Error);
  EXPECT_FALSE(ScreenManager::IsAnyPanelOpen());
  // Probe derives from OnCompleteScreen, which needs its own parameter type and not the plain
  // base.
  EXPECT_THROW(ScreenManager::ShowScreen(kFirst, BaseScreenParameters()), Error);
}

TEST_F(ScreenManagerTest, LeavingAnySceneButTheFirstEndsTweensAndListeners) {
  // The first pass leaves Menu and the second leaves Initial, where the first pass ended. The
  // tween survives just the second, while the listener is gone after both.
  for (const bool leavesFirstScene : {false, true}) {
    const Tween tween = Delay(Owner::App(), 60, [] {});
    int heard = 0;
    EventManager::AddListener("Ping", 1, Owner::App(),
                              [&](const auto& values) { heard += std::any_cast<int>(values[0]); });
    EventManager::TriggerEvent("Ping", {2});
    // Carries no value although the listener was added for one, so it must be skipped; the
    // callback reads values[0]. The sum therefore stays at 2.
    EventManager::TriggerEvent("Ping");
    Load(SceneType::Initial);
    EventManager::TriggerEvent("Ping", {3});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(tween.IsActive(), leavesFirstScene);
  }
}

}  // namespace
}  // namespace lark
