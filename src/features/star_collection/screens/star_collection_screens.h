// The star collection's screens: the intro that starts each new event, and the event itself, which lists every step
// from the last at the top down to the first, with the current one in the middle.
#pragma once

#include <vector>

#include "engine/core/task.h"
#include "engine/ui/rect_transform.h"
#include "features/star_collection/star_collection_data.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::inline engine {
class RecyclingList;
}

namespace lark::features {

class StarProgressView;

struct StarCollectionIntroParameters : OnCompleteScreenParameters {
  using OnCompleteScreenParameters::OnCompleteScreenParameters;
};

struct StarCollectionParameters : OnCompleteScreenParameters {
  using OnCompleteScreenParameters::OnCompleteScreenParameters;
};

// Starts the event of now as it opens; both of its ways out lead to the event screen, which then completes it.
class StarCollectionIntroScreen final : public BaseScreen {
 public:
  void OnContinueClicked();

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  StarProgressView* _progress = nullptr;
  Text* _time = nullptr;
  Routine _timer;
  Action _onComplete;
};

class StarCollectionScreen final : public BaseScreen {
 public:
  static constexpr float kCellHeight = 278.3f;

  void ScrollToCurrentIndex();
  void onCloseClicked();

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  Node& GetCellView(int dataIndex);

  StarProgressView* _progress = nullptr;
  Text* _time = nullptr;
  RecyclingList* _scroller = nullptr;
  Routine _timer;
  Action _onComplete;
  std::vector<StepData> _stepData;  // The last step first.
};

enum class StarCollectionScreenItemStatus { Lock = 0, Current = 1, Collected = 2 };

// One step of the list.
class StarCollectionScreenItem final : public UiComponent {
 public:
  void Prepare(const StepData& step, int index, int dataLength, int sortingOrder);
  void ShowTooltip();
  StarCollectionScreenItemStatus Status() const { return _status; }

 private:
  void OnAttached() override;
  void OnTap();

  Text* _indexText = nullptr;
  Text* _rewardAmountText = nullptr;
  Image* _rewardImage = nullptr;
  kit::ButtonView* _button = nullptr;
  kit::PlateView* _plate = nullptr;
  kit::PlateView* _disc = nullptr;
  Image *_lineTop = nullptr, *_lineBottom = nullptr, *_mark = nullptr;
  StepData _step;
  StarCollectionScreenItemStatus _status = StarCollectionScreenItemStatus::Lock;
  bool _isLocked = false;
  bool _isChest = false;
  int _multiplierLength = 0;
  int _sortingOrder = 0;
};

}  // namespace lark::features
