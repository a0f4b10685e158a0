/*
 * Drives touches, the wheel and typed keys through the UI and checks which handler hears them and
 * what scroll views, text fields and recycling lists do in response. Input is queued and takes
 * effect when a frame is stepped, which the fixture's Finger, Tap and Drag do themselves. Probes
 * record the callbacks they get as text, and Take returns that text and empties it, so each check
 * covers what happened since the last one.
 */
#include "engine/ui/recycling_list.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace lark {
namespace {

// Writes down what it hears.
struct Probe final : Button {
  void OnPointerDown(const PointerEvent&) override { heard += "down "; }
  void OnPointerUp(const PointerEvent&) override { heard += "up "; }
  void OnPointerClick(const PointerEvent&) override { heard += "click "; }
  void OnPointerExit(const PointerEvent&) override { heard += "exit "; }
  // Leaves heard empty, so leftovers from one gesture cannot leak into the next expectation.
  std::string Take() { return std::exchange(heard, {}); }

  std::string heard;
};

constexpr const char* kTapped = "down up click exit ";

class PointerTest : public test::UiTest {
 protected:
  static Probe& AddProbe(UiParent parent, const Place& place = {.size = {200, 200}}) {
    return AddRect(parent, "Probe", place).GetNode().Add<Probe>();
  }
};

TEST_F(PointerTest, AClickNeedsTheReleaseOnTheSameHandler) {
  Probe& probe = AddProbe(canvas);
  // The image lies outside the probe's own rectangle, which ends at x = 100. A tap on it reaches
  // the probe because it is the probe's child.
  AddImage(probe, {}, {.at = {300, 0}, .size = {100, 100}});
  Tap({300, 0});
  EXPECT_EQ(probe.Take(), kTapped);

  Drag({0, 0}, {0, 500});
  Finger(TouchPhase::Ended, {0, 500});
  // Leaving the probe sends exit during the drag. The release still goes to the handler that was
  // pressed, but as an up without a click.
  EXPECT_EQ(probe.Take(), "down exit up ");

  Finger(TouchPhase::Began, {0, 0});
  EXPECT_TRUE(Input::TouchBegan());
  Finger(TouchPhase::Began, {0, 0}, 1);
  EXPECT_FALSE(Input::TouchBegan());
  Finger(TouchPhase::Ended, {0, 0}, 1);
  Finger(TouchPhase::Canceled, {0, 0});
  // The second finger adds nothing to the record, and a cancelled touch ends with up and exit but
  // no click.
  EXPECT_EQ(probe.Take(), "down up exit ");

  Finger(TouchPhase::Began, {0, 0});
  // The pressed handler is gone before its finger lifts, so the release has to cope with a missing
  // target. There is no value to check here.
  probe.GetNode().Destroy();
  Step();
  Finger(TouchPhase::Ended, {0, 0});
}

TEST_F(PointerTest, WhatIsInFrontOrSwitchedOffStopsATouch) {
  Probe& probe = AddProbe(canvas);
  auto& group = probe.GetNode().Add<CanvasGroup>();
  auto& cover = AddImage(AddCanvas(Scene::Root(), "Front", SortingLayer::Screens), {}, Stretch());
  const auto reaches = [&] {
    Tap({0, 0});
    const bool tapped = probe.Take() == kTapped;
    // The list of reachable buttons has to agree with what a real tap achieves in every state
    // tried below.
    EXPECT_EQ(Ui::ReachableButtons().size(), tapped ? 1u : 0u);
    return tapped;
  };

  EXPECT_FALSE(reaches());
  cover.blocksTouches = false;
  EXPECT_TRUE(reaches());

  group.interactable = false;
  EXPECT_FALSE(reaches());
  // A group that is not interactable refuses the tap but still counts as UI under the finger. Only
  // hiding it, two lines on, opens the spot.
  EXPECT_TRUE(Pointer::IsOverUi(Canvas::WorldToScreen({0, 0})));
  group.SetShown(false);
  EXPECT_FALSE(Pointer::IsOverUi(Canvas::WorldToScreen({0, 0})));
  group.SetShown(true);

  probe.GetNode().SetLocalScale(0);
  EXPECT_FALSE(reaches());
  probe.GetNode().SetLocalScale(1);

  Pointer::SetEnabled(false);
  EXPECT_FALSE(reaches());
}

// The sorting decides before the tree does: a later node is in front only within the same sorting.
TEST_F(PointerTest, ATouchGoesToTheFrontmostWhateverTheOrderOfTheTree) {
  Canvas& screens = AddCanvas(Scene::Root(), "Screens", SortingLayer::Screens);
  Probe& first = AddProbe(canvas, {.at = {-300, 600}, .size = {200, 200}});
  Probe& later = AddProbe(canvas, {.at = {-300, 600}, .size = {200, 200}});
  Probe& onTop = AddProbe(screens, {.at = {300, 600}, .size = {200, 200}});
  Probe& below = AddProbe(canvas, {.at = {300, 600}, .size = {200, 200}});
  Probe& underLift = AddProbe(screens, {.at = {0, -600}, .size = {200, 200}});
  Probe& lifted = AddProbe(AddCanvas(canvas, "Lift", SortingLayer::Overlay), {.at = {0, -600}, .size = {200, 200}});
  struct Case {
    Vec2 at;
    Probe& tapped;
  };
  // Each point has two overlapping probes. The first pair shares a canvas, so the later node wins;
  // the second is decided by the Screens layer; in the third, an Overlay canvas nested in the base
  // canvas beats Screens.
  for (const Case& touch : {Case{{-300, 600}, later}, Case{{300, 600}, onTop}, Case{{0, -600}, lifted}}) {
    Tap(touch.at);
    for (Probe* probe : {&first, &later, &onTop, &below, &underLift, &lifted}) {
      EXPECT_EQ(probe->Take(), probe == &touch.tapped ? kTapped : "") << probe->GetNode().Path();
    }
  }
}

TEST_F(PointerTest, ANewSceneStartsWithInputOn) {
  Scene::Define("Level", [](Node&) {});
  // The second pass is the real check: it loads the scene with the pointer switched off by the
  // first.
  for (int load = 0; load < 2; ++load) {
    Scene::Load("Level");
    Step();
    EXPECT_TRUE(Pointer::IsEnabled());
    Pointer::SetEnabled(false);
  }
}

TEST_F(PointerTest, ABackdropIsReachedBesideThePanelOverIt) {
  Probe& backdrop = AddProbe(canvas, Stretch());
  AddImage(canvas, {}, {.size = {1300, 2000}});
  // The panel covers the backdrop's centre and leaves strips of 22 units at the sides and 344
  // above and below. The reported point has to lie in one of them for the tap to arrive.
  Tap(Canvas::ScreenToWorld(Ui::ReachableButtons().at(0).screenPoint));
  EXPECT_EQ(backdrop.Take(), kTapped);
}

TEST_F(PointerTest, TheWorldGetsTheTouchesThatMissTheUi) {
  Probe& thing = Scene::Root().AddChild("Thing").Add<Probe>();
  // The picker names the thing for any point, so what keeps the first tap from it is the image in
  // front.
  Pointer::SetWorldPicker(thing, [&](Vec2) { return &thing.GetNode(); });
  AddImage(canvas, {}, {.size = {200, 200}});
  Tap({0, 0});
  EXPECT_EQ(thing.Take(), "");
  Tap({0, 500});
  EXPECT_EQ(thing.Take(), kTapped);
}

TEST_F(PointerTest, AScrollViewTakesOverADragCoastsAndSpringsBack) {
  auto& scroll = AddScrollView(canvas, {.size = {800, 1000}});
  scroll.Content().SetHeight(3000);
  Probe& probe = AddProbe(scroll.Content(), Stretch());
  // The content reaches far below the view, whose lower edge is at -500, so the mask alone stops
  // this tap.
  Tap({0, -600});
  EXPECT_EQ(probe.Take(), "") << "outside the mask";

  Drag({0, -200}, {0, 200});
  // The content follows the finger one to one: 400 units up gives position 400. The view takes the
  // touch over, so the probe gets no click.
  EXPECT_NEAR(scroll.ScrollPosition(), 400, 0.1f);
  Finger(TouchPhase::Ended, {0, 200});
  EXPECT_EQ(probe.Take(), "down up exit ");
  StepSeconds(3);
  EXPECT_GT(scroll.ScrollPosition(), 800);

  scroll.SetScrollPosition(0);
  Drag({0, 300}, {0, -300});
  // Pulling 600 units past the start moves the list by far less, since it resists beyond its ends.
  // After the release it returns to exactly 0.
  EXPECT_NEAR(scroll.ScrollPosition(), -250, 100);
  Finger(TouchPhase::Ended, {0, -300});
  StepSeconds(1.5f);
  EXPECT_EQ(scroll.ScrollPosition(), 0);

  Input::Queue(Wheel{Canvas::WorldToScreen({0, 0}), -100});
  Step();
  EXPECT_EQ(scroll.NormalizedPosition(), 1);
  scroll.touchScroll = false;
  Drag({0, 300}, {0, -300});
  EXPECT_EQ(scroll.NormalizedPosition(), 1);
}

TEST_F(PointerTest, TheWheelOverASidewaysRowScrollsThePageAroundIt) {
  auto& page = AddScrollView(canvas, {.size = {800, 1000}});
  page.Content().SetHeight(3000);
  auto& row =
      AddScrollView(page.Content(), {.anchor = Anchor::Top, .size = {800, 400}}, ScrollView::Direction::Horizontal);
  row.Content().SetWidth(2000);
  // The point lies inside the row, which has 1200 units of its own to scroll, but only sideways.
  // The wheel therefore passes to the page.
  Input::Queue(Wheel{Canvas::WorldToScreen({0, 300}), -2});
  Step();
  EXPECT_GT(page.ScrollPosition(), 0);
  EXPECT_EQ(row.ScrollPosition(), 0);
}

TEST_F(PointerTest, ATextFieldEditsWholeCharactersWhileItHasTheFocus) {
  auto& field = AddTextField(canvas, {.maxLength = 6, .accepts = [](char32_t code) { return code != U' '; }},
                             {.size = {600, 120}});
  std::vector<std::string> ended;
  field.onEndEdit.Subscribe(field, [&](const std::string& text) { ended.push_back(text); });

  // Typed before the field has the focus, so it must not appear in the text.
  Input::Queue(TypedText{"lost"});
  Tap({0, 0});
  // The space and the line break are refused, leaving "aé€". Left and Backspace remove the whole
  // é, though it is two bytes. Four of the next five characters fit into the limit of 6, giving
  // "a<b>1€". Backspace at the start does nothing, and Delete removes the a. The field shows its
  // tag as plain text.
  for (const InputEvent& event : std::vector<InputEvent>{TypedText{"a é\n€"}, Key::Left, Key::Backspace,
                                                         TypedText{"<b>12"}, Key::Home, Key::Backspace, Key::Delete}) {
    Input::Queue(event);
  }
  Step();
  EXPECT_EQ(Ui::VisibleTexts(), std::vector<std::string>{"<b>1€"});

  Tap({0, 500});
  field.Focus();
  field.GetNode().SetActive(false);
  // One entry is for the tap elsewhere and one for switching the field off while it had the focus.
  EXPECT_EQ(ended, (std::vector<std::string>{"<b>1€", "<b>1€"}));
  EXPECT_EQ(TextField::Focused(), nullptr);
}

class RecyclingListTest : public test::UiTest {
 protected:
  RecyclingListTest() {
    list.SetSource({.count = [this] { return static_cast<int>(sizes.size()); },
                    .size = [this](int index) { return sizes.at(index); },
                    .view = [this](int index) -> Node& {
                      Node& view = list.TakeView(index % 10 == 0 ? "Separator" : "Rank", [](Node&) {});
                      view.tag = std::to_string(index);
                      return view;
                    }});
    list.ReloadData();
  }
  float TopOf(int index) { return list.ViewOf(index)->Get<RectTransform>().WorldBounds().max.y; }

