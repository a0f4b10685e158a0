// The introductions that go on to lead the player through a few taps. Each first checks that the board is one it can be
// played on, and is a plain pop-up otherwise: a walkthrough that waits for an impossible tap would lock the level.
#pragma once

#include <deque>
#include <vector>

#include "gameplay/tutorials/intro_popup.h"

namespace lark::gameplay {

class Press;

// Three taps make the truck throw its ice; two more thaw it. The vehicles are named by id, so the level must fit.
class IceTruckIntroPopUp : public NewElementIntroPopup {
 public:
  using NewElementIntroPopup::NewElementIntroPopup;

  void Prepare() override;
  bool IsValidMove(Vehicle& vehicle) override;
  bool CanClickBoosters() const override { return !_isTutorialInProgress; }

 private:
  void OnClosed() override;
  void OnMoveSpent(Vehicle*) override;
  void OnIceReceive();
  bool IsWaitingForIce() const;
  void UpdateCursor();

  int _stage = -1;
  bool _isTutorialInProgress = false;
  bool _isIcesReceived = false;
};

// Clears the way of the first bomb truck, vehicle by vehicle, and then sends it off.
class BombElementIntroPopUp : public NewElementIntroPopup {
 public:
  using NewElementIntroPopup::NewElementIntroPopup;

  void Prepare() override;
  bool IsValidMove(Vehicle& vehicle) override;
  bool CanClickBoosters() const override { return _vehicles.empty(); }

 private:
  void OnClosed() override;
  void OnMoveSpent(Vehicle* vehicle) override;
  bool AddWithBlockers(Vehicle& vehicle, int depth);

  std::deque<Ref<Vehicle>> _vehicles;  // Still to tap, in order.
  Ref<Node> _tint;
};

// Hands over to the CarJumperTutorialManager.
class CarJumperIntroPopUp : public NewElementIntroPopup {
 public:
  using NewElementIntroPopup::NewElementIntroPopup;

 private:
  void OnClosed() override;
};

// The board's first press and then its second must be tapped, and nothing else can be. Once completed it never returns.
class PressTutorialManager : public NewElementIntroPopup {
 public:
  using NewElementIntroPopup::NewElementIntroPopup;

  static bool GetIsPressTutorialShown();
  static void SetIsPressTutorialShown(bool isShown);

  void Prepare() override;
  bool IsValidMove(Vehicle&) override { return !IsScreenOpen() && _presses.empty(); }
  bool CanClickBoosters() const override { return _presses.empty(); }

 private:
  void OnClosed() override;
  void AwaitPress(size_t index);
  void Finish();

  std::vector<Ref<Press>> _presses;  // Empty unless the walkthrough is under way.
};

}  // namespace lark::gameplay
