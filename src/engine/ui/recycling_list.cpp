/*
 * Shows a long list through few views. A reload copies the row sizes from the source, StackRows
 * turns them into row tops and a content height, and ShowRowsInSight gives views to the rows near
 * the viewport. Scrolling and resizing run only that last step, so it relies on _sizes and _tops
 * having equal length. Views that leave sight are merely deactivated, and TakeView hands them out
 * again by kind.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>
#include <utility>

namespace lark::inline engine {

Node& RecyclingList::TakeView(const std::string& kind, const NodeBuilder& build) {
  for (auto [entry, end] = _views.equal_range(kind); entry != end; ++entry) {
    const Ref<Node>& view = entry->second;
    // Being inactive is not enough to be spare: a view may have been hidden while a row in _shown
    // still holds it.
    if (!view || view->IsActive() || std::ranges::any_of(_shown, [&](auto& row) { return row.second == view; }))
      continue;
    view->SetActive(true);
    return *view;
  }
  Node& view = Content().GetNode().AddChild(kind, [&](Node& node) {
    node.Add<RectTransform>(Place{.anchor = Anchor::TopEdge});
    build(node);
  });
  _views.emplace(kind, view);
  return view;
}

void RecyclingList::ReloadData() {
  _jump.Kill();
  Reload();
  SetScrollPosition(0);
}

void RecyclingList::ReloadKeepingRow(int index) {
  // Taken from the old tops, so it must come before Reload, and the row must exist at that time or
  // at() throws. With the row at 500 and the scroll at 530 the offset is 30; if the row then
  // starts at 700, the list goes to 730.
  const float offset = ScrollPosition() - PositionOf(index);
  Reload();
  SetScrollPosition(index < RowCount() ? PositionOf(index) + offset : MaxScrollPosition());
}

// Leaves no row in _shown; both callers go on to SetScrollPosition, whose OnScrolled asks for the
// views again.
void RecyclingList::Reload() {
  for (const auto& [index, view] : std::exchange(_shown, {})) {
    if (view) view->SetActive(false);
  }
  _sizes.resize(_source.count());
  for (int index = 0; index < RowCount(); ++index) _sizes[index] = _source.size(index);
  StackRows();
}

Node* RecyclingList::ViewOf(int index) const {
  const auto found = _shown.find(index);
  return found == _shown.end() ? nullptr : found->second.Get();
}

void RecyclingList::JumpTo(int index, ListJump jump) {
  _jump.Kill();
  // Asked at every step, because rows may change size on the way.
  const auto destination = [this, index, jump] {
    if (RowCount() == 0) return 0.0f;
    const int row = std::clamp(index, 0, RowCount() - 1);
    const float gap = jump.useSpacing ? _spacing : 0;
    // A row at 1000, 100 high, in a viewport of 600, with both offsets 0.5: the point is 1050 and
    // the scroll 750, which centres the row.
    const float point = PositionOf(row) - gap + (_sizes[row] + 2 * gap) * jump.rowOffset;
    return std::clamp(point - GetRect().Height() * jump.viewportOffset, 0.0f, MaxScrollPosition());
  };
  if (jump.seconds <= 0) {
    SetScrollPosition(destination());
    Call(jump.onComplete);
    return;
  }

  _jumpSteers = true;
  const auto steer = [this, from = ScrollPosition(), destination](float t) {
    if (_jumpSteers) SetScrollPosition(Lerp(from, destination(), t));
  };
  _jump = Tween(this).Value(0, 1, jump.seconds, steer).Ease(jump.ease).OnComplete(jump.onComplete);
}

void RecyclingList::SetRowSize(int index, float size) {
  _sizes.at(index) = std::max(size, 0.0f);
  StackRows();
  ShowRowsInSight();
}

Tween RecyclingList::TweenRowSize(int index, float from, float to, float seconds,
                                  std::function<void(float, float)> onStep) {
  SetRowSize(index, from);
  const auto step = [this, index, last = from, onStep = std::move(onStep)](float value) mutable {
    // A reload may have shortened the list meanwhile; onStep is still told the values.
    if (index < RowCount()) SetRowSize(index, value);
    Call(onStep, value, value - std::exchange(last, value));
  };
  return Tween(this).Value(from, to, seconds, step).Ease(Ease::Linear);
}

void RecyclingList::SetSpacer(Spacer spacer) {
  _spacer = spacer;
  StackRows();
}

// Sizes 100, 0, 50 with spacing 20 give tops 0, 100, 120. Sizes must not be negative, since the
// binary searches in ShowRowsInSight need ascending tops.
void RecyclingList::StackRows() {
  _tops.clear();
  float end = 0;
  for (const float size : _sizes) {
    // A closing row takes its gap with it.
    if (end > 0) end += std::min(_spacing, size);
    _tops.push_back(end);
    end += size;
  }
  Content().SetHeight(end + (_spacer.active ? std::max(_spacer.minHeight, 0.0f) : 0));
}

void RecyclingList::ShowRowsInSight() {
  const float top = ScrollPosition();
  // With tops 0, 120, 240, a scroll of 150 and a height of 100, first is 1 and end is 3. The max
  // covers a scroll at or above the top, where the search answers 0.
  const int first = std::max(static_cast<int>(std::ranges::lower_bound(_tops, top) - _tops.begin()) - 1, 0);
  const int end = static_cast<int>(std::ranges::upper_bound(_tops, top + GetRect().Height()) - _tops.begin());

  // Leaving rows go first, so that their views are spare when the source calls TakeView below.
  // Rows whose view is null are dropped too and asked for anew.
  std::erase_if(_shown, [&](const auto& row) {
    const auto& [index, view] = row;
    const bool leaves = index < first || index >= end;
    if (view && leaves) view->SetActive(false);
    return !view || leaves;
  });

  for (int index = first; index < end; ++index) {
    if (!_shown.contains(index)) _shown.emplace(index, _source.view(index));
    auto& rect = _shown.at(index)->Get<RectTransform>();
    rect.SetHeight(_sizes[index]);
    // Converts the row's top to its pivot: a 100 high row at 240 with pivot 0.5 stands at -290.
    rect.SetAnchoredPosition({0, -_tops[index] - _sizes[index] * (1 - rect.Pivot().y)});
  }
}

RecyclingList& AddRecyclingList(UiParent parent, const Place& place, float spacing) {
  return AddRect(parent, "List", place).GetNode().Add<RecyclingList>(spacing);
}

}  // namespace lark::inline engine
