// What a screen's content goes into. Each plays its opening whenever its node becomes active. A screen hides at once,
// so the closing is played by a copy of the looks, which takes no touches.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "kit/theme.h"
#include "kit/views.h"

namespace lark::kit {

// Darkens what is behind and stops touches. With `onTap` it is a button named "Background".
Image& Dimmer(UiParent parent, Action onTap = {}, Color color = kDim);

// Fades its node in and out, and pops the child "Stage" if there is one.
class FrameMotion : public Component {
 public:
  bool playsOpening = true;
  bool playsClosing = true;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void LeaveFadingCopy();

  Tween _opening;
};

// A dimmer with a frameless column over it, for celebrations. Answers the column, which shrinks to fit the screen.
// With `onTapAnywhere` the whole of it is a button named "Continue".
Layout& Overlay(UiParent root, Action onTapAnywhere = {});

// What an introduction shows, from the top down. An empty title leaves it out.
struct IntroLook {
  std::string title;
  std::string headline;
  Tone headlineTone = Tone::Gold;
  Sprite picture;
  float pictureSize = 440;
  std::string sentence;
  float sentenceSize = 68;
};

// A feature's introduction on an overlay: the titles, the picture on turning rays among sparkles, and the sentence.
// Answers the column, where the buttons go below the sentence, and the picture, to give it a motion or fly it away.
struct IntroPage {
  Layout& column;
  Image& picture;
};
IntroPage Intro(UiParent root, const IntroLook& look);

struct PopupOptions {
  Tone tone = Tone::Blue;
  bool closesOnDimmer = false;
  Color dim = kDim;
  float headroom = 0;  // Kept free at the top of the screen.
};

// A titled frame over a dimmer, as high as its content, and scaled down when the screen is too low for it. Its own
// node covers the screen: put counters and confetti there.
class PopupView : public FrameMotion {
 public:
  PopupView(Node& stack, PlateView& frame, Node& body, Text& title)
      : stack(stack), frame(frame), body(body), title(title) {}

  void SetTone(Tone tone);

  Node& stack;  // The column that holds the frame: what is added to it stands below, such as an offer's banner.
  PlateView& frame;
  Node& body;  // The paper: a column, kBodyWidth wide inside.
  Text& title;
  ButtonView* close = nullptr;
};

// Without `onClose` there is no close button.
PopupView& Popup(UiParent root, std::string title, Action onClose = {}, const PopupOptions& options = {});

// A screen of its own: a header with the title and the close button, over a backdrop.
class PageView : public FrameMotion {
 public:
  static constexpr float kHeaderHeight = 280;

  PageView(Node& header, Node& body, Text& title) : header(header), body(body), title(title) {}

  Node& header;  // Its left end has room for a counter.
  Node& body;    // The rest of the screen, with no layout; see ScrollColumn.
  Text& title;
  ButtonView* close = nullptr;
};

PageView& Page(UiParent root, std::string title, Action onClose = {}, Tone tone = Tone::Blue);

}  // namespace lark::kit
