// Where the player sees and changes skins: a list of cards in three tabs (vehicles, trails, grounds), each card with a
// button for its state, and a pop-up that presents a skin just claimed. The rules behind every card are SkinHelper's.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/flow/flow_item.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"
#include "services/skins/skin_helper.h"

namespace lark::services {

class SkinSelectScreen;

// One skin's card. Its state button is built anew at every Prepare, from the look that the state asks for.
class SkinCard final : public Component {
 public:
  static constexpr Vec2 kSize{336, 470};

  static SkinCard& Create(UiParent parent, SkinSelectScreen& screen);

  void Prepare(SkinCardState state, UnlockedSkin skin, int coinPrice);
  // The state button: claim for an ad, for coins or in the store, or equip.
  void OnButtonClick();
  void PlayEyeCatcherAnimation();

  SkinCardState State() const { return _state; }
  const UnlockedSkin& Skin() const { return _skin; }

 private:
  void BuildStateButton(bool isPremium);
  std::string Title(bool isPremium) const;
  void OnClaimWithAdClicked();
  void OnPurchaseWithCoinClicked();
  void OnIAPClicked();
  void OnEquipClicked();
  // Gives the skin, equips it and presents it.
  void Claim();

  SkinSelectScreen* _screen = nullptr;
  kit::PlateView* _plate = nullptr;
  Image *_picture = nullptr, *_shadow = nullptr;
  Text* _title = nullptr;
  Node *_notification = nullptr, *_buttonSlot = nullptr, *_activeButton = nullptr;
  UnlockedSkin _skin;
  SkinCardState _state = SkinCardState::Locked;
  int _coinPrice = 0;
  Tween _eyeCatcher;
};

// The list of skins. Opened with these parameters it shows a tab and brings one of its cards into view.
class SkinSelectScreen final : public BaseScreen {
 public:
  struct SkinSelectScreenParameters : BaseScreenParameters {
    SkinSelectScreenParameters(int autoScrollTab, int autoScrollIndex)
        : autoScrollTab(autoScrollTab), autoScrollIndex(autoScrollIndex) {}

    int autoScrollTab = 0;  // a SkinType
    int autoScrollIndex = -1;
  };

  // Group by group, each group's skins in order: group * 3 + index, or the group for a ground.
  static int CardIndex(UnlockedSkin skin);

  void OnTabClicked(int tabIndex);
  void OnVehicleTabClicked(int autoScrollIndex = -1) { ShowTab(SkinType::Vehicle, autoScrollIndex); }
  void OnTrailTabClicked(int autoScrollIndex = -1) { ShowTab(SkinType::Trail, autoScrollIndex); }
  void OnEnvironmentTabClicked(int autoScrollIndex = -1) { ShowTab(SkinType::Environment, autoScrollIndex); }
  void BackButtonClick() { HideScreen("close"); }
  // After a claim or an equip: every card anew.
  void ResetScreen();
  // The tab that shows.
  SkinType ShownTab() const { return _shown; }
  const std::vector<SkinCard*>& Cards(SkinType type) const { return _tabs[static_cast<int>(type)].cards; }

 private:
  struct Tab {
    kit::ButtonView* header = nullptr;
    kit::BadgeView* notification = nullptr;
    Node* content = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<SkinCard*> cards;
  };

  void Build(Node& root) override;
  void BuildTab(Node& tabs, Node& body, SkinType type);
  void Prepare(const BaseScreenParameters& parameters) override;
  void ShowTab(SkinType type, int autoScrollIndex);
  void PrepareTabForSkinType(SkinType type, int autoScrollIndex);
  void AutoScrollHandler(SkinType type, int scrollTo);

  std::array<Tab, 3> _tabs;
  std::array<bool, 3> _isTabPrepared{};
  SkinType _shown = SkinType::Vehicle;
  Tween _autoScroll;
};

using SkinSelectScreenParameters = SkinSelectScreen::SkinSelectScreenParameters;

struct SkinUnlockScreenParameters : BaseScreenParameters {
  SkinUnlockScreenParameters(UnlockedSkin unlockedSkin, Action onFlowComplete, bool isFromSkinSelect)
      : unlockedSkin(unlockedSkin), onFlowComplete(std::move(onFlowComplete)), isFromSkinSelect(isFromSkinSelect) {}

  UnlockedSkin unlockedSkin;
  Action onFlowComplete;  // may be empty
  bool isFromSkinSelect = false;
};

// Presents a skin. From the list a tap anywhere closes it; from the menu flow it offers the list.
class SkinUnlockScreen final : public BaseScreen {
 public:
  void GoToSkinMenu();
  void ClosePanel() { Leave(); }
  void OnTapAnywhereClicked() { Leave(); }
  void OnLoseItClicked() { Leave(); }

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void Leave();

  Image* _skinImage = nullptr;
  Text* _titleText = nullptr;
  Node *_tapAnywhereButton = nullptr, *_flowButtons = nullptr;
  UnlockedSkin _unlockedSkin;
  Action _onFlowComplete;
  bool _isFromSkinSelect = false;
};

// The menu's skin button, with a dot while a skin can be bought with the coins held, and a hand at one level.
class SkinSelectButton final : public Component {
 public:
  static constexpr int kTutorialLevel = 25;

  static SkinSelectButton& Create(UiParent parent);

  void UpdateTutorialHand();
  void OpenSkinSelectScreen();

 private:
  void OnAttached() override;
  void OnEnable() override;
  void OnStart() override;
  void UpdateNotification();

  kit::ButtonView* _button = nullptr;
  Node *_tutorialHand = nullptr, *_notification = nullptr;
};

// A bar that shows how near the next skin is; it punches when it fills.
class SkinProgressBar final : public Component {
 public:
  static SkinProgressBar& Create(UiParent parent, const Place& place);

  void Init();
  void PlayProgressAnimation(float delay, float duration);
  void Punch();
  float Current() const { return _currentFillAmount; }

 private:
  void Show(float fill);

  kit::BarView* _bar = nullptr;
  float _currentFillAmount = 0, _targetFillAmount = 0;
  Tween _progress;
};

// After a win that unlocks a skin, presents it. No level does so yet, so it completes at once.
class SkinUnlockFlowItem final : public IFlowItem {
 public:
  explicit SkinUnlockFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
  void Process(Action onComplete) override;

 private:
  bool _isAfterWin;
};

}  // namespace lark::services