  std::vector<float> sizes = std::vector<float>(200, 90);
  RecyclingList& list = AddRecyclingList(canvas, {.size = {800, 500}}, 10);
};

TEST_F(RecyclingListTest, KeepsViewsOnlyForTheRowsInSight) {
  int completions = 0;
  list.JumpTo(100, {.viewportOffset = 0.5f, .rowOffset = 0.5f, .seconds = 1, .onComplete = [&] { ++completions; }});
  StepSeconds(1.1f);
  EXPECT_EQ(completions, 1);
  // The middle of the row stands at the middle of the view, so its top is half of 90 above zero.
  EXPECT_FLOAT_EQ(TopOf(100), 45);
  EXPECT_EQ(list.ViewOf(100)->name + list.ViewOf(101)->tag, "Separator101");
  EXPECT_EQ(list.ViewOf(90), nullptr);
  EXPECT_LE(list.Content().GetNode().ChildCount(), 8);

  list.JumpTo(999);
  // An index past the end counts as the last row, whose bottom meets the view's lower edge: -250 +
  // 90 = -160.
  EXPECT_FLOAT_EQ(TopOf(199), -160);
  sizes.clear();
  list.ReloadData();
  list.JumpTo(3);
  EXPECT_EQ(list.ViewOf(0), nullptr);
}

TEST_F(RecyclingListTest, RowsChangeSizeWithoutShiftingTheList) {
  list.JumpTo(199);
  const float top = TopOf(197);
  // Row 5 is far above the view and row 198 is just below row 197. Without an anchor row, the
  // height lost above would shift everything in sight.
  sizes[5] = sizes[198] = 0;
  list.SetSpacer({.active = true, .minHeight = 300});
  list.ReloadKeepingRow(197);
  EXPECT_EQ(TopOf(197), top);
  EXPECT_NE(list.ViewOf(198), nullptr);

  float change = 0;
  list.TweenRowSize(197, 90, 0, 0.5f, [&](float, float delta) { change += delta; });
  StepSeconds(1);
  EXPECT_FLOAT_EQ(change, -90);
  // Rows 197 and 198 now have no size and leave no gap either, so row 199 starts where row 197
  // did.
  EXPECT_EQ(TopOf(199), top);
}

}  // namespace
}  // namespace lark
