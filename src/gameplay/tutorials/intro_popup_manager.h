// Introduces each element once, on the level at which the level order unlocks it. The pop-ups are in intro_popup.h and
// the walkthroughs that follow some of them in walkthroughs.h.
#pragma once

#include "framework/levels/level_type.h"
#include "framework/scenes/singleton.h"
#include "framework/screens/screen_type.h"

namespace lark::gameplay {

class NewElementIntroPopup;

class IntroPopUpManager : public SceneSingleton<IntroPopUpManager> {
 public:
  // In the layer Normal: over the HUD, and under every screen.
  static constexpr int kSortingOrder = 50;

  // These two throw for an element that the level order does not list; the first also for one listed with 0.
  static int GetOpenLevel(Element element);
  static bool IsIntroLevel(Element element);

  // For the survivor run, which introduces three elements with screens of its own.
  static ScreenType GetScreenType(Element element);
  static bool IsElementIntroShown(Element element);
  static void OnElementShown(Element element);

  // On the HUD, as a normal level starts. Shows one introduction at most.
  void CheckIntroPopups();

  // For the booster buttons.
  bool CanClickBooster() const;
  void DisablePopUps();
  Event<Element, bool /*isShown*/> onPopupShown;

 private:
  void Introduce(Element element);

  Ref<NewElementIntroPopup> _elementIntroPopup;
};

}  // namespace lark::gameplay
