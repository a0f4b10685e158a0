// A booster's button on the HUD, and how its use is paid for: by the timed item (once a level), else from the
// inventory, else by a rewarded ad that grants one. Selecting costs nothing; the item goes when the booster is used.
#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/inventory/inventory_item_type.h"
#include "framework/levels/level_type.h"
#include "gameplay/rules/booster_type.h"
#include "kit/views.h"

namespace lark::gameplay {

struct BoosterKind {
  BoosterType type;
  Element element;  // Its introduction unlocks the button.
  InventoryItemType item;
  InventoryItemType timedItem;
  const char* adPlacement;
  const char* propName;  // For the ad network.
  const char* icon;
  const char* title;
  const char* instruction;
};

class BoosterButton : public UiComponent {
 public:
  explicit BoosterButton(const BoosterKind& kind) : _kind(kind) {}

  const BoosterKind& Kind() const { return _kind; }

  // For the controller.
  void ShowSelected(bool isSelected);
  void OnPopUpClose() { _isTimedBoosterClicked = false; }
  // Pays for a use, and answers whether the timed item did.
  bool BoosterUsed();

 private:
  void OnAttached() override;
  void OnStart() override;
  void AddQuestMarker();
  void PointOutDuringIntro();
  void ShowTimedTooltipOnce();

  bool IsLocked() const;
  bool HasTimedUse() const;
  void HandleButtonVisuals();
  void BoosterClick();
  void OfferAd();
  void OnLockClicked();
  void ActivateBooster();

  BoosterKind _kind;
  kit::ButtonView* _button = nullptr;
  kit::BadgeView* _count = nullptr;
  Node* _timedMark = nullptr;
  Node* _emptyMark = nullptr;
  Node* _lockMark = nullptr;
  Node* _tooltip = nullptr;
  Node* _introArrow = nullptr;
  int _openLevel = 0;
  bool _isTimedBoosterClicked = false;
  bool _isTimedBoosterUsed = false;
};

}  // namespace lark::gameplay
