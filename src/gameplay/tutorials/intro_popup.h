// The pop-up that introduces an element with its picture and one sentence. No vehicle can be tapped while it is open.
// A subclass adds a walkthrough: it leads the player with the hand and a banner, and decides which taps count.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/levels/level_type.h"

namespace lark::gameplay {

class TutorialHand;
class Vehicle;

class NewElementIntroPopup : public Component {
 public:
  explicit NewElementIntroPopup(Element element) : _element(element) {}

  // Builds and shows it, and puts its gate on the board's input.
  virtual void Prepare();
  void Hide();
  bool IsScreenOpen() const { return _isScreenOpen; }

  virtual bool IsValidMove(Vehicle&) { return !_isScreenOpen; }
  virtual bool CanClickBoosters() const { return true; }

 protected:
  // The player has closed the pop-up.
  virtual void OnClosed() {}
  // The vehicle is null for a car jumper.
  virtual void OnMoveSpent(Vehicle*) {}

  void OnCloseClicked();
  // Over the booster bar, which is of no use during a walkthrough. An empty text takes the banner away.
  void SetBanner(const std::string& text);

  TutorialHand* handCursor = nullptr;

 private:
  void BuildScreen();
  void Update() override;

  Element _element;
  Ref<Node> _screen;
  Ref<Node> _banner;
  bool _isScreenOpen = false;
};

}  // namespace lark::gameplay
