// Rows, columns and grids. A layout moves its active children and leaves their sizes alone; its own sides that were
// placed with size 0 fit around them. Layouts nest, and redo their work at the end of a frame in which something
// changed, so a child may be tweened in between.
//
//   auto& column = AddColumn(root, {.spacing = 40, .padding = 60}, {.size = {1000, 0}});
//   AddImage(column, "shapes/round", Stretch());                                // stretched lengthwise: a backdrop
//   AddText(column, message, {.wrap = true}, {.anchor = Anchor::FillWidth});    // as wide as the padding allows
//   AddImage(column, "icons/coin");
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"

namespace lark::inline engine {

struct LayoutStyle {
  float spacing = 0;
  Insets padding;
  Anchor align = Anchor::Center;  // Where the children gather, and how they line up with each other.
  bool spread = false;            // The children of a line get equal shares of its length to stand in.
};

class Layout final : public UiComponent {
 public:
  enum class Kind { Row, Column, Grid };

  explicit Layout(Kind kind, const LayoutStyle& style = {}, int columns = 1);

  const LayoutStyle& Style() const { return _style; }
  void SetStyle(const LayoutStyle& style);

  // Brings every layout up to date, for code that needs positions before the frame ends. A disabled one stays as it is.
  static void RebuildNow();
  static bool AnyDirty();

 private:
  using Line = std::vector<RectTransform*>;

  void OnAttached() override;
  void OnEnable() override { MarkDirty(); }
  void OnResized() override { MarkDirty(); }
  void OnChildResized() override { MarkDirty(); }
  void OnChildrenChanged() override { MarkDirty(); }
  void CloneTo(Node& copy) const override;

  void MarkDirty();
  void Rebuild();
  int Along() const { return _kind == Kind::Column ? 1 : 0; }
  std::vector<Line> CollectLines() const;
  Vec2 Measure(const Line& line) const;
  void Arrange(const Line& line, const Bounds& area) const;

  Kind _kind;
  LayoutStyle _style;
  int _columns;
  bool _isDirty = false;
};

Layout& AddRow(UiParent parent, const LayoutStyle& style = {}, const Place& place = {});
Layout& AddColumn(UiParent parent, const LayoutStyle& style = {}, const Place& place = {});
// Rows of `columns` children each, from the top.
Layout& AddGrid(UiParent parent, int columns, const LayoutStyle& style = {}, const Place& place = {});

}  // namespace lark::inline engine
