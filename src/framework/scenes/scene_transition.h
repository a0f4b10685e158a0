#pragma once

#include "engine/scene/component.h"

namespace lark::inline framework {

// Covers the screen while scenes change. SceneHandler makes one from the template "SceneTransition" and keeps it for
// the run; the template's subclass supplies the look.
class SceneTransition : public Component {
 public:
  // Runs `onComplete` once the screen is covered: at once if it already is.
  void Appear(Action onComplete);
  void Disappear();

 protected:
  // Calls OnAppearExit when the cover is complete.
  virtual void PlayAppear() = 0;
  virtual void PlayDisappear() = 0;
  void OnAppearExit();

 private:
  Action _onComplete;
  bool _isActive = false;
};

}  // namespace lark::inline framework
