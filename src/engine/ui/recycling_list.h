#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"

namespace lark::inline engine {

struct ListJump {
  float viewportOffset = 0;  // Where in the view the row ends up: 0 at the top, 1 at the bottom.
  float rowOffset = 0;       // Which point of the row is put there, likewise.
  bool useSpacing = false;   // The gaps around the row count as part of it.
  float seconds = 0;         // With 0 the list is there, and onComplete has run, when JumpTo returns.
  Ease ease = Ease::InOutSine;
  Action onComplete;
};

// A vertical list of any length that keeps views only for the rows in sight. Rows may differ in kind and in height; a
// view is as wide as the list and as high as its row.
//
//   list.SetSource({.count = [this] { return int(_ranks.size()); },
//                   .size = [](int) { return 150.0f; },
//                   .view = [this](int index) -> Node& {
//                     Node& view = _list->TakeView("Rank", BuildRankRow);
//                     view.Get<RankRow>().Show(_ranks.at(index));
//                     return view;
//                   }});
class RecyclingList final : public ScrollView {
 public:
  struct Source {
    std::function<int()> count;
    std::function<float(int index)> size;
    std::function<Node&(int index)> view;  // Answers a view from TakeView, filled in for that row.
  };
  // Empty room after the last row, such as keeps the list from shifting while a row closes.
  struct Spacer {
    bool active = false;
    float minHeight = 0;
  };

  explicit RecyclingList(float spacing = 0) : _spacing(spacing) {}

  // Nothing is asked of the source before the first reload.
  void SetSource(Source source) { _source = std::move(source); }
  // A spare view of that kind, or else a new one.
  Node& TakeView(const std::string& kind, const NodeBuilder& build);

  // Both ask the source for everything anew: one starts from the top, the other leaves that row where it is on screen.
  void ReloadData();
  void ReloadKeepingRow(int index);

  int RowCount() const { return static_cast<int>(_sizes.size()); }
  Node* ViewOf(int index) const;  // Null while the row is out of sight.
  // The scroll position that has the row at the top, whether or not the list can scroll that far.
  float PositionOf(int index) const { return _tops.at(index); }

  // An index beyond either end means that end. A new jump replaces one under way; the player's finger or wheel only
  // takes the movement from it, so that onComplete still runs.
  void JumpTo(int index, ListJump jump = {});

  // These move the rows below, and hold until the next reload. The tween is linear until given an ease.
  void SetRowSize(int index, float size);
  Tween TweenRowSize(int index, float from, float to, float seconds,
                     std::function<void(float value, float delta)> onStep = {});

  Spacer GetSpacer() const { return _spacer; }
  void SetSpacer(Spacer spacer);

 private:
  void OnResized() override { ShowRowsInSight(); }
  void OnScrolled() override { ShowRowsInSight(); }
  void OnPlayerScroll() override { _jumpSteers = false; }

  void Reload();
  void StackRows();
  void ShowRowsInSight();

  float _spacing;
  Source _source;
  Spacer _spacer;
  std::vector<float> _sizes, _tops;
  std::map<int, Ref<Node>> _shown;
  std::multimap<std::string, Ref<Node>> _views;  // By kind; the inactive ones are spare.
  Tween _jump;
  bool _jumpSteers = false;
};

RecyclingList& AddRecyclingList(UiParent parent, const Place& place, float spacing = 0);

}  // namespace lark::inline engine
