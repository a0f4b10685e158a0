// A pop-up or a full screen: a component that builds its own looks and is shown by ScreenManager. One object serves
// every showing of its type in a scene, so Build makes the widgets once and Prepare resets them for each showing.
//
//   void QuitScreen::Build(Node& root) {
//     auto& popup = kit::Popup(root, "Quit Level?", Closer("close"));
//     _message = &kit::Paragraph(popup.body);
//     kit::Button(popup.body, "Quit", kit::Tone::Red, Bind(&QuitScreen::Quit));
//   }
//   void QuitScreen::Prepare(const BaseScreenParameters& parameters) {
//     _message->SetText(parameters.As<QuitScreenParameters>().message);
//   }
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/screens/screen_type.h"
#include "kit/screen_stage.h"

namespace lark::inline framework {

// A screen that needs data has a subclass. The object lives only for the call, so Prepare copies what it keeps.
struct BaseScreenParameters {
  virtual ~BaseScreenParameters() = default;

  // Throws when the caller passed another kind.
  template <class T>
  const T& As() const {
    const T* parameters = dynamic_cast<const T*>(this);
    Require(parameters, "The screen was given the wrong kind of parameters");
    return *parameters;
  }
};

struct OnCompleteScreenParameters : BaseScreenParameters {
  explicit OnCompleteScreenParameters(Action onComplete = {}) : onComplete(std::move(onComplete)) {}

  Action onComplete;
};

class BaseScreen : public Component, public kit::ScreenStage {
 public:
  // Takes effect at once. `source` tells analytics what closed the screen, such as the button.
  virtual void HideScreen(std::string_view source = {});
  // A callback that hides the screen, for a close button.
  Action Closer(std::string source = {});

  bool IsScreenActive() const { return _isScreenActive; }
  // Known from Build on, for a class that serves several types.
  ScreenType GetScreenType() const { return _type; }
  // The sorting order given at the last show.
  int BaseSortingOrder() const { return _baseSortingOrder; }

 protected:
  // `root` is this component's node: it covers the canvas, and is still inactive.
  virtual void Build(Node& root) = 0;
  // At the first show of this object, and then at every show. The screen is already visible and may hide itself.
  virtual void PrepareOnce() {}
  virtual void Prepare(const BaseScreenParameters& /*parameters*/) {}

 private:
  friend class ScreenManager;

  ScreenType _type = ScreenType::None;
  int _baseSortingOrder = 0;
  bool _isScreenActive = false;
  bool _shownBefore = false;
};

// A screen whose opener waits for it, as the steps of the menu flow do.
class OnCompleteScreen : public BaseScreen {
 public:
  // Runs the opener's callback, at most once a showing.
  void TriggerOnComplete();
  // The usual way out: hides, then completes. Bind(&OnCompleteScreen::Finish) suits a close button.
  void Finish();
  // Hands the opener's callback on, for a screen that passes the wait to the next one; this showing then completes
  // nothing.
  Action TakeOnComplete() { return std::exchange(_onComplete, {}); }

 protected:
  // An override calls this one.
  void Prepare(const BaseScreenParameters& parameters) override;

 private:
  Action _onComplete;
};

}  // namespace lark::inline framework
