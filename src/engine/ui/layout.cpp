/*
 * Places the children of rows, columns and grids, in batches rather than at each change. Whatever
 * alters a layout or its children marks it dirty, which queues it once in a list shared by the
 * whole run. RebuildNow drains that list in passes, since fitting one layout can resize its
 * parent's content and queue the parent in turn. Each rebuild gathers the children into lines,
 * fits the layout's own rectangle around them, and only then gives them positions inside it.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <utility>

#include "engine/core/app_run.h"
#include "engine/core/error.h"

namespace lark::inline engine {
namespace {

// Sizes travel one level of nesting per pass; more passes than this mean two layouts are chasing each other.
constexpr int kMaxPasses = 32;

struct State {
  std::vector<Ref<Layout>> dirty;
};

}  // namespace

Layout::Layout(Kind kind, const LayoutStyle& style, int columns) : _kind(kind), _style(style), _columns(columns) {
  Require(columns > 0, "A grid needs at least one column");
}

void Layout::OnAttached() {
  UiComponent::OnAttached();
  MarkDirty();
}

// Only the settings go across. The dirty flag belongs to the queue entry of this layout, so the
// copy must earn its own.
void Layout::CloneTo(Node& copy) const { copy.Add<Layout>(_kind, _style, _columns).SetEnabled(IsEnabled()); }

void Layout::SetStyle(const LayoutStyle& style) {
  _style = style;
  MarkDirty();
}

void Layout::MarkDirty() {
  // The flag stands for a place in the queue, so ten changes in a frame still cost one entry.
  if (!std::exchange(_isDirty, true)) RunState<State>().dirty.emplace_back(this);
}

bool Layout::AnyDirty() { return !RunState<State>().dirty.empty(); }

void Layout::RebuildNow() {
  auto& dirty = RunState<State>().dirty;
  for (int pass = 0; pass < kMaxPasses && !dirty.empty(); ++pass) {
    // The batch is taken out first, so layouts marked during the pass collect in the emptied list
    // for the next one. What remains after the last pass stays queued for the next call.
    for (const Ref<Layout>& layout : std::exchange(dirty, {})) {
      if (!layout) continue;
      if (layout->IsEnabled()) Guard([&] { layout->Rebuild(); });
      // Cleared only after Rebuild, whose own resizing calls MarkDirty on this layout through the
      // resize hooks; clearing it earlier would queue the layout again each time. A disabled
      // layout is dropped here too, and OnEnable queues it afresh.
      layout->_isDirty = false;
    }
  }
}

void Layout::Rebuild() {
  const std::vector<Line> lines = CollectLines();
  RectTransform& rect = GetRect();
  const int across = 1 - Along();

  // First, because a stretched text's height depends on its width.
  for (const Line& line : lines) {
    for (RectTransform* child : line) {
      if (!child->IsStretched(across)) continue;
      Vec2 sizeDelta = child->SizeDelta();
      // With a padding of 60 on both sides, a child as wide as its parent (delta 0) gets -120,
      // while one already at -200 keeps its narrower size.
      sizeDelta[across] = std::min(sizeDelta[across], -_style.padding.Total()[across]);
      child->SetSizeDelta(sizeDelta);
    }
  }

  // Starting one spacing below zero cancels the one added after the last line: two lines of 100
  // with spacing 40 give -40 + 140 + 140 = 240. With no lines, the padding alone remains.
  Vec2 content(0, lines.empty() ? 0 : -_style.spacing);
  for (const Line& line : lines) {
    const Vec2 size = Measure(line);
    content = {std::max(content.x, size.x), content.y + size.y + _style.spacing};
  }
  // This may change the rectangle, so the area below has to be read after it.
  rect.FitContent(content + _style.padding.Total());

  const Bounds area = _style.padding.Shrink(rect.LocalBounds());
  // The spare height is split by the alignment: 240 of content centred in 500 starts 130 below the
  // top.
  float top = area.max.y - (area.Size().y - content.y) * (1 - AnchorBounds(_style.align).Center().y);
  for (const Line& line : lines) {
    const float height = Measure(line).y;
    Arrange(line, _kind == Kind::Grid ? Bounds{{area.min.x, top - height}, {area.max.x, top}} : area);
    top -= height + _style.spacing;
  }
}

// Only a grid breaks lines: seven children in three columns give 3, 3 and 1. A line is created
// just before its first child goes in, so Arrange can divide by its length.
std::vector<Layout::Line> Layout::CollectLines() const {
  std::vector<Line> lines;
  for (const Node* node : GetNode().Children()) {
    auto* child = node->IsActive() && !node->IsDoomed() ? node->Find<RectTransform>() : nullptr;
    if (!child || child->IgnoresLayout() || child->IsStretched(Along())) continue;
    if (lines.empty() || (_kind == Kind::Grid && std::ssize(lines.back()) == _columns)) lines.emplace_back();
    lines.back().push_back(child);
  }
  return lines;
}

Vec2 Layout::Measure(const Line& line) const {
  const int along = Along();
  const int across = 1 - along;
  Vec2 size(0);
  size[along] = -_style.spacing;
  for (const RectTransform* child : line) {
    size[along] += child->Size()[along] + _style.spacing;
    // A child stretched across takes its size from this layout, so counting it would make the
    // layout fit itself.
    if (!child->IsStretched(across)) size[across] = std::max(size[across], child->Size()[across]);
  }
  return size;
}

void Layout::Arrange(const Line& line, const Bounds& area) const {
  const int along = Along();
  const bool runsDown = along == 1;
  const Vec2 align = AnchorBounds(_style.align).Center();
  const float room = area.Size()[along];
  // Three children in a room of 320 with spacing 10 get (320 + 10) / 3 - 10 = 100 each, and the
  // two gaps fill the rest.
  const float share = (room + _style.spacing) / static_cast<float>(line.size()) - _style.spacing;

  // Counted from the left of a row, or the top of a column.
  float distance = _style.spread ? 0 : (room - Measure(line)[along]) * (runsDown ? 1 - align.y : align.x);
  for (RectTransform* child : line) {
    const float length = _style.spread ? share : child->Size()[along];
    Bounds slot = area;
    slot.min[along] = runsDown ? area.max.y - distance - length : area.min.x + distance;
    slot.max[along] = slot.min[along] + length;
    distance += length + _style.spacing;

    Node& node = child->GetNode();
    // Local bounds are measured from the pivot, so subtracting the aligned point in them makes any
    // pivot work: a child 100 high that hangs by its top has its pivot put 50 above the centre of
    // a centred slot.
    node.SetLocalPosition(Vec3(slot.At(align) - child->LocalBounds().At(align), node.LocalPosition().z));
  }
}

Layout& AddRow(UiParent parent, const LayoutStyle& style, const Place& place) {
  return AddRect(parent, "Row", place).GetNode().Add<Layout>(Layout::Kind::Row, style);
}

Layout& AddColumn(UiParent parent, const LayoutStyle& style, const Place& place) {
  return AddRect(parent, "Column", place).GetNode().Add<Layout>(Layout::Kind::Column, style);
}

Layout& AddGrid(UiParent parent, int columns, const LayoutStyle& style, const Place& place) {
  return AddRect(parent, "Grid", place).GetNode().Add<Layout>(Layout::Kind::Grid, style, columns);
}

}  // namespace lark::inline engine
